#pragma once
// A throw-away PostgreSQL cluster for the tests and the load programs: `initdb` into a temporary
// folder, the server listening only on a Unix socket in that folder (no TCP port), run as an
// unprivileged user (the "postgres" system user, or "nobody", when the caller is root), and
// removed with everything in it when the object goes. Nothing has to run beforehand; a cluster
// that cannot start throws with the reason and the server's log.
//
// The binaries are found in $MORVI_PG_BIN, else in the newest /usr/lib/postgresql/*/bin, else on
// the PATH.
#include <sys/types.h>

#include <string>
#include <vector>

namespace server {

class ScratchCluster {
 public:
  // `durable` keeps fsync on (load figures); the tests run without it.
  explicit ScratchCluster(bool durable = false);
  ~ScratchCluster();
  ScratchCluster(const ScratchCluster&) = delete;
  ScratchCluster& operator=(const ScratchCluster&) = delete;

  // One cluster for the whole process, started on first use, stopped at exit.
  static ScratchCluster& Shared();

  // A connection string to the cluster's database "morvi".
  std::string ConnInfo() const;
  // A fresh, empty schema of its own and a connection string that works in it (one per test).
  std::string FreshSchema();
  // The schema named after `key` (made empty on first use) and a connection string in it: every
  // call with one key reaches the same schema.
  std::string SchemaFor(const std::string& key);

  // Stops the server (fast shutdown: open connections are cut) and starts it again.
  void Stop();
  void Start();
  bool Running() const { return running_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_, bin_, runAs_;
  bool durable_ = false, running_ = false;
  pid_t owner_ = 0;
  int RunTool(const std::string& tool, const std::vector<std::string>& args) const;
  std::string LogTail() const;
};

}  // namespace server

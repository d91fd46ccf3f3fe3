/*
 * Builds a private PostgreSQL server around one temporary folder: the constructor creates the
 * folder, gives it to another user when run as root, runs initdb, starts the server and creates
 * the database. RunTool runs PostgreSQL's programs as that user with their output in the folder,
 * where LogTail picks it up for error messages. FreshSchema and SchemaFor then divide the one
 * database by schema. The destructor stops the server before removing the folder.
 */
#include "server/postgres/ScratchCluster.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "server/core/Secrets.h"
#include "server/postgres/PgConnection.h"

namespace server {

namespace fs = std::filesystem;

namespace {
std::string FindBin() {
  if (const char* env = std::getenv("MORVI_PG_BIN"); env && *env) return env;
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    if (fs::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
  }
  if (!found.empty()) {
    // Versions compare as numbers: as text "9" would sort after "16" and be taken for the newest.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
      return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
    });
    return found.back().string();
  }
  return "";  // the PATH
}
}  // namespace

ScratchCluster::ScratchCluster(bool durable) : bin_(FindBin()), durable_(durable), owner_(getpid()) {
  std::string pattern = (fs::temp_directory_path() / "morvi-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the database cluster");
  folder_ = pattern;
  if (geteuid() == 0) {
    // The database server refuses to run as root: hand the folder to an unprivileged user.
    for (const char* name : {"postgres", "nobody"}) {
      if (passwd* pw = getpwnam(name)) {
        runAs_ = name;
        if (chown(folder_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
          throw std::runtime_error("the cluster's folder cannot be handed to " + runAs_);
        }
        break;
      }
    }
    if (runAs_.empty()) throw std::runtime_error("no unprivileged user to run the database server as");
  }
  const std::string data = folder_ + "/data";
  if (RunTool("initdb", {"-D", data, "-A", "trust", "-U", "morvi", "-E", "UTF8", "--locale=C", "--no-sync", "-N"}) !=
      0) {
    throw std::runtime_error("initdb failed in " + folder_ + ": " + LogTail());
  }
  Start();
  // Connects to the built-in database postgres, since morvi does not exist yet.
  PgConnection admin("host=" + folder_ + " dbname=postgres user=morvi");
  admin.Exec("CREATE DATABASE morvi");
}

ScratchCluster::~ScratchCluster() {
  if (getpid() != owner_) return;  // a forked child leaves the cluster to its parent
  if (running_) RunTool("pg_ctl", {"-D", folder_ + "/data", "-m", "immediate", "-w", "stop"});
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

ScratchCluster& ScratchCluster::Shared() {
  static std::unique_ptr<ScratchCluster> cluster = std::make_unique<ScratchCluster>();
  return *cluster;
}

// Returns the tool's exit code, 126 if the child could not switch user or folder, 127 if the
// program could not be run, and -1 if forking or waiting failed or a signal ended it.
int ScratchCluster::RunTool(const std::string& tool, const std::vector<std::string>& args) const {
  const std::string program = bin_.empty() ? tool : bin_ + "/" + tool;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (auto& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  passwd* pw = runAs_.empty() ? nullptr : getpwnam(runAs_.c_str());
  const std::string log = folder_ + "/tool.log";
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (pw) {
      // Groups and gid go first: after setuid the process has no right left to change them.
      if (setgroups(0, nullptr) != 0 || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0) _exit(126);
    }
    // Opened after the switch of user, so a new log belongs to the user whose later tools append
    // to it.
    FILE* out = std::fopen(log.c_str(), "a");
    if (out) {
      dup2(fileno(out), 1);
      dup2(fileno(out), 2);
    }
    if (chdir(folder_.c_str()) != 0) _exit(126);
    if (bin_.empty()) {
      execvp(program.c_str(), cargs.data());
    } else {
      execv(program.c_str(), cargs.data());
    }
    // _exit, not exit: the child must not run the parent's exit handlers or flush its copied
    // buffers.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ScratchCluster::LogTail() const {
  std::string text;
  for (const char* name : {"/tool.log", "/server.log"}) {
    std::ifstream in(folder_ + name);
    std::stringstream s;
    s << in.rdbuf();
    text += s.str();
  }
  // Of 2600 bytes the first 600 go, so the end of the server's log is kept longest.
  if (text.size() > 2000) text = text.substr(text.size() - 2000);
  return text;
}

void ScratchCluster::Start() {
  // An empty listen_addresses turns TCP off, and -k puts the socket in the folder, which is the
  // host ConnInfo names.
  std::string options = "-k " + folder_ + " -c listen_addresses= -c max_connections=300";
  if (!durable_) options += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
  if (RunTool("pg_ctl", {"-D", folder_ + "/data", "-l", folder_ + "/server.log", "-w", "-t", "60", "-o", options,
                         "start"}) != 0) {
    throw std::runtime_error("the database server did not start: " + LogTail());
  }
  running_ = true;
}

void ScratchCluster::Stop() {
  if (!running_) return;
  RunTool("pg_ctl", {"-D", folder_ + "/data", "-m", "fast", "-w", "stop"});
  running_ = false;
}

std::string ScratchCluster::ConnInfo() const { return "host=" + folder_ + " dbname=morvi user=morvi"; }

std::string ScratchCluster::FreshSchema() { return SchemaFor(RandomHex(8)); }

std::string ScratchCluster::SchemaFor(const std::string& key) {
  // Hex of a digest: a name of our own making, never the key's text.
  const std::string schema = "t_" + Digest(key).substr(0, 16);
  PgConnection(ConnInfo()).Exec("CREATE SCHEMA IF NOT EXISTS " + schema);
  // search_path sends unqualified table names into this schema. Advisory locks belong to the whole
  // database, though, so storages in different schemas still wait for each other's equal keys.
  return ConnInfo() + " options='-c search_path=" + schema + "'";
}

}  // namespace server

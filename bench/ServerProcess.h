/*
 * Starting a server forks a child whose stdout is a pipe, and the constructor blocks until the
 * first line arrives or the pipe closes, so a constructed object already knows its port. Its url()
 * is then handed to an HttpCaller, which turns each outcome of a request, transport errors
 * included, into an Answer. Stopping sends a signal and waits for the child to end.
 */
#pragma once
// A morvi-server process for the load and fault programs: started on a database with a port of
// its own (0: a free one, read back from its first line), stopped with SIGTERM or killed; and a
// client connection to one (kept alive between requests).
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/core/Messages.h"

namespace morvi_bench {

class HttpCaller {
 public:
  // The limit applies to connecting, reading and writing separately, so one call can take longer
  // than timeoutSeconds in all.
  explicit HttpCaller(const std::string& url, int timeoutSeconds = 10) : client_(url) {
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);
    client_.set_connection_timeout(timeoutSeconds, 0);
    client_.set_read_timeout(timeoutSeconds, 0);
    client_.set_write_timeout(timeoutSeconds, 0);
  }
  // A failed answer ("not connected") when no answer of the server's came back.
  server::Answer Post(const std::string& path, const server::Request& r) {
    auto res = client_.Post(path.c_str(), r.ToJson().dump(), "application/json");
    if (!res) return server::Answer::Fail("not connected", httplib::to_string(res.error()));
    // With exceptions switched off, a body that is not JSON parses to a discarded value;
    // is_object() is false for it, so the caller gets a failed Answer and no throw.
    server::Json j = server::Json::parse(res->body, nullptr, false);
    if (!j.is_object() || !j.contains("ok")) return server::Answer::Fail("failed", "no answer");
    return server::Answer::FromJson(j);
  }

 private:
  httplib::Client client_;
};

class ServerProcess {
 public:
  ServerProcess(const std::string& db, const std::string& socialDb, int workers, int port = 0,
                const std::string& operatorKey = "") {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("no fork");
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      // Set after the fork, so the key reaches the server through its environment while the
      // parent's own stays unchanged.
      if (!operatorKey.empty()) setenv("MORVI_OPERATOR_KEY", operatorKey.c_str(), 1);
      const std::string listen = "127.0.0.1:" + std::to_string(port), w = std::to_string(workers);
      execl(MORVI_SERVER_BIN, "morvi-server", "--db", db.c_str(), "--listen", listen.c_str(), "--workers", w.c_str(),
            "--social-db", socialDb.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit skips the flushing of stdio buffers copied from the
      // parent, and the closed pipe ends the parent's wait.
      _exit(127);
    }
    // While the parent held this write end, fgets would never see end of file from a child that
    // died silently.
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[512] = {0};
    const bool read = in && std::fgets(line, sizeof line, in);
    if (in) std::fclose(in);
    const std::string text = read ? line : "";
    const auto colon = text.rfind(':', text.find(" ("));
    if (text.find("listening on") == std::string::npos || colon == std::string::npos) {
      // A throwing constructor runs no destructor, so the child has to be ended and reaped here.
      Kill();
      throw std::runtime_error("morvi-server did not start: " + text);
    }
    port_ = std::atoi(text.c_str() + colon + 1);
  }
  ~ServerProcess() { Stop(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void Kill() { Signal(SIGKILL); }
  void Stop() { Signal(SIGTERM); }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  // Clearing pid_ after the wait makes a second call do nothing, as when the destructor follows
  // Kill(), and keeps a number the system may have reused from being signalled.
  void Signal(int sig) {
    if (pid_ <= 0) return;
    kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
};

// An unset or empty variable gives the fallback, but text that is no number gives atoi's 0.
inline int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

}  // namespace morvi_bench

#pragma once
// A morvi-server process for the server tests and the load and fault programs: started on a
// database with a port of its own (0: a free one, read back from its first line), stopped with
// SIGTERM or killed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/http/BackendHttpClient.h"

namespace morvi_bench {

// The programs' connection to a server.
using HttpCaller = server::BackendHttpClient;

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
      if (!operatorKey.empty()) setenv("MORVI_OPERATOR_KEY", operatorKey.c_str(), 1);
      const std::string listen = "127.0.0.1:" + std::to_string(port), w = std::to_string(workers);
      execl(MORVI_SERVER_BIN, "morvi-server", "--db", db.c_str(), "--listen", listen.c_str(), "--workers", w.c_str(),
            "--social-db", socialDb.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[512] = {0};
    const bool read = in && std::fgets(line, sizeof line, in);
    if (in) std::fclose(in);
    const std::string text = read ? line : "";
    const auto colon = text.rfind(':', text.find(" ("));
    if (text.find("listening on") == std::string::npos || colon == std::string::npos) {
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
  // How the process ended: its exit code, or -1 when a signal ended it (or it still runs).
  int exitCode() const { return exitCode_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0, exitCode_ = -1;
  void Signal(int sig) {
    if (pid_ <= 0) return;
    kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
  }
};

inline int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

}  // namespace morvi_bench

// morvi-server: the game backend for many players, over HTTP on PostgreSQL. See --help.
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "server/http/BackendHttpServer.h"
#include "server/postgres/PostgresStorage.h"
#include "server/social/SocialGraph.h"

namespace {

// The defaults in this text are written by hand and repeat the initial values in main, so a change
// to the address, worker count or social file there has to be made here too.
constexpr const char* kHelp = R"(morvi-server: the game backend over HTTP on PostgreSQL

  morvi-server --db CONNINFO [--listen HOST:PORT] [--workers N] [--connections N]
               [--social-db FILE] [--settings FILE]

  --db CONNINFO      the PostgreSQL database (a libpq connection string or postgresql:// URI);
                     $MORVI_DATABASE_URL when not given. The schema is made or upgraded at start.
  --listen HOST:PORT where to listen (127.0.0.1:8480; port 0 picks a free one and prints it)
  --workers N        backends, each with a database connection of its own (16)
  --connections N    threads serving connections; a kept-alive connection holds its thread until it
                     has been idle 2 s (4 per worker, 32 at least)
  --social-db FILE   the social network stand-in's SQLite file (social.db); servers on one machine
                     share it
  --settings FILE    a JSON object: "titleId", "operatorCredential", "starStatistic",
                     "allPlayersSegment", "dailyLifeSends". $MORVI_OPERATOR_KEY, when set, is
                     the operator credential. Without one every operator request is refused.

  Requests: POST /v1/backend and /v1/social with a JSON body {"op", "session", "args"};
  GET /v1/health. SIGINT or SIGTERM stops the server.
)";

// Overwrites a field of s when its key is present and leaves the rest as they came in; unknown
// keys are ignored. On false the reason is in error, and s may already hold the keys read before
// the bad one.
bool ReadSettings(const std::string& file, server::BackendSettings& s, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "the settings file does not open: " + file;
    return false;
  }
  // The last argument turns parse exceptions off: malformed text yields a discarded value, which
  // is not an object, so the check below catches syntax errors as well as a valid array or number.
  server::Json j = server::Json::parse(in, nullptr, false);
  if (!j.is_object()) {
    *error = "the settings file is not a JSON object: " + file;
    return false;
  }
  // An absent key counts as success and keeps the default; a present key must hold a string.
  auto text = [&](const char* key, std::string& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) return *error = std::string("the setting ") + key + " is not a text", false;
    out = j[key].get<std::string>();
    return true;
  };
  if (!text("titleId", s.titleId) || !text("operatorCredential", s.operatorCredential) ||
      !text("starStatistic", s.starStatistic) || !text("allPlayersSegment", s.allPlayersSegment)) {
    return false;
  }
  if (j.contains("dailyLifeSends")) {
    if (!j["dailyLifeSends"].is_number_integer()) return *error = "the setting dailyLifeSends is not a number", false;
    s.dailyLifeSends = j["dailyLifeSends"].get<int>();
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string db, listen = "127.0.0.1:8480", socialFile = "social.db", settingsFile;
  // Zero connections means the option was not given; it is passed on as it is, and main computes
  // no default itself.
  int workers = 16, connections = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves i onto it, so the loop's own step then passes
    // both. It ends the process when the option stands last.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "morvi-server: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (a == "--db") {
      db = value();
    } else if (a == "--listen") {
      listen = value();
    } else if (a == "--workers") {
      // Text without leading digits becomes 0 here, which the range check after the loop refuses.
      workers = std::atoi(value().c_str());
    } else if (a == "--connections") {
      connections = std::atoi(value().c_str());
    } else if (a == "--social-db") {
      socialFile = value();
    } else if (a == "--settings") {
      settingsFile = value();
    } else {
      std::cerr << "morvi-server: unknown option " << a << " (see --help)\n";
      return 2;
    }
  }
  if (db.empty()) {
    // Read only when --db gave nothing; a variable set to empty text counts as unset.
    if (const char* env = std::getenv("MORVI_DATABASE_URL"); env && *env) db = env;
  }
  if (db.empty()) {
    std::cerr << "morvi-server: no database: give --db or set MORVI_DATABASE_URL\n";
    return 2;
  }
  if (workers < 1 || workers > 512) {
    std::cerr << "morvi-server: --workers takes 1 to 512\n";
    return 2;
  }
  server::HttpServerOptions options;
  options.workers = workers;
  if (connections < 0 || connections > 4096) {
    std::cerr << "morvi-server: --connections takes 1 to 4096\n";
    return 2;
  }
  options.connections = connections;
  // The last colon splits the text, so a host may contain colons itself. In "localhost:80" it is
  // at index 9: the host is the nine characters before it and the port starts at index 10.
  const auto colon = listen.rfind(':');
  if (colon == std::string::npos) {
    std::cerr << "morvi-server: --listen takes HOST:PORT\n";
    return 2;
  }
  options.host = listen.substr(0, colon);
  options.port = std::atoi(listen.c_str() + colon + 1);
  server::BackendSettings settings;
  std::string error;
  if (!settingsFile.empty() && !ReadSettings(settingsFile, settings, &error)) {
    std::cerr << "morvi-server: " << error << "\n";
    return 2;
  }
  // Applied after the settings file, so a non-empty variable wins over the file's credential.
  if (const char* key = std::getenv("MORVI_OPERATOR_KEY"); key && *key) settings.operatorCredential = key;

  // The signals are waited for by a thread of their own; the workers never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads inherit the mask of the thread that creates them, so this must come before any thread
  // starts. In a thread with these signals unblocked, their default action would end the process
  // without http.Stop().
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed would otherwise raise SIGPIPE and end the whole
  // process; ignored, the write just fails.
  signal(SIGPIPE, SIG_IGN);

  // Declared before http so that it is destroyed after it: the server gets a bare pointer and does
  // not own the graph.
  std::unique_ptr<server::SocialGraph> social;
  try {
    social = std::make_unique<server::SocialGraph>(socialFile);
  } catch (const std::exception& e) {
    std::cerr << "morvi-server: the social stand-in's file does not open: " << e.what() << "\n";
    return 1;
  }
  // The factory holds its own copy of the connection string, and each call opens a separate
  // storage that the caller owns.
  server::BackendHttpServer http(
      options, settings, [db] { return std::make_unique<server::PostgresStorage>(db); }, social.get());
  if (!http.Bind(&error)) {
    std::cerr << "morvi-server: " << error << "\n";
    return 1;
  }
  // Printed after Bind because with port 0 the real port is known only then.
  std::cout << "morvi-server: listening on " << options.host << ":" << http.BoundPort() << " (" << workers
            << " workers, schema version " << server::PostgresStorage::SchemaVersion() << ")" << std::endl;
  // No return may come between here and the join: destroying a thread that is still joinable
  // terminates the program.
  std::thread stopper([&] {
    int sig = 0;
    // A signal that arrived during startup is still pending, since it was blocked, and is taken
    // here at once.
    sigwait(&stopSignals, &sig);
    http.Stop();
  });
  http.Serve();
  // Served out (a signal, or the listener closed): let the waiting thread go too.
  pthread_kill(stopper.native_handle(), SIGTERM);
  // The thread uses http and stopSignals by reference, so it has to end before main leaves their
  // scope.
  stopper.join();
  std::cout << "morvi-server: stopped" << std::endl;
  return 0;
}

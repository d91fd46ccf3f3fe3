#pragma once
// The fault tables of the outside-service clients in use, by service name: "analytics",
// "remote", "database", "messaging", "notifications", "platform" (the services' dependency
// check), "backend" (the game backend), "social" (the social network). A client that keeps no table (a real one) gives
// none.
#include <string>

namespace engine::services {

class FaultTable;

class ServiceFaults {
 public:
  static FaultTable* Of(const std::string& service);
  static const char* Names();
  // Empties every table of the clients in use.
  static void ClearAll();
};

}  // namespace engine::services

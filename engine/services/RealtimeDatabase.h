#pragma once
// The realtime database client: a tree of JSON values addressed by slash-separated paths
// ("GameInforAndroid/VersionUpdate"). Every request answers later, through the service pump on
// the main thread, by its task: a read's result is the node at the path (null when the path holds
// nothing); a write's result is unused. Requests act for the caller set last (the logged-in
// player's backend id), and the database's access rules decide per path. The client in use is
// the local stand-in unless one is installed.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/pump/ServiceTask.h"

namespace engine::services {

class FaultTable;

class RealtimeDatabase {
 public:
  using Task = ServiceTask<nlohmann::ordered_json>;

  virtual ~RealtimeDatabase() = default;
  // Opens the connection to the database's address.
  virtual void Connect(const std::string& databaseUrl) = 0;
  virtual void GoOnline() = 0;
  // The player the requests act for; empty: nobody is logged in.
  virtual void SetCaller(const std::string& playerId) = 0;
  virtual std::shared_ptr<Task> GetValueAsync(const std::string& path) = 0;
  // A plain value (text, number, flag); null removes the node.
  virtual std::shared_ptr<Task> SetValueAsync(const std::string& path, const nlohmann::ordered_json& value) = 0;
  // Replaces the node with the JSON text; none removes it. Text that does not parse fails.
  virtual std::shared_ptr<Task> SetRawJsonValueAsync(const std::string& path, const std::optional<std::string>& json) = 0;
  virtual FaultTable* faults() { return nullptr; }

  static RealtimeDatabase& Instance();
  static void Install(std::unique_ptr<RealtimeDatabase> service);
};

}  // namespace engine::services

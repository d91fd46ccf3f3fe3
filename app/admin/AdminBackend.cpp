/*
 * Runs the backend inside the tool's own process on a file in the given folder. The constructor
 * gives the backend the operator key as its credential, and `Call` puts the same key into each
 * request.
 */
#include "app/admin/AdminBackend.h"

#include <filesystem>

#include "server/core/Backend.h"
#include "server/core/SqliteStorage.h"

namespace admin {

EmbeddedAdminBackend::EmbeddedAdminBackend(const std::string& folder, const std::string& operatorKey)
    : key_(operatorKey) {
  std::filesystem::create_directories(folder);
  storage_ = std::make_unique<server::SqliteStorage>((std::filesystem::path(folder) / "backend.db").string());
  server::BackendSettings settings;
  settings.operatorCredential = operatorKey;
  backend_ = std::make_unique<server::Backend>(*storage_, nullptr, settings);
}

// Defined here, where both held types are complete; `backend_`, built on `*storage_`, is destroyed
// first.
EmbeddedAdminBackend::~EmbeddedAdminBackend() = default;

server::Answer EmbeddedAdminBackend::Call(const std::string& op, server::Json args) {
  args["operatorKey"] = key_;
  return backend_->Handle(server::Request{"Operator." + op, "", std::move(args)});
}

}  // namespace admin

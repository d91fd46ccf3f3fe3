#pragma once
// Where the operator tool sends its requests: ordinary backend requests ("Operator." followed by
// the operation) that carry the operator credential. `EmbeddedAdminBackend` runs the backend
// itself on the game's embedded file; whoever can open that file holds the backend, so the
// backend it runs checks the same credential the requests carry.
#include <memory>
#include <string>

#include "server/core/Messages.h"

namespace server {
class Backend;
class SqliteStorage;
}  // namespace server

namespace admin {

class AdminBackend {
 public:
  virtual ~AdminBackend() = default;
  // One operator request: `op` without the "Operator." prefix.
  virtual server::Answer Call(const std::string& op, server::Json args) = 0;
};

class EmbeddedAdminBackend : public AdminBackend {
 public:
  // Opens "backend.db" in `folder` (made when missing); throws when it does not open.
  EmbeddedAdminBackend(const std::string& folder, const std::string& operatorKey);
  ~EmbeddedAdminBackend() override;
  server::Answer Call(const std::string& op, server::Json args) override;

 private:
  std::string key_;
  std::unique_ptr<server::SqliteStorage> storage_;
  std::unique_ptr<server::Backend> backend_;
};

}  // namespace admin

/*
 * Keeps the login type and backend player id in one process-wide plain holder that answers while
 * `current` is null; changing `current` copies nothing between the two.
 */
#include "online/services/backend/LoginHost.h"

namespace {
class PlainLoginHost : public LoginHost {
 public:
  TypeLogin LoginType() const override { return type_; }
  void SetLoginType(TypeLogin type) override { type_ = type; }
  std::string BackendPlayerId() const override { return id_; }
  void SetBackendPlayerId(const std::string& id) override { id_ = id; }

 private:
  TypeLogin type_ = TypeLogin::None;
  std::string id_;
};
}  // namespace

LoginHost& LoginHost::Get() {
  static PlainLoginHost plain;
  return current ? *current : plain;
}

#pragma once
// The local stand-in for push messages: switching registration on answers a random token; tests
// deliver messages with Deliver. Its fault table: "Token" (fail, cancel, throttle, never: no
// token; delay N) and "Message" (the same for each delivered message). With the network off no
// token comes.
#include "engine/services/Messaging.h"
#include "engine/services/pump/FaultTable.h"

namespace engine::services {

class LocalMessaging : public Messaging {
 public:
  ~LocalMessaging() override { *alive_ = false; }
  void SetListener(MessagingListener listener) override { listener_ = std::move(listener); }
  void SetTokenRegistrationOnInitEnabled(bool enabled) override;
  FaultTable* faults() override { return &faults_; }

  // A message as the server would push it.
  void Deliver(const PushMessage& message);
  bool registrationEnabled() const { return enabled_; }
  std::string lastToken;  // the token handed out last (tests check it is never logged)

 private:
  MessagingListener listener_;
  bool enabled_ = false;
  FaultTable faults_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::services

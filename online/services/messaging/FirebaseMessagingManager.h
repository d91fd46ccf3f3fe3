#pragma once
// The push-message component, started by the services' start-up (OnFirebaseReady). A received
// token and a received message are only logged as having arrived: neither the token nor a
// message's texts are written anywhere. Messages have no other effect in the game.
#include "engine/GameObject.h"
#include "engine/services/Messaging.h"

class FirebaseMessagingManager : public engine::Component {
 public:
  // The component on the services object, or none.
  static FirebaseMessagingManager* Instance();

  bool IsInit = false;
  int tokensReceived = 0, messagesReceived = 0;

  void OnConstructed() override;
  void OnDestroy() override;
  void Init();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const engine::services::PushMessage& message);

 private:
  static inline engine::Ref<FirebaseMessagingManager> instance_;
};

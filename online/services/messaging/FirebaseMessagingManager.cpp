/*
 * Keeps one push-message component registered and routes the messaging client's callbacks to its
 * counters and log lines. Init installs the callbacks, and OnDestroy removes them because they
 * hold a raw pointer to the component.
 */
#include "online/services/messaging/FirebaseMessagingManager.h"

#include "engine/Log.h"

FirebaseMessagingManager* FirebaseMessagingManager::Instance() {
  FirebaseMessagingManager* m = instance_.get();
  return m && !m->IsDestroyed() ? m : nullptr;
}

void FirebaseMessagingManager::OnConstructed() {
  // The first live component keeps the slot; a later one does not replace it.
  if (!instance_.IsPresent()) instance_ = this;
}

void FirebaseMessagingManager::OnDestroy() {
  // A component that does not own the slot must leave the owner's listener in place.
  if (instance_.get() != this) return;
  instance_.reset();
  engine::services::Messaging::Get().SetListener({});
}

void FirebaseMessagingManager::Init() {
  if (IsInit) return;
  auto& client = engine::services::Messaging::Get();
  // The listener is set before token registration is enabled, so a token arriving at once finds
  // its handler.
  client.SetListener({[this](const std::string& token) { OnTokenReceived(token); },
                      [this](const engine::services::PushMessage& m) { OnMessageReceived(m); }});
  client.SetTokenRegistrationOnInitEnabled(true);
  IsInit = true;
  engine::Log::Info("---------------- Firebase Messaging Init success ---------------");
}

void FirebaseMessagingManager::OnTokenReceived(const std::string& /*token*/) {
  ++tokensReceived;
  engine::Log::Info("Received Registration Token");
}

void FirebaseMessagingManager::OnMessageReceived(const engine::services::PushMessage& message) {
  ++messagesReceived;
  // The body is the player's own; the log only says that one came.
  if (message.hasNotification) engine::Log::Info("Received a new message");
}

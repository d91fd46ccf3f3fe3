#pragma once
// The push-messaging client: once token registration is switched on it hands the device's
// registration token to its listener, and every message that arrives, through the service pump
// on the main thread. The client in use is the local stand-in unless one is installed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine::services {

class FaultTable;

struct PushMessage {
  std::string from;
  std::optional<std::string> notificationTitle, notificationBody;  // the notification part, if any
  bool hasNotification = false;
  std::map<std::string, std::string> data;
};

struct MessagingListener {
  std::function<void(const std::string& token)> tokenReceived;
  std::function<void(const PushMessage& message)> messageReceived;
};

class Messaging {
 public:
  virtual ~Messaging() = default;
  virtual void SetListener(MessagingListener listener) = 0;
  // Registration at start-up: on, a token is asked for and handed to the listener.
  virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
  virtual FaultTable* faults() { return nullptr; }

  static Messaging& Get();
  static void Install(std::unique_ptr<Messaging> service);
};

}  // namespace engine::services

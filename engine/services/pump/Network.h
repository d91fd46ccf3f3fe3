#pragma once
// Whether the local service clients may reach their servers: off, every call that needs the
// network fails (`network on|off` of a `morvi-sim run` script). On at start.
namespace engine::services {

class Network {
 public:
  static bool IsOnline();
  static void SetOnline(bool online);
};

}  // namespace engine::services

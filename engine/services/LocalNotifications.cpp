#include "engine/services/LocalNotifications.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::services {
namespace {
std::vector<LocalNotifications::Pending>& List() {
  static std::vector<LocalNotifications::Pending> list;
  return list;
}
}  // namespace

void LocalNotifications::Send(const Pending& notification) {
  Cancel(notification.id);
  List().push_back(notification);
  Log::Debug("local notification {} at tick {}: {}", notification.id, notification.deliveryTicks, notification.body);
}

void LocalNotifications::Cancel(int id) {
  std::erase_if(List(), [id](const Pending& p) { return p.id == id; });
}

void LocalNotifications::CancelAll() { List().clear(); }

const std::vector<LocalNotifications::Pending>& LocalNotifications::pending() { return List(); }

const LocalNotifications::Pending* LocalNotifications::Find(int id) {
  auto& l = List();
  auto it = std::find_if(l.begin(), l.end(), [id](const Pending& p) { return p.id == id; });
  return it == l.end() ? nullptr : &*it;
}

}  // namespace engine::services

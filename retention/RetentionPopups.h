#pragma once
// Opening a popup by its class from the retention features: the template's path comes from the
// class (T::kTemplate).
#include <functional>

#include "flow/scenes/BaseScene.h"

class PopupVideoX2;
class PopupVipDetail;
class PopupHelp;
class PopupLifeMenu;
class PopupPiggyBank;

namespace retention_popups {

template <class T>
constexpr const char* PathOf() {
  return T::kTemplate;
}
template <>
constexpr const char* PathOf<PopupVideoX2>() {
  return "Popups/PopupVideoX2";
}
template <>
constexpr const char* PathOf<PopupVipDetail>() {
  return "Popups/PopupVipDetail";
}
template <>
constexpr const char* PathOf<PopupHelp>() {
  return "Popups/PopupHelp";
}

template <>
constexpr const char* PathOf<PopupLifeMenu>() {
  return "Popups/PopupLifeMenu";
}
template <>
constexpr const char* PathOf<PopupPiggyBank>() {
  return "Popups/PopupPiggyBank";
}

// The inbox belongs to the online layer above; it is opened by its template.
inline constexpr char kInboxPopup[] = "Popups/PopupInbox";

// Opens T's popup over `scene`, darkened unless asked otherwise; false when it does not open.
template <class T>
bool Open(BaseScene* scene, std::function<void(T*)> onOpened = {}, bool darken = true) {
  return scene && scene->OpenPopup<T>(PathOf<T>(), std::move(onOpened), darken);
}

}  // namespace retention_popups

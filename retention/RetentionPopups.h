#pragma once
// Opening popups from the retention features' rows and popups, whose scene may be gone.
#include <functional>

#include "flow/popups/PopupEntry.h"
#include "flow/scenes/BaseScene.h"

// The inbox belongs to the online layer above the retention features; they open it by its entry.
inline constexpr char kInboxPopup[] = "Popups/PopupInbox";
using IInboxPopup = PopupEntry<kInboxPopup>;

namespace retention_popups {

// Opens T's popup over `scene`, darkened unless asked otherwise; false when there is no scene or
// the popup does not open.
template <class T>
bool Open(BaseScene* scene, std::function<void(T*)> onOpened = {}, bool darken = true) {
  return scene && scene->OpenPopup<T>(std::move(onOpened), darken);
}

}  // namespace retention_popups

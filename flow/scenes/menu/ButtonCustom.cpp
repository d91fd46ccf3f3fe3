/*
 * Decides once at start whether the button stays visible, and at each press whether it acts or
 * explains its lock. The lock is asked anew each time, so a level gained since then counts.
 */
#include "flow/scenes/menu/ButtonCustom.h"

#include <algorithm>

#include "engine/World.h"
#include "flow/manager/GameManager.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

void ButtonCustom::Start() {
  const bool locked = lockFeature.IsPresent() && lockFeature->isLock();
  // Hidden here, the button is neither reported nor wired to a press.
  if (!locked && !featureReady) {
    gameObject()->SetActive(false);
    return;
  }
  const std::string& name = gameObject()->name;
  // The list is static and keyed by object name, so it outlives the menu scene, and two buttons of
  // the same name count as one.
  if (std::find(btnShowUp.begin(), btnShowUp.end(), name) == btnShowUp.end()) {
    btnShowUp.push_back(name);
    const std::string scene = engine::World::Get().sceneName();
    FirebaseAnalyticsManager::instance().btnShowUp(scene, scene, locked ? "True" : "False", name);
  }
  if (button.IsPresent()) button->onClick.AddListener([this] { OnClick(); });
}

void ButtonCustom::OnClick() {
  if (lockFeature.IsPresent() && lockFeature->isLock()) {
    AudioAssistant::Shot("PopupCloseButton");
    GameManager* gm = GameManager::instance();
    // The toast takes its height from tfToast; without one it uses 0.
    const float y = tfToast.IsPresent() ? tfToast->anchoredPosition.y : 0;
    if (gm) gm->OnShowToast("Message/Lock_Feature", {0, y, 0}, std::to_string(lockFeature->LevelUnLock()));
    return;
  }
  if (onClick) onClick();
}

/*
 * Takes a popup from its start to its destruction. Start reports it to analytics and raises
 * onOpen. Close detaches it from its scene, then either plays the closing clip and leaves the rest
 * to DestroyPopup, or finishes at once; on both paths onClose is raised just before the object is
 * destroyed.
 */
#include "flow/popups/Popup.h"

#include <exception>

#include "engine/Log.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/ui/ThisPlatform.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

void Popup::Awake() { animator = GetComponent<engine::Animator>(); }

std::string Popup::PopupName() const {
  std::string n = gameObject()->name;
  const std::string clone = "(Clone)";
  // "PopupShop(Clone)" becomes "PopupShop"; the size test comes first so that the subtraction
  // cannot wrap on a shorter name.
  if (n.size() >= clone.size() && n.compare(n.size() - clone.size(), clone.size(), clone) == 0)
    n.erase(n.size() - clone.size());
  return n;
}

void Popup::Start() {
  BaseLocalization::Start();
  if (GameManager* gm = GameManager::instance())
    FirebaseAnalyticsManager::instance().menuShowUp(GameManager::SceneName(gm->CurrentScene), PopupName());
  onOpen.Invoke();
  if (root.IsPresent() && isScale43 && ThisPlatform::IsTablet())
    root->localScale = {rootBaseSize, rootBaseSize, rootBaseSize};
  AudioAssistant::Shot(soundOpen);
}

void Popup::Close() {
  // Once set, closing_ stays set, so a second call during the clip neither leaves the scene nor
  // raises onClose again.
  if (skipClose_ || closing_) return;
  try {
    closing_ = true;
    AudioAssistant::Shot(soundClose);
    if (parentScene.IsPresent()) parentScene->ClosePopup(this);
    if (animator.IsPresent() && animator->HasState("Close")) {
      animator->Play("Close");
      StartCoroutine(DestroyPopup(), "DestroyPopup");
    } else {
      onClose.Invoke();
      engine::GameObject::Destroy(gameObject());
    }
  } catch (const std::exception& e) {
    engine::Log::Error("{}: closing failed: {}", gameObject()->name, e.what());
  }
}

engine::Routine Popup::IEClose() {
  co_await engine::Seconds(0.1);
  Close();
}

engine::Routine Popup::DestroyPopup() {
  co_await engine::Seconds(0.7);
  onClose.Invoke();
  engine::GameObject::Destroy(gameObject());
}

void Popup::Hide() {
  if (animator.IsPresent()) animator->Play("Close");
}

#include "app/common/BoosterBarView.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterPanel.h"
#include "rule/boosters/BoosterUI.h"

using namespace engine;

namespace {

// Lends the scene's target marker to each running booster that has none of its own.
class BoosterMarker : public Component {
 public:
  Ref<GameObject> marker;

  void Update() override {
    if (!BoosterAssistant::HasMain()) return;
    IBooster* booster = BoosterAssistant::main()->currentLogic.get();
    GameObject* m = marker.get();
    if (!m) return;
    if (!booster) {
      // The booster is gone: no marker stays behind on the board.
      if (m->activeSelf()) m->SetActive(false);
      return;
    }
    if (!booster->selectIcon.IsPresent()) booster->selectIcon = m;
  }
};

GameObject* Place(const std::string& name, Transform* canvas) {
  GameObject* go = nullptr;
  try {
    go = Content::GetItem(name);
  } catch (const std::exception& e) {
    Log::Error("BoosterBarView: {}: {}", name, e.what());
  }
  if (!go) {
    Log::Error("BoosterBarView: no template named {}", name);
    return nullptr;
  }
  go->transform()->SetParent(canvas, false);
  return go;
}

}  // namespace

bool BoosterBarView::Build(Transform* canvas) {
  // The accept/cancel bar first: it hides itself when it is made.
  const bool ui = Place("BoosterUI", canvas) != nullptr;
  const bool bar = Place("BoosterPanel", canvas) != nullptr;

  auto* marker = GameObject::Create("BoosterTarget");
  auto* sprite = marker->AddComponent<SpriteRenderer>();
  sprite->sprite = "booster_target";
  sprite->sortingLayerName = "Effects";
  sprite->sortingOrder = 50;
  const float slot = Project::HasMain() ? Project::main()->slot_offset : 1.f;
  sprite->size = {1.2f * slot, 1.2f * slot};
  marker->SetActive(false);
  auto* lender = GameObject::Create("BoosterMarker")->AddComponent<BoosterMarker>();
  lender->marker = marker;

  // The first-use picture of an aimed booster: a card over the lower half of the board, above
  // both bars, shown by the runner while the booster aims. It lets taps through to the board.
  auto* tutorial = GameObject::Create("Tutorial", canvas);
  auto* frame = tutorial->AddComponent<UIRect>();
  frame->anchorMin = frame->anchorMax = {0.5f, 0};
  frame->anchoredPosition = {0, 560};
  frame->sizeDelta = {600, 400};
  auto* picture = GameObject::Create("TutorialImage", tutorial->transform());
  auto* fill = picture->AddComponent<UIRect>();
  fill->anchorMin = {0, 0};
  fill->anchorMax = {1, 1};
  fill->sizeDelta = {0, 0};
  auto* image = picture->AddComponent<Image>();
  image->raycastTarget = false;
  tutorial->SetActive(false);
  if (BoosterAssistant::HasMain()) {
    BoosterAssistant::main()->Tutorial = tutorial;
    BoosterAssistant::main()->TutorialImage = image;
  } else {
    Log::Error("BoosterBarView: no booster runner to show the tutorial pictures");
  }
  return ui && bar;
}

bool BoosterBarView::Back() {
  if (!BoosterAssistant::HasMain() || !BoosterAssistant::main()->isRunning) return false;
  BoosterAssistant::main()->Cancel();
  return true;
}

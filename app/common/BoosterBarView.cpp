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

  // The first-use picture of an aimed booster: the HUD's card over the lower half of the board,
  // shown by the runner while the booster aims.
  Transform* tutorial = canvas->Find("Tutorial");
  Transform* picture = canvas->Find("Tutorial/TutorialImage");
  Image* image = picture ? picture->gameObject()->GetComponent<Image>() : nullptr;
  if (!tutorial || !image) {
    Log::Error("BoosterBarView: the HUD has no Tutorial card with a TutorialImage");
  } else if (BoosterAssistant::HasMain()) {
    BoosterAssistant::main()->Tutorial = tutorial->gameObject();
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

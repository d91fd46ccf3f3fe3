#include "board/view/UIFocus.h"

#include <exception>

#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "kit/content/Project.h"

namespace {

constexpr int kLift = 25;
constexpr float kDepth = 10;

std::vector<engine::Renderer*> ActiveRenderers(Slot* slot) {
  std::vector<engine::Renderer*> out;
  slot->gameObject()->GetComponentsInChildren(out, false);
  return out;
}

}  // namespace

void UIFocus::Init() { IsFocusing = false; }

void UIFocus::SetFocus(engine::GameObject* panel, bool isFocus) {
  IsFocusing = isFocus;
  ActivePanel(panel, isFocus);
}

void UIFocus::ActivePanel(engine::GameObject* panel, bool isFocus) {
  if (engine::IsPresent(panel)) panel->SetActive(isFocus);
}

void UIFocus::FocusOnSlots(const std::vector<Slot*>& targetSlots, bool isBlock) {
  if (!listening_) {
    Project::onHitSolution.Add(this, [this](HitContext* context) { OnHitSlot(context); });
    listening_ = true;
  }
  highLightType = HighLightType::Slots;
  IsFocusing = true;
  ShowBlockUI(true, isBlock);
  for (Slot* s : targetSlots) HighLightCandy(s);
}

void UIFocus::NoFocusOnSlots(const std::vector<Slot*>&) {
  if (listening_) {
    Project::onHitSolution.RemoveAll(this);
    listening_ = false;
  }
  IsFocusing = false;
  ShowBlockUI(false, true);
  UnHighLightCandy();
}

void UIFocus::HighLightCandy(Slot* slot) {
  if (!engine::IsPresent(slot)) return;
  try {
    highLightSlot.emplace_back(slot);
    slot->transform()->localPosition = slot->transform()->localPosition - engine::Vector3(0, 0, kDepth);
    for (engine::Renderer* r : ActiveRenderers(slot)) {
      lifted_.push_back({engine::Ref<engine::Renderer>(r), r->sortingLayerName});
      r->sortingLayerName = LayerName;
      r->sortingOrder += kLift;
    }
  } catch (const std::exception& e) {
    engine::Log::Warn("UIFocus: a slot does not lift: {}", e.what());
  }
}

void UIFocus::UnHighLightCandy() {
  for (size_t i = highLightSlot.size(); i-- > 0;)
    if (Slot* slot = highLightSlot[i].get())
      slot->transform()->localPosition = slot->transform()->localPosition + engine::Vector3(0, 0, kDepth);
  // Every renderer lifted goes back to the layer it had, wherever it is now.
  for (size_t i = lifted_.size(); i-- > 0;)
    if (engine::Renderer* r = lifted_[i].renderer.get()) {
      r->sortingLayerName = lifted_[i].layer;
      if (r->sortingOrder >= kLift) r->sortingOrder -= kLift;
    }
  highLightSlot.clear();
  lifted_.clear();
}

void UIFocus::OnHitSlot(HitContext*) {
  if (highLightType == HighLightType::Slots) IsFocusing = false;
}

void UIFocus::ShowBlockUI(bool enable, bool /*enableBox*/) {
  if (engine::GameObject* block = colliderBlock.get()) block->SetActive(enable);
}

void UIFocus::OnDestroy() {
  if (listening_) Project::onHitSolution.RemoveAll(this);
  listening_ = false;
}

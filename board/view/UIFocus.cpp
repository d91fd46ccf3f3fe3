/*
 * Runs five kinds of spotlight over three lifting mechanisms: slots and tagged candies share
 * HighLightCandy, UI elements get an extra canvas, and world sprites have their sorting changed in
 * place. A Focus call sets `highLightType` and `IsFocusing`, shows a block and lifts its targets;
 * the matching NoFocus call undoes this. Callbacks for board hits, screen touches and panel clicks
 * compare the type or a flag first, so one spotlight's event does not end another. The slot and UI
 * paths remember what they lifted, while the sprite path relies on the caller pairing its calls.
 */
#include "board/view/UIFocus.h"

#include <exception>

#include "board/contents/ISlotContent.h"
#include "board/session/ControlAssistant.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "kit/content/Project.h"

namespace {

// Slots return to a recorded order, but tagged sprites are put back by subtracting this same
// number, so both directions have to share it: order 3 goes to 28 and back to 3.
constexpr int kLift = 25;
constexpr float kDepth = 10;

// Passing false leaves inactive children out, so a renderer that is inactive at the moment of
// lifting is neither raised nor recorded.
std::vector<engine::Renderer*> ActiveRenderers(Slot* slot) {
  std::vector<engine::Renderer*> out;
  slot->gameObject()->GetComponentsInChildren(out, false);
  return out;
}

}  // namespace

// Touches neither lifted objects nor listeners; a spotlight still up has to be ended through its
// own NoFocus call.
void UIFocus::Init() {
  FocusItems.clear();
  IsFocusing = false;
}

void UIFocus::RegisterFocusItem(ItemID id, engine::GameObject* ob) {
  for (const FocusItem& item : FocusItems)
    if (item.id == id) return;
  FocusItems.emplace_back(id, ob);
}

engine::GameObject* UIFocus::FocusItemOf(ItemID id) const {
  for (const FocusItem& item : FocusItems)
    if (item.id == id) return item.ob.get();
  return nullptr;
}

void UIFocus::SetFocus(engine::GameObject* panel, bool isFocus) {
  IsFocusing = isFocus;
  ActivePanel(panel, isFocus);
}

void UIFocus::ActivePanel(engine::GameObject* panel, bool isFocus) {
  if (engine::IsPresent(panel)) panel->SetActive(isFocus);
}

void UIFocus::FocusOnSlots(const std::vector<Slot*>& targetSlots, bool isBlock) {
  // The flag keeps repeated calls down to one subscription; without it each hit would run
  // OnHitSlot several times.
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
  // Hides the block and also turns the box flag back on, so a spotlight started with `isBlock`
  // false does not leave later ones letting touches through.
  ShowBlockUI(false, true);
  UnHighLightCandy();
}

void UIFocus::HighLightCandy(Slot* slot) {
  if (!engine::IsPresent(slot)) return;
  // A failure is caught per slot, so the caller's loop still lifts the remaining slots.
  try {
    highLightSlot.emplace_back(slot);
    slot->transform()->localPosition = slot->transform()->localPosition - engine::Vector3(0, 0, kDepth);
    for (engine::Renderer* r : ActiveRenderers(slot)) {
      // The old layer and order are saved before the two assignments below overwrite them;
      // UnHighLightCandy has no other source for them.
      lifted_.push_back({engine::Ref<engine::Renderer>(r), r->sortingLayerName, r->sortingOrder});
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
      // Walking backwards matters when a slot was lifted twice. A renderer at order 3 is recorded
      // with 3, then with 28; undoing the newest first sets 28 and then 3, whereas going forwards
      // would leave it at 28.
      r->sortingLayerName = lifted_[i].layer;
      r->sortingOrder = lifted_[i].order;
    }
  highLightSlot.clear();
  lifted_.clear();
}

// Ends the wait alone: the slots stay raised and the block stays up until NoFocusOnSlots is
// called.
void UIFocus::OnHitSlot(HitContext*) {
  if (highLightType == HighLightType::Slots) IsFocusing = false;
}

void UIFocus::ShowBlockUI(bool enable, bool enableBox) {
  // Stored apart from the block's visibility, so the block can be shown while touches still pass
  // to the slots beneath.
  boxEnabled_ = enableBox;
  if (engine::GameObject* block = colliderBlock.get()) block->SetActive(enable);
}

bool UIFocus::BlockIsUp() const {
  const engine::GameObject* block = colliderBlock.get();
  return boxEnabled_ && block && block->activeSelf();
}

bool UIFocus::BlocksTouch(const Slot* slot) const {
  if (!BlockIsUp()) return false;
  for (const auto& lifted : highLightSlot)
    if (lifted.get() == slot) return false;
  return true;
}

namespace {

std::vector<engine::SpriteRenderer*> TaggedSprites(const std::vector<engine::GameObject*>& objects) {
  std::vector<engine::SpriteRenderer*> out;
  for (engine::GameObject* go : objects)
    if (auto* r = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr) out.push_back(r);
  return out;
}

}  // namespace

void UIFocus::FocusOnSceneObjectWithTag(const std::string& tag, const std::string& layerName) {
  const std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag(tag);
  if (tagged.empty()) {
    engine::Log::Info("Not found object with tag {}", tag);
    return;
  }
  // Hooks the touch handler once. A second focus without this check would save our own wrapper as
  // the earlier handler, and NoFocusOnSceneObjectWithTag would then restore the wrapper.
  if (!touchListening_ && ControlAssistant::HasMain()) {
    ControlAssistant* control = ControlAssistant::main();
    touchBefore_ = control->onTouchScreen;
    // The earlier handler is copied into the lambda, so it does not depend on `touchBefore_`,
    // which is cleared later. It runs before the spotlight reacts.
    control->onTouchScreen = [this, before = touchBefore_] {
      if (before) before();
      OnColliderBlockClick();
    };
    touchListening_ = true;
  }
  IsFocusing = true;
  // Passes the current box flag back in, so showing the block leaves its touch behaviour as it
  // was.
  ShowBlockUI(true, boxEnabled_);
  highLightType = HighLightType::SceneObject;
  currentTag = tag;
  for (engine::SpriteRenderer* r : TaggedSprites(tagged)) {
    r->sortingLayerName = layerName;
    r->sortingOrder += kLift;
  }
}

void UIFocus::NoFocusOnSceneObjectWithTag(const std::string& tag, const std::string& layerName) {
  const std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag(tag);
  if (tagged.empty()) engine::Log::Info("Not found object with tag {}", tag);
  for (engine::SpriteRenderer* r : TaggedSprites(tagged)) {
    // Nothing was recorded for these sprites, so the caller names the layer to return to, and each
    // focus needs exactly one matching call for the order to come out right.
    r->sortingLayerName = layerName;
    r->sortingOrder -= kLift;
  }
  IsFocusing = false;
  ShowBlockUI(false, true);
  // The saved handler has to be handed back before `touchBefore_` is emptied below.
  if (touchListening_ && ControlAssistant::HasMain()) ControlAssistant::main()->onTouchScreen = touchBefore_;
  touchListening_ = false;
  touchBefore_ = nullptr;
}

void UIFocus::OnColliderBlockClick() {
  if (IsFocusing && highLightType == HighLightType::SceneObject) {
    // Resetting the type makes further touches do nothing here. The sprites keep their raised
    // order until NoFocusOnSceneObjectWithTag runs.
    highLightType = HighLightType::None;
    IsFocusing = false;
  }
}

void UIFocus::Start() {
  if (engine::GameObject* panel = canvasBlock.get())
    if (auto* button = panel->GetComponent<engine::Button>())
      button->onClick.AddListener([ref = engine::Ref<UIFocus>(this)] {
        if (UIFocus* self = ref.get()) self->OnCanvasBlockClick();
      });
}

void UIFocus::FocusOnItemWithID(ItemID id, bool _clickToHidePanel) {
  engine::GameObject* ob = FocusItemOf(id);
  if (!ob) {
    engine::Log::Info("Not found focus item");
    return;
  }
  // Has to be set before HighLightItem, which reads it to decide whether the lifted element takes
  // clicks.
  clickToHidePanel = _clickToHidePanel;
  highLightType = HighLightType::ID;
  IsFocusing = true;
  ActivePanel(canvasBlock.get(), true);
  HighLightItem(ob);
}

void UIFocus::NoFocusOnItemWithID(ItemID id) {
  IsFocusing = false;
  // The panel comes down before the lookup, so an id with no element still frees the screen.
  ActivePanel(canvasBlock.get(), false);
  engine::GameObject* ob = FocusItemOf(id);
  if (!ob) {
    engine::Log::Info("Not found item to no focus");
    return;
  }
  UnHighLightItem(ob);
}

void UIFocus::FocusOnUIWithTag(const std::string& tag, bool _clickToHidePanel) {
  const std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag(tag);
  if (tagged.empty()) engine::Log::Info("Not found object with tag {}", tag);
  currentTag = tag;
  highLightType = HighLightType::UI_Tag;
  clickToHidePanel = _clickToHidePanel;
  IsFocusing = true;
  ActivePanel(canvasBlock.get(), true);
  for (engine::GameObject* go : tagged) HighLightItem(go);
}

void UIFocus::NoFocusOnItemWithTag(const std::string& tag) {
  const std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag(tag);
  if (tagged.empty()) {
    engine::Log::Info("Not found object with tag {}", tag);
    return;
  }
  IsFocusing = false;
  ActivePanel(canvasBlock.get(), false);
  for (engine::GameObject* go : tagged) UnHighLightItem(go);
}

void UIFocus::OnCanvasBlockClick() {
  if (!clickToHidePanel) return;
  IsFocusing = false;
  ActivePanel(canvasBlock.get(), false);
  // UnHighLightItem erases from this same list, possibly several entries at once when an element
  // was lifted twice or is gone, hence the backward walk and the fresh bounds check at each step.
  for (size_t i = HighLightedObject.size(); i-- > 0;)
    if (i < HighLightedObject.size()) UnHighLightItem(HighLightedObject[i].get());
  HighLightedObject.clear();
}

void UIFocus::HighLightItem(engine::GameObject* target) {
  if (!engine::IsPresent(target)) return;
  HighLightedObject.emplace_back(target);
  // An element keeps a single lifting canvas: lifting it again adds a list entry but no second
  // component.
  for (const auto& [ob, canvas] : lifts_)
    if (ob.get() == target && canvas) return;
  auto* lift = target->AddComponent<engine::Canvas>();
  lifts_.emplace_back(engine::Ref<engine::GameObject>(target), engine::Ref<engine::Canvas>(lift));
  lift->overrideSorting = true;
  lift->sortingOrder = ItemSortingLayer;
  lift->receivesClicks = !clickToHidePanel;
}

// Drops every entry for the target and, along the way, entries whose element no longer exists. A
// null target therefore just sweeps out the dead ones.
void UIFocus::UnHighLightItem(engine::GameObject* target) {
  std::erase_if(HighLightedObject, [&](const engine::Ref<engine::GameObject>& r) { return !r || r.get() == target; });
  for (auto it = lifts_.begin(); it != lifts_.end();) {
    // Kept if the element is alive and is not the target; otherwise its canvas is destroyed and
    // the pair erased.
    if (it->first && it->first.get() != target) {
      ++it;
      continue;
    }
    try {
      if (engine::Canvas* lift = it->second.get()) engine::GameObject::Destroy(lift);
    } catch (const std::exception& e) {
      engine::Log::Warn("UIFocus: an element does not go back: {}", e.what());
    }
    it = lifts_.erase(it);
  }
}

namespace {

// Goes from tagged contents to the slots holding them, skipping contents without a slot. Two
// tagged contents in one slot yield that slot twice, which UnHighLightCandy undoes twice.
std::vector<Slot*> TaggedSlots(const std::vector<engine::GameObject*>& tagged) {
  std::vector<Slot*> out;
  for (engine::GameObject* go : tagged)
    if (auto* content = go ? go->GetComponent<ISlotContent>() : nullptr)
      if (Slot* s = content->slot.get()) out.push_back(s);
  return out;
}

}  // namespace

void UIFocus::FocusOnCandyWithTag(const std::string& tag, bool _clickToHidePanel) {
  const std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag(tag);
  if (tagged.empty()) {
    engine::Log::Info("Not found object with tag {}", tag);
    return;
  }
  if (!candyListening_) {
    // The returned id lets NoFocusOnCandyWithTag remove this one listener without touching others
    // owned by the same object.
    candyListener_ = Project::onHitSolution.Add(this, [this](HitContext* context) { OnHitCandy(context); });
    candyListening_ = true;
  }
  currentTag = tag;
  highLightType = HighLightType::Candy_Tag;
  clickToHidePanel = _clickToHidePanel;
  IsFocusing = true;
  // Shows the block directly rather than through ShowBlockUI, so `boxEnabled_` keeps its value.
  if (engine::GameObject* block = colliderBlock.get()) block->SetActive(true);
  for (Slot* s : TaggedSlots(tagged)) HighLightCandy(s);
}

void UIFocus::OnHitCandy(HitContext*) {
  if (highLightType == HighLightType::Candy_Tag) NoFocusOnCandyWithTag(currentTag);
}

void UIFocus::NoFocusOnCandyWithTag(const std::string& tag) {
  if (candyListening_) Project::onHitSolution.Remove(candyListener_);
  candyListening_ = false;
  IsFocusing = false;
  if (engine::GameObject* block = colliderBlock.get()) block->SetActive(false);
  if (engine::GameObject::FindGameObjectsWithTag(tag).empty()) {
    engine::Log::Info("Not found object with tag {}", tag);
    return;
  }
  UnHighLightCandy();
}

void UIFocus::OnDestroy() {
  // The listeners capture `this`, so they must be gone before the object is; removing by owner
  // takes both the slot and the candy one.
  if (listening_ || candyListening_) Project::onHitSolution.RemoveAll(this);
  candyListening_ = false;
  listening_ = false;
  // The installed touch handler also captures `this`, so the earlier one is put back for the same
  // reason.
  if (touchListening_ && ControlAssistant::HasMain()) ControlAssistant::main()->onTouchScreen = touchBefore_;
  touchListening_ = false;
}

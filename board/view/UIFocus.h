#pragma once
// The level screen's spotlight: it dims the board behind a block and lifts the slots a tutorial
// step or an aimed booster points at above it, and tells through `IsFocusing` when the player has
// done what was asked (a hit on the board ends a slot spotlight). One per level scene.
//
// Lifting a slot moves it 10 units towards the camera and puts every active renderer below it on
// the spotlight's sorting layer, 25 orders higher; putting it back returns each to the layer and
// the order it had (the slot's tile to "Board", its pieces to "Chips"), and the slot 10 units back,
// also for renderers and slots whose objects have gone meanwhile (they are passed over).
//
// While the block in front of the board is up with its box on, a board touch meets the block,
// not a slot, unless it falls on a lifted slot; any board touch then counts as a touch of the
// screen (ControlAssistant::onTouchScreen), which ends a spotlight on tagged world sprites.
//
// UI elements register under an item id (the booster buttons, through UIFocusRegister): the first
// element registered under an id stays; Init at each level start forgets them all.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "board/slots/Slot.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "kit/content/AssistantBase.h"
#include "kit/values/ItemID.h"

class HitContext;

// A UI element registered under an item id.
struct FocusItem {
  ItemID id = ItemID::None;
  engine::Ref<engine::GameObject> ob;
  FocusItem(ItemID id_, engine::GameObject* ob_) : id(id_), ob(ob_) {}
};

class UIFocus : public AssistantBase<UIFocus> {
 public:
  enum class HighLightType { ID = 0, UI_Tag = 1, Candy_Tag = 2, Slots = 3, SceneObject = 4, None = 5 };

  // The sorting layer lifted things go to.
  std::string LayerName = "UI";
  // The canvas order a lifted UI element is drawn at (above the panels).
  static constexpr int ItemSortingLayer = 50;
  // The UI panel that swallows UI input while a tutorial script runs.
  engine::Ref<engine::GameObject> transparentCanvasBlock;
  // The UI panel shown behind lifted UI elements.
  engine::Ref<engine::GameObject> canvasBlock;
  // The block in front of the board, shown during board spotlights.
  engine::Ref<engine::GameObject> colliderBlock;
  bool IsFocusing = false;
  // UI spotlights: a click on `canvasBlock` ends the spotlight, and lifted elements take no click.
  bool clickToHidePanel = false;
  HighLightType highLightType = HighLightType::None;
  // The UI elements lifted now.
  std::vector<engine::Ref<engine::GameObject>> HighLightedObject;
  std::vector<FocusItem> FocusItems;
  std::string currentTag;
  std::vector<engine::Ref<Slot>> highLightSlot;

  static auto Fields() {
    return std::tuple{engine::Field("LayerName", &UIFocus::LayerName),
                      engine::Field("transparentCanvasBlock", &UIFocus::transparentCanvasBlock),
                      engine::Field("canvasBlock", &UIFocus::canvasBlock),
                      engine::Field("colliderBlock", &UIFocus::colliderBlock)};
  }

  // At each level start: nothing waits for the player, no element is registered.
  void Init();
  // Registers the element under the id unless one is registered under it already.
  void RegisterFocusItem(ItemID id, engine::GameObject* ob);
  // The element registered under the id, or none.
  engine::GameObject* FocusItemOf(ItemID id) const;
  // Sets `IsFocusing` and shows or hides `panel`.
  void SetFocus(engine::GameObject* panel, bool isFocus);
  // Shows or hides `panel`; `IsFocusing` is untouched.
  static void ActivePanel(engine::GameObject* panel, bool isFocus);

  // Spotlights the element registered under the id: `canvasBlock` up behind it, the element lifted
  // above it; a press of the element (OnItemClick) ends it. An unregistered id changes nothing.
  void FocusOnItemWithID(ItemID id, bool _clickToHidePanel);
  void NoFocusOnItemWithID(ItemID id);
  void OnItemClick(ItemID id) { NoFocusOnItemWithID(id); }
  // Spotlights every object bearing the tag (the panel shows even when none does).
  void FocusOnUIWithTag(const std::string& tag, bool _clickToHidePanel);
  void NoFocusOnItemWithTag(const std::string& tag);
  // The click handler of `canvasBlock`: with `clickToHidePanel`, it ends the UI spotlight.
  void OnCanvasBlockClick();
  // Lifts a UI element above the panels (it takes clicks itself unless `clickToHidePanel`) / puts
  // it back.
  void HighLightItem(engine::GameObject* target);
  void UnHighLightItem(engine::GameObject* target);
  // Spotlights the slots of the board contents bearing the tag; the first hit on the board ends it.
  void FocusOnCandyWithTag(const std::string& tag, bool _clickToHidePanel);
  void NoFocusOnCandyWithTag(const std::string& tag);
  void OnHitCandy(HitContext* context);

  // Spotlights the slots: the block goes up in front of the board (stopping touches only when
  // `isBlock`) and each slot is lifted above it, in order; a hit on the board ends the wait.
  void FocusOnSlots(const std::vector<Slot*>& targetSlots, bool isBlock);
  // Ends a slot spotlight and puts every lifted slot back (the argument is not consulted).
  void NoFocusOnSlots(const std::vector<Slot*>& targetSlots);
  void HighLightCandy(Slot* slot);
  void UnHighLightCandy();
  void OnHitSlot(HitContext* context);
  // Spotlights the world sprites bearing the tag (their renderers on `layerName`, 25 orders
  // higher) until the next board touch.
  void FocusOnSceneObjectWithTag(const std::string& tag, const std::string& layerName);
  // Puts the tagged sprites back on `layerName`, 25 orders lower, and ends the spotlight; the
  // touch listener goes even when no tagged object is left.
  void NoFocusOnSceneObjectWithTag(const std::string& tag, const std::string& layerName);
  void OnColliderBlockClick();
  // Shows or hides the block in front of the board; `enableBox` switches its box, which stops
  // board touches outside the lifted slots.
  void ShowBlockUI(bool enable, bool enableBox);
  // A board touch on this slot meets the block instead (the block is up with its box on and the
  // slot is not lifted).
  bool BlocksTouch(const Slot* slot) const;
  // The block is up with its box on.
  bool BlockIsUp() const;

  void Start() override;
  void OnDestroy() override;

 private:
  bool listening_ = false;
  bool candyListening_ = false;
  int candyListener_ = 0;
  // The canvases lifting UI elements, by element.
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::Canvas>>> lifts_;
  bool boxEnabled_ = true;
  bool touchListening_ = false;
  std::function<void()> touchBefore_;
  struct Lifted {
    engine::Ref<engine::Renderer> renderer;
    std::string layer;
    int order = 0;
  };
  std::vector<Lifted> lifted_;
};

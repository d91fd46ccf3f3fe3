#pragma once
// The level screen's spotlight: it dims the board behind a block and lifts the slots a tutorial
// step or an aimed booster points at above it, and tells through `IsFocusing` when the player has
// done what was asked (a hit on the board ends a slot spotlight). One per level scene.
//
// Lifting a slot moves it 10 units towards the camera and puts every active renderer below it on
// the spotlight's sorting layer, 25 orders higher; putting it back returns each to the layer it
// had (the slot's tile to "Board", its pieces to "Chips").
#include <string>
#include <tuple>
#include <vector>

#include "board/slots/Slot.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "kit/content/AssistantBase.h"

class HitContext;

class UIFocus : public AssistantBase<UIFocus> {
 public:
  enum class HighLightType { ID = 0, UI_Tag = 1, Candy_Tag = 2, Slots = 3, SceneObject = 4, None = 5 };

  // The sorting layer lifted things go to.
  std::string LayerName = "UI";
  // The UI panel that swallows UI input while a tutorial script runs.
  engine::Ref<engine::GameObject> transparentCanvasBlock;
  // The UI panel shown behind lifted UI elements.
  engine::Ref<engine::GameObject> canvasBlock;
  // The block in front of the board, shown during board spotlights.
  engine::Ref<engine::GameObject> colliderBlock;
  bool IsFocusing = false;
  HighLightType highLightType = HighLightType::None;
  std::vector<engine::Ref<Slot>> highLightSlot;

  static auto Fields() {
    return std::tuple{engine::Field("LayerName", &UIFocus::LayerName),
                      engine::Field("transparentCanvasBlock", &UIFocus::transparentCanvasBlock),
                      engine::Field("canvasBlock", &UIFocus::canvasBlock),
                      engine::Field("colliderBlock", &UIFocus::colliderBlock)};
  }

  // At each level start: nothing waits for the player.
  void Init();
  // Sets `IsFocusing` and shows or hides `panel`.
  void SetFocus(engine::GameObject* panel, bool isFocus);
  // Shows or hides `panel`; `IsFocusing` is untouched.
  static void ActivePanel(engine::GameObject* panel, bool isFocus);

  // Spotlights the slots: the block goes up in front of the board (stopping touches only when
  // `isBlock`) and each slot is lifted above it, in order; a hit on the board ends the wait.
  void FocusOnSlots(const std::vector<Slot*>& targetSlots, bool isBlock);
  // Ends a slot spotlight and puts every lifted slot back (the argument is not consulted).
  void NoFocusOnSlots(const std::vector<Slot*>& targetSlots);
  void HighLightCandy(Slot* slot);
  void UnHighLightCandy();
  void OnHitSlot(HitContext* context);
  // Shows or hides the block in front of the board. `enableBox` asks for a block that stops
  // touches; the board input reads touches by slot position, so the block stops none yet (the
  // aimed boosters ask for none; the tutorials that will ask for it come with the level scripts).
  void ShowBlockUI(bool enable, bool enableBox);

  void OnDestroy() override;

 private:
  bool listening_ = false;
  struct Lifted {
    engine::Ref<engine::Renderer> renderer;
    std::string layer;
  };
  std::vector<Lifted> lifted_;
};

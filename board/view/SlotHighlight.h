#pragma once
// Shows a set of board cells, either as an outline drawn by the SlotRenderer on the same object
// (with a "Show" and a "Hide" clip), or as one effect object per cell, reused from a small pool.
// In outline mode it hides itself after the next move unless `autohide` is cleared.
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/view/SlotRenderer.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "kit/anim/ContentAnimator.h"
#include "kit/content/ILiveContent.h"
#include "kit/values/int2.h"

class SlotHighlight : public ILiveContent, public IAnimated {
 public:
  // The object copied for each highlighted cell in effect mode.
  engine::Ref<engine::GameObject> objFxHighLight;
  // The effect objects shown now, and the hidden ones kept for reuse.
  std::vector<engine::Ref<engine::GameObject>> listFxHl;
  std::vector<engine::Ref<engine::GameObject>> poolFxHl;
  engine::Ref<SlotRenderer> renderer;
  engine::Ref<ContentAnimator> animator;
  bool autohide = true;
  bool hidden = true;

  static auto Fields() {
    return std::tuple{engine::Field("objFxHighLight", &SlotHighlight::objFxHighLight),
                      engine::Field("autohide", &SlotHighlight::autohide)};
  }

  void Initialize() override;
  // "Show", then "Hide".
  std::vector<std::string> GetAnimationNames() override;

  // Effect mode (`createFxHl`): one effect object at each slot of the list, replacing the
  // previous ones. Outline mode: the outline of the cells, shown with its clip; then the
  // autohide watch when `autohide` is set.
  engine::Routine Show(std::vector<int2> slots, bool createFxHl);
  // Plays "Hide" and empties the outline when shown; then kills the highlight when `kill`.
  engine::Routine Hide(bool kill);
  // Waits until the number of moves left changes, then hides.
  engine::Routine Autohide();
  void HideAndKill();
  bool IsShown() const { return !hidden; }

  // Shows one effect object at a world position.
  void CreateFxHl(engine::Vector3 position);
  // Hides every shown effect object and keeps it for reuse.
  void PoolListFxHl();
};

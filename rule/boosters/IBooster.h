#pragma once
// Base of every booster: a live object made from a named template whose routine Logic changes the
// board, the moves or the session. The family decides how the runner and the bar treat it:
// single-use boosters run from the queue with no accept/cancel bar, multiple-use and puzzle-family
// boosters run under the bar and listen to Accept and Cancel.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/ContentSound.h"
#include "board/contents/ItemColor.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "kit/anim/ContentAnimator.h"
#include "kit/content/ILiveContent.h"
#include "kit/values/ItemID.h"

class BreakSquareBoosterAnim;
class LevelRule;
class RocketEffect;
class Slot;

class IBooster : public ILiveContent, public ISounded, public IAnimated {
 public:
  engine::Ref<ContentAnimator> animator;
  engine::Ref<ContentSound> sound;
  ItemID itemID = ItemID::None;
  std::string icon;
  std::string title;
  std::string description;
  engine::Ref<engine::GameObject> selectIcon;
  // Set by the runner when this run's item was already paid for before the level (the
  // start-booster popup): spending it again is skipped.
  bool prepaid = false;

  static auto Fields() {
    return std::tuple{engine::Field("itemID", &IBooster::itemID), engine::Field("icon", &IBooster::icon),
                      engine::Field("title", &IBooster::title), engine::Field("description", &IBooster::description),
                      engine::Field("selectIcon", &IBooster::selectIcon)};
  }

  // Runs the base hook, then takes `animator` and `sound` from the booster's own object.
  void Initialize() override;
  // The routine that performs the booster.
  virtual engine::Routine Logic() = 0;
  std::vector<std::string> GetAnimationNames() override { return {}; }
  std::vector<std::string> GetSoundNames() override { return {}; }

  // The player may use it in the session's level: always with the testing switch, otherwise from
  // the unlock level of its feature (item ids 5 to 10; 0 for the others).
  bool IsUnlocked() const;
  // The unlock level of an item's feature.
  static int UnlockLevel(ItemID itemID);
  // Notes the item as used in this level and takes one from the inventory.
  void OnBoosterUsed();
  void ShowSelectedPosition(engine::Vector3 position);
  void HideSelectedPosition();
  // The spotlight on the slots an aimed booster will hit (the scene's UIFocus; the board stays
  // touchable), and its end.
  static void Spotlight(const std::vector<engine::Ref<Slot>>& slots);
  static void EndSpotlight(const std::vector<engine::Ref<Slot>>& slots);

 protected:
  // The aiming of the aimed boosters, once a slot is preselected: switches the board input to
  // click mode with `onClick` on its slot taps, waits until `chosen` holds (or the booster is
  // cancelled), drops an Accept pressed before that, waits for Accept or Cancel, then removes the
  // preview with `unHighlight`, puts the input back and unsubscribes. `*confirmed` is set when the
  // booster was accepted, not cancelled, and `target` is still there; otherwise the runner's
  // booster mode is cleared and the booster destroyed, and the caller ends with nothing spent.
  engine::Routine ChooseAndConfirm(std::function<void(Slot*)> onClick, std::function<bool()> chosen,
                                   std::function<void()> unHighlight, const engine::Ref<Slot>* target, bool* confirmed);
  // Emits the animation object `name` at `position` (turned about the vertical axis when
  // `turned`), runs `prepare` on it, waits until it has found its skeleton and starts `state`.
  // `*anim` is the object, none when it could not be emitted or went away.
  // Waits until the animation object is gone or done, or until `seconds` have passed; logs when
  // the wait was cut short, so an animation whose last event never comes cannot hold the level.
  static engine::Routine WaitForAnimation(engine::Ref<BreakSquareBoosterAnim> anim, float seconds, std::string what);
  static engine::Routine PlayAnimation(std::string name, engine::Vector3 position, bool turned, int state,
                                       engine::Ref<BreakSquareBoosterAnim>* anim,
                                       std::function<void(BreakSquareBoosterAnim*)> prepare = {});
  // Repaints `slots` in `color` one after the other, 0.1 s apart: each repaint flies as `rocket`
  // from the object tagged "BottomDeep" and lands on its slot (at once without the template or the
  // emitter), with the sound "WeedCrush". The item is spent after the last send; the routine ends
  // when every slot has been repainted.
  engine::Routine RepaintRun(std::vector<engine::Ref<Slot>> slots, ItemColor color, engine::Ref<RocketEffect> rocket);
  // The slot lies in the left half of the level (x at most half the width, rounded down): the
  // hammer's and the 3x3's animations are turned there.
  static bool OnLeftHalf(const Slot* s);

 private:
  bool Canceled() const;
  bool Accepted() const;
  void DropAccept();
};

// Applied from the queue with no accept/cancel bar: the pre-level boosters.
class ISingleUseBooster : public IBooster {};

// Chosen from the bar and run under the accept/cancel bar.
class IMultipleUseBooster : public IBooster {
 public:
  bool canceled = false;
  bool accepted = false;

  void Initialize() override {
    canceled = false;
    accepted = false;
  }
  void Cancel() { canceled = true; }
  void Accept() { accepted = true; }
  void NoAccept() { accepted = false; }
  bool IsCanceled() const { return canceled; }
  bool IsAccepted() const { return accepted; }

  // The slots the choice shown would hit, in the spotlight.
  std::vector<engine::Ref<Slot>> highlightSlot;
  // Ends the marking of the choice shown: the marker and the spotlight go.
  void UnHighlightSlot();

 protected:
  // Shows a choice of the aimed boosters: the marking of the last one goes, then the marker goes
  // on `at` and the spotlight on `slots`; nothing more without a slot.
  void HighlightChoice(Slot* at, const std::vector<Slot*>& slots);
};

// Boosters of the puzzle game mode.
class ITazletBooster : public IBooster {
 public:
  bool canceled = false;
  bool accepted = false;

  void Initialize() override {
    canceled = false;
    accepted = false;
  }
  void Cancel() { canceled = true; }
  void Accept() { accepted = true; }
  bool IsCanceled() const { return canceled; }
  bool IsAccepted() const { return accepted; }

  // The slots the choice shown would hit, in the spotlight.
  std::vector<engine::Ref<Slot>> highlightSlot;
  // Ends the marking of the choice shown: the marker and the spotlight go.
  void UnHighlightSlot();

 protected:
  // Shows a choice of the aimed boosters: the marking of the last one goes, then the marker goes
  // on `at` and the spotlight on `slots`; nothing more without a slot.
  void HighlightChoice(Slot* at, const std::vector<Slot*>& slots);
};

// A booster that is offered only under some level rules.
class ILevelRuleExclusive {
 public:
  virtual ~ILevelRuleExclusive() = default;
  virtual bool IsCompatibleWith(const LevelRule* rule) = 0;
};

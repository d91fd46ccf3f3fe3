#pragma once
// Base of every booster: a live object made from a named template whose routine Logic changes the
// board, the moves or the session. The family decides how the runner and the bar treat it:
// single-use boosters run from the queue with no accept/cancel bar, multiple-use and puzzle-family
// boosters run under the bar and listen to Accept and Cancel.
#include <string>
#include <tuple>
#include <vector>

#include "board/ContentInterfaces.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "kit/ContentAnimator.h"
#include "kit/ContentSound.h"
#include "kit/ILiveContent.h"
#include "kit/ItemID.h"

class LevelRule;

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
};

// A booster that is offered only under some level rules.
class ILevelRuleExclusive {
 public:
  virtual ~ILevelRuleExclusive() = default;
  virtual bool IsCompatibleWith(const LevelRule* rule) = 0;
};

#pragma once
// Base of the objects that replace the explosions of two touching bombs by a stronger one. The tap
// rule emits a mix at the tapped slot, prepares it with the two bombs and activates it, then waits
// until the mix object is gone. While it runs the mix holds gravity.
#include <tuple>

#include "board/contents/ContentSound.h"
#include "board/contents/IChip.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "kit/anim/ContentAnimator.h"
#include "kit/content/ILiveContent.h"
#include "kit/values/ItemID.h"
#include "kit/values/int2.h"
#include "rule/effects/IEffect.h"

class IChipMix : public ILiveContent {
 public:
  ItemID itemID = ItemID::None;
  engine::Ref<ContentAnimator> animator;
  engine::Ref<ContentSound> sound;
  engine::Ref<IChip> firstChip;
  engine::Ref<IChip> secondChip;
  engine::Ref<IEffect> mixEffect;

  static auto Fields() {
    return std::tuple{engine::Field("itemID", &IChipMix::itemID), engine::Field("mixEffect", &IChipMix::mixEffect)};
  }

  void Initialize() override;
  void OnKill() override;
  virtual void OnCreateDestroyingEffect(IEffect* /*effect*/) {}
  virtual void Prepare(IChip* first, IChip* second, int2 position) = 0;
  virtual engine::Routine Destroying() = 0;
  // Whether this mix can work with bombs like these (the pair table is checked with it when the
  // rule's templates load).
  virtual bool CanMix(IChip* /*first*/, IChip* /*second*/) { return true; }

  // Starts the mix: both bombs leave play at once, the mix explodes, then the bombs and the mix go.
  void Activate();

 protected:
  void AddScore(int points);

 private:
  engine::Routine Process();
};

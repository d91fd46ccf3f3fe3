#pragma once
// The 3x3 booster: the player aims at a slot (a random one is preselected), confirms with Accept,
// and the slot and its up to 8 neighbours take one hit together. Its animation object plays the
// skeletal animation and tells the booster when it may go on.
#include <tuple>
#include <vector>

#include "board/slots/Slot.h"
#include "engine/Fields.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/content/ILiveContent.h"
#include "rule/boosters/IBooster.h"

enum class BreakSquareBoosterState : int { tha_bom = 0 };

class BreakSquareBoosterAnim : public ILiveContent {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<const engine::SkeletonAnimationData*> anims;
  // The booster's picture: shown only while a state's animation plays, posed by its time.
  engine::Ref<engine::SpriteRenderer> skeRenderer;
  int state = 0;
  std::vector<bool> stateLoop;
  std::vector<std::vector<int>> nextStates;
  bool IsInit = false;
  bool IsDone = false;

  static auto Fields() { return std::tuple{engine::Field("skeRenderer", &BreakSquareBoosterAnim::skeRenderer)}; }

  void Initialize() override;
  void Update() override;
  virtual void SetState(int s);
  void ChangeState();
  virtual void OnComplete(engine::TrackEntry& entry);
  void OnEvent(engine::TrackEntry& entry, const engine::SkeletonEventData& e);
  virtual void ShowFx();
  // The sound of the "attack" event.
  virtual const char* AttackSound() const { return "Tazlet_BombDestroying"; }
  // Poses the picture at fraction `t` (0 to 1) of the state's animation: the 3x3 bomb drops in
  // and swells.
  virtual void Pose(engine::Transform& picture, float t) const;
  void ShowPicture(bool shown);
  // Seconds the state's animation lasts (0 when unknown).
  float StateLength(int s) const;

 protected:
  engine::Routine Setup();
  virtual engine::Routine SetAnim(const engine::SkeletonAnimationData* animation, bool loop);
};

class BreakSquareBooster : public IMultipleUseBooster {
 public:
  engine::Ref<Slot> slot;

  // Seconds an animation may run over its length before the booster stops waiting for it.
  static constexpr float kWatchdogMargin = 1.0f;

  static auto Fields() { return IBooster::Fields(); }
  engine::Routine Logic() override;
  void OnClick(Slot* s);
  void HighLightSlot(Slot* s);
  // The slot and its neighbours, big objects resolved to their root slot.
  static std::vector<Slot*> Targets(Slot* s);

 private:
  std::vector<engine::Ref<Slot>> candidates;
};

#pragma once
// Blocks that make something each time the player works next to them and are never destroyed:
// neither layered nor destroyable, so hits leave them unchanged and score 0. They fire on a match
// of plain chips on one of their straight sides, and on a bomb explosion whose group holds their
// own slot; every firing starts one more spawn (spawns may overlap).
//   LoNuong (oven): turns a random plain chip of the board into a baked cake (BanhNuong), carried
//     there by a flying icon.
//   ThungTao (barrel) and CoconutTree: after 0.4 s show their one token (Apple, Coconut) above
//     themselves and collect it: 500 points and a content-about-to-be-destroyed announcement,
//     which collection goals count. The barrel plays "anlan1" once, then "idle" looping.
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/IBlock.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"

class Spawner : public IBlock, public INeedToBeSetup {
 public:
  void Initialize() override;
  void OnKill() override;
  bool CanItContainChip() override { return false; }
  void OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) override {}
  void OnSetup(Slot* /*slot*/) override {}
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}

  // Whether a hit context fires the spawner.
  bool Fires(const HitContext* context) const;
  void OnContentDestroyed(HitContext* context);
  virtual engine::Routine SpawnItem() = 0;
  // Called when the spawner fires, before its spawn starts.
  virtual void OnFire() {}
};

class LoNuong : public Spawner {
 public:
  // Seconds the flying icon is expected to take.
  static constexpr float kFlightTime = 1.f;

  // The flying-icon effect (a CollectionEffect template).
  std::string collectionEffect;
  float wait = 0.4f;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{engine::Field("collectionEffect", &LoNuong::collectionEffect)});
  }

  engine::Routine SpawnItem() override;
};

// A spawner that shows and collects one token of class T that it owns.
template <class T>
class TokenSpawner : public Spawner {
 public:
  engine::Ref<T> token;
  float wait = 0.4f;

  engine::Routine SpawnItem() override;
};

class Apple;
class Coconut;

class ThungTao : public TokenSpawner<Apple> {
 public:
  enum class State : int { anhet = 0, anhet2 = 1, anlan1 = 2, idle = 3, thongbao = 4 };

  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<std::string> anims;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("skeleton", &ThungTao::skeleton)});
  }

  void Start() override;
  void OnFire() override;
  // Clears the skeleton's tracks, waits for the end of the frame, then plays `anim` on track 0
  // (and the clip of that name on the animator).
  engine::Routine SetAnim(std::string anim, bool isLoop);
  void OnComplete(engine::TrackEntry& entry);
  // The animation of a state by its index in the skeleton's list ("" when there is none).
  std::string Anim(State state) const;
};

class CoconutTree : public TokenSpawner<Coconut> {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
};

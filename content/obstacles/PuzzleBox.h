#pragma once
// The puzzle box: a chip of up to three layers struck by matches next to it. Its look is a
// skeletal animation with two states, the closed box and the box about to open (shown from
// layer 1 on); PuzzleBoxAnim plays them. A box made during play has no layer to read and breaks
// at its first hit, like a stump made during play.
#include <string>
#include <vector>

#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"
#include "engine/anim/SkeletonAnimation.h"

class PuzzleBoxAnim : public engine::Component {
 public:
  enum class State : int { box_1 = 0, box_2 = 1 };

  // The animation of each state, by state; `looks` the picture of each state (our skeletons draw
  // no rig), shown while that state plays.
  std::vector<std::string> anims;
  std::vector<engine::Ref<engine::GameObject>> looks;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  State state = State::box_1;
  bool IsInit = false;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("anims", &PuzzleBoxAnim::anims), Field("looks", &PuzzleBoxAnim::looks)};
  }

  void Start() override;
  void SetState(State value, bool loop);
};

class PuzzleBox : public LayeredContent<IChip>, public IDesignChecked {
 public:
  static constexpr int kLayers = 3;
  static auto Fields() { return ISlotContent::Fields(); }

  int GetLayerCount() override { return kLayers; }
  void OnChangeLayer(int layer) override;
  engine::Routine Destroying() override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override {
    place.LayerIn(1, kLayers, notes);
  }

 private:
  PuzzleBoxAnim* Anim() const;
};

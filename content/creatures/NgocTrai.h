#pragma once
// The oyster: a chip that opens and closes. A match next to a closed oyster (or any hit) opens
// it; a match next to an open one (or any hit) destroys it. An open oyster closes again in the
// reaction of the second move after it opened, so it takes two strikes in quick succession.
//
// Its skeleton data holds five clips, picked by their place: 0 destroyed, 1 closing ("dong"),
// 2 resting closed, 3 resting open, 4 opening ("mo"). Our skeletons draw no rig, so `closedLook`
// and `openLook` show the state.
#include <vector>

#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentReaction.h"
#include "engine/anim/SkeletonAnimation.h"

class NgocTrai : public BoardContent<IChip> {
 public:
  enum class State : int { CLOSE = 0, OPEN = 1, DESTROY = 2 };
  static constexpr int kClips = 5;
  enum Clip : int { kDestroyed = 0, kClosing = 1, kRestClosed = 2, kRestOpen = 3, kOpening = 4 };

  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::Ref<engine::GameObject> closedLook;
  engine::Ref<engine::GameObject> openLook;
  std::vector<const engine::SkeletonAnimationData*> anims;
  int openTime = 2;
  bool isDong = false;  // the last clip started is the closing one
  bool isMo = false;    // the last clip started is the opening one

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{Field("skeleton", &NgocTrai::skeleton), Field("closedLook", &NgocTrai::closedLook),
                                     Field("openLook", &NgocTrai::openLook)});
  }

  State state() const { return _state; }
  void state(State value);

  void Start() override;
  int Hit(HitContextPtr context) override;
  void OnHitSolution(HitContext* context) override;
  engine::Routine Destroying() override;
  // One move of the open time: an open oyster closes when it was its last.
  void React();

 private:
  State _state = State::CLOSE;
  // Starts a clip of the list by its place on track 0; none when the skeleton lacks it.
  void SetAnim(int clip, bool loop);
  void OnComplete(engine::TrackEntry& entry);
};

class NgocTraiReaction : public ContentReaction<NgocTrai> {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;
};

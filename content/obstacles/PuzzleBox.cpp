/*
 * Plays the puzzle box's sounds and switches its animation to the second state when one layer is
 * left.
 */
#include "content/obstacles/PuzzleBox.h"

#include "kit/audio/AudioAssistant.h"

void PuzzleBoxAnim::Start() {
  skeleton = GetComponent<engine::SkeletonAnimation>();
  IsInit = true;
}

void PuzzleBoxAnim::SetState(State value, bool loop) {
  state = value;
  // The state's number indexes both lists: box_2 is 1, so it shows looks[1] and plays anims[1]. A
  // list too short for it shows or plays nothing.
  const size_t index = size_t(value);
  for (size_t i = 0; i < looks.size(); ++i)
    if (engine::GameObject* look = looks[i].get()) look->SetActive(i == index);
  // SetState may be called before Start has filled `skeleton`.
  if (!skeleton) skeleton = GetComponent<engine::SkeletonAnimation>();
  if (engine::SkeletonAnimation* player = skeleton.get(); player && index < anims.size())
    player->SetAnimation(0, anims[index], loop);
}

PuzzleBoxAnim* PuzzleBox::Anim() const { return GetComponentInChildren<PuzzleBoxAnim>(true); }

void PuzzleBox::OnChangeLayer(int layer) {
  AudioAssistant::Shot("Tazlet_BreakStump");
  if (layer == 1)
    if (PuzzleBoxAnim* anim = Anim()) anim->SetState(PuzzleBoxAnim::State::box_2, true);
}

engine::Routine PuzzleBox::Destroying() {
  AddPoints(kDestroyReward);
  AudioAssistant::Shot("Tazlet_BreakStump");
  co_await engine::NextFrame();
}

/*
 * Keeps the button locked and its label hidden until AwakeAnim has played the intro. The listeners
 * added in Start do the rest: the "level" event shows the label, and the intro's completion runs
 * the stored callback and unlocks the button. Without a skeleton AwakeAnim does all of this at
 * once.
 */
#include "flow/scenes/menu/ButtonPlay.h"

#include <utility>

#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"

void ButtonPlay::Start() {
  if (txtLevel.IsPresent()) txtLevel->SetActive(false);
  if (button.IsPresent()) button->interactable = false;
  if (!skeletonBtnStart.IsPresent()) return;
  if (!skeletonBtnStart->valid()) skeletonBtnStart->Initialize(false);
  skeletonBtnStart->event.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEventData& e) {
    if (e.name == "level" && txtLevel.IsPresent()) txtLevel->SetActive(true);
  });
  skeletonBtnStart->complete.Add(this, [this](engine::TrackEntry& entry) {
    // Click and idle animations complete on the same skeleton; only the intro may unlock the
    // button.
    if (entry.name() != animStart) return;
    // Once per intro asked for.
    if (auto done = std::exchange(awakeCallback, {})) done();
    if (button.IsPresent()) button->interactable = true;
  });
}

std::string ButtonPlay::SkinFor(int streakLevel) const {
  const int i = streakLevel + 1;
  // Streak -1 reads entry 0 and streak 2 entry 3. Outside the list the name is empty, and
  // AwakeAnim leaves the skin as it is.
  return i >= 0 && size_t(i) < skinBtnPlay.size() ? skinBtnPlay[size_t(i)] : std::string();
}

void ButtonPlay::AwakeAnim(std::function<void()> callback) {
  awakeCallback = std::move(callback);
  if (!skeletonBtnStart.IsPresent()) {
    if (button.IsPresent()) button->interactable = true;
    if (txtLevel.IsPresent()) txtLevel->SetActive(true);
    // The callback is moved out before it runs, so one that calls AwakeAnim again stores a new
    // callback without losing it.
    if (auto done = std::exchange(awakeCallback, {})) done();
    return;
  }
  const int level = ProfileManager::hotStreakProfile ? ProfileManager::hotStreakProfile->GetLevel() : -1;
  if (const std::string skin = SkinFor(level); !skin.empty()) skeletonBtnStart->SetSkin(skin);
  skeletonBtnStart->SetAnimation(0, animStart, false);
  // Idle is queued behind the intro on the same track, so it loops once the intro is done.
  skeletonBtnStart->AddAnimation(0, animIdle, true, 0);
}

void ButtonPlay::OnClick() {
  if (!skeletonBtnStart.IsPresent()) return;
  skeletonBtnStart->SetAnimation(0, animClick, false);
  skeletonBtnStart->AddAnimation(0, animIdle, true, 0);
}

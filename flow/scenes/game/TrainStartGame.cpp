/*
 * Plays the start vehicle and tells others through the static isShow when it is over. Run picks
 * skeleton and picture by player level and starts RunRoutine, which picks skin and animation by
 * win streak. Two paths lead to End: the skeleton's complete event, or the routine's own timer.
 */
#include "flow/scenes/game/TrainStartGame.h"

#include "engine/Log.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"

std::string TrainStartGame::AssetFor(int level) const {
  if (level <= 20) return khicauAsset;
  if (level <= 50) return otoAsset;
  if (level <= 140) return xekeoAsset;
  return khicauAsset;
}

void TrainStartGame::Awake() {
  isShow = false;
  gameObject()->SetActive(false);
}

void TrainStartGame::Run() {
  const CurrentUser* user = CurrentUser::main();
  asset = AssetFor(user ? user->level() : 1);
  if (engine::SkeletonAnimation* s = skeletonAnimation.get()) {
    s->skeletonDataAsset = asset;
    s->Initialize(true);
    // Run can be called again on the same skeleton; dropping the former listener keeps one
    // completion from calling OnComplete twice.
    if (completeListener_) s->complete.Remove(completeListener_);
    completeListener_ = s->complete.Add(this, [this](engine::TrackEntry& e) { OnComplete(e); });
  }
  if (engine::Image* picture = ren.get())
    picture->sprite = asset == otoAsset ? otoSprite : asset == xekeoAsset ? xekeoSprite : khicauSprite;
  // Scale zero keeps the vehicle out of sight while active, until RunRoutine has set skin and
  // animation and waited 0.15 s.
  transform()->localScale = {0, 0, 0};
  gameObject()->SetActive(true);
  isShow = true;
  StartCoroutine(RunRoutine(), "TrainStart");
}

engine::Routine TrainStartGame::RunRoutine() {
  // Numbers this run, so a timer left from an earlier one cannot end a later one.
  const int run = ++runs_;
  const int streak = ProfileManager::hotStreakProfile ? ProfileManager::hotStreakProfile->GetLevel() : -1;
  const int index = SkinIndexFor(streak);
  // Streak -1 gives index 0 and streak 2 gives index 3. An index past the list gives an empty
  // name, and the skeleton keeps its skin.
  skin = index >= 0 && index < int(skins.size()) ? skins[size_t(index)] : "";
  animation = AnimationFor(streak);
  engine::SkeletonAnimation* s = skeletonAnimation.get();
  float length = 0;
  if (s) {
    if (!skin.empty()) s->SetSkin(skin);
    s->SetSlotsToSetupPose();
  }
  if (engine::GameObject* black = objBlack.get()) black->SetActive(true);
  engine::TrackEntryPtr entry = s ? s->SetAnimation(0, animation, false) : nullptr;
  if (entry) length = entry->duration();
  if (engine::Image* picture = ren.get()) picture->SetEnabled(true);
  co_await engine::Seconds(0.15);
  transform()->localScale = {1, 1, 1};
  if (!entry) {
    engine::Log::Warn("TrainStartGame: no start animation \"{}\" in {}; the level starts", animation, asset);
    End();
    co_return;
  }
  // The 0.15 s already waited is taken off: a 2 s animation with timeOut 2 waits 1.85 + 2 s more,
  // 4 s in all.
  co_await engine::Seconds(std::max(0.0, double(length) - 0.15) + timeOut);
  if (isShow && run == runs_) {
    engine::Log::Warn("TrainStartGame: the start animation \"{}\" did not end as \"{}\" or \"{}\"; the level starts",
                      animation, "start-cup", "start-cup3");
    End();
  }
}

void TrainStartGame::OnComplete(engine::TrackEntry& entry) {
  const std::string name = entry.ToString();
  if (name == "start-cup" || name == "start-cup3") End();
}

// Clearing isShow is also what makes the timer in RunRoutine pass without a second End.
void TrainStartGame::End() {
  isShow = false;
  if (engine::Image* picture = ren.get()) picture->SetEnabled(false);
  if (engine::GameObject* black = objBlack.get()) black->SetActive(false);
  gameObject()->SetActive(false);
}

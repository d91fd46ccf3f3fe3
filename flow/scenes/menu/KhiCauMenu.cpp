/*
 * Chooses the vehicle once in Awake and then switches its animations. PlayAnim goes through a
 * coroutine that waits for isInit, so a request made before Awake is kept until the skeleton is
 * loaded. isRun marks a one-time clip in progress; its completion brings the idle loop back.
 */
#include "flow/scenes/menu/KhiCauMenu.h"

#include "kit/profile/CurrentUser.h"

std::string KhiCauMenu::AssetFor(int level) const {
  // Both bounds are inclusive: level 20 still gets the first asset, 21 the second, 50 the second,
  // 51 the third.
  if (level <= 20) return khicauAsset;
  if (level <= 50) return otoAsset;
  if (level <= 140) return xekeoAsset;
  return khicauAsset;
}

void KhiCauMenu::Awake() {
  const CurrentUser* user = CurrentUser::main();
  const std::string asset = AssetFor(user ? user->level() : 1);
  if (imgVehicle.IsPresent())
    imgVehicle->sprite = asset == otoAsset ? otoSprite : asset == xekeoAsset ? xekeoSprite : khicauSprite;
  if (!skeletonAnimation.IsPresent()) return;
  skeletonAnimation->skeletonDataAsset = asset;
  skeletonAnimation->Initialize(true);
  skeletonAnimation->complete.Add(this, [this](engine::TrackEntry&) {
    // The looping idle completes too; without this test each loop would restart it.
    if (!isRun) return;
    isRun = false;
    skeletonAnimation->SetAnimation(0, animNoCup, true);
  });
  isInit = true;
}

void KhiCauMenu::Start() {
  // A one-time clip already started must not be replaced by idle.
  if (!isRun && skeletonAnimation.IsPresent() && skeletonAnimation->valid())
    skeletonAnimation->SetAnimation(0, animNoCup, true);
}

void KhiCauMenu::PlayAnim(EAmim e) { StartCoroutine(PlayWhenReady(e), "KhiCau"); }

engine::Routine KhiCauMenu::PlayWhenReady(EAmim e) {
  while (!isInit) co_await engine::NextFrame();
  if (!skeletonAnimation.IsPresent()) co_return;
  switch (e) {
    case EAmim::Open:
      isRun = true;
      skeletonAnimation->SetAnimation(0, animOpen, false);
      break;
    case EAmim::ChangeGround:
      isRun = true;
      skeletonAnimation->SetAnimation(0, animChangeGround, false);
      break;
    case EAmim::Idle:
      skeletonAnimation->SetAnimation(0, animNoCup, true);
      break;
  }
}

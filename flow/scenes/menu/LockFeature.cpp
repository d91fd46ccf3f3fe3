/*
 * Works out the lock from the unlock table and the player's level, then sets the look in Awake.
 * UnlockRoutine and OnDisable share firsCountUp_, which tells whether this lock still holds its
 * place in the static firstOpenCount.
 */
#include "flow/scenes/menu/LockFeature.h"

#include "engine/PlayerPrefs.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"

void LockFeature::Evaluate() {
  // With no key the defaults stand: open, unlock level 1.
  if (KeyDataUnlockFeature.empty()) return;
  levelUnLock_ = DataLoader::LevelUnlock(KeyDataUnlockFeature);
  const CurrentUser* user = CurrentUser::main();
  // The unlock level itself is already open: with 12 in the table, level 11 is locked and 12 is
  // not.
  isLock_ = (user ? user->level() : 1) < levelUnLock_;
}

int LockFeature::LevelUnLock() {
  Evaluate();
  return levelUnLock_;
}

bool LockFeature::isLock() {
  Evaluate();
  return isLock_;
}

void LockFeature::Awake() {
  Evaluate();
  if (KeyDataUnlockFeature.empty()) return;
  if (!isDisActive) {
    if (image.IsPresent() && sprites.size() >= 2) image->sprite = sprites[isLock_ ? 0 : 1];
    return;
  }
  if (objTarget.IsPresent()) objTarget->SetActive(isLock_);
  else gameObject()->SetActive(!isLock_);
  if (!isLock_ && anim.IsPresent() && !engine::PlayerPrefs::HasKey(kFirstUnlockPrefix + KeyDataUnlockFeature))
    StartCoroutine(UnlockRoutine(), "Unlock");
}

engine::Routine LockFeature::UnlockRoutine() {
  // Counted before the wait for the scene, so other animations hold back during the menu's opening
  // as well as during the clip.
  ++firstOpenCount;
  firsCountUp_ = true;
  co_await engine::Until([] {
    GameManager* gm = GameManager::instance();
    BaseScene* scene = gm && GameManager::isInit ? gm->baseScene() : nullptr;
    return scene && scene->isInit;
  });
  // Stored before the clip plays, so leaving the menu midway does not bring it back next time.
  engine::PlayerPrefs::SetInt(kFirstUnlockPrefix + KeyDataUnlockFeature, 1);
  if (anim.IsPresent()) anim->Play("Unlock");
  AudioAssistant::Shot("Tazlet_UnlockFeature");
  while (anim.IsPresent() && anim->IsPlaying("Unlock")) co_await engine::NextFrame();
  // OnDisable may have given the count back already; the flag keeps it from dropping twice.
  if (firsCountUp_) {
    firsCountUp_ = false;
    --firstOpenCount;
  }
}

void LockFeature::OnDisable() {
  // Leaving the menu mid-clip gives the count back, once.
  if (!firsCountUp_) return;
  firsCountUp_ = false;
  --firstOpenCount;
}

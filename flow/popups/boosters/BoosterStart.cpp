/*
 * Draws one booster tile from the player's level and a count handed in by the caller. Each redraw
 * works out the lock anew and ends in one of three looks: locked, chosen or free. isSelected is
 * read here but set by the owner, which has to redraw after changing it.
 */
#include "flow/popups/boosters/BoosterStart.h"

#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "kit/profile/CurrentUser.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}
void Picture(const engine::Ref<engine::Image>& image, const std::vector<std::string>& sprites, size_t i) {
  if (engine::Image* img = image.get(); img && i < sprites.size()) img->sprite = sprites[i];
}
}  // namespace

int BoosterStart::UnlockLevel() const { return DataLoader::LevelUnlock(keyUnlock); }

// With an unlock level of 8, level 7 is locked and level 8 is open. isLock() answers from the last
// redraw, so it is false before the first one.
void BoosterStart::ShowUIStateBooster(int value) {
  const CurrentUser* user = CurrentUser::main();
  const int level = user ? user->level() : 1;
  isLock_ = level < UnlockLevel();
  if (isLock_) {
    Show(objLock, true);
    Show(objUnlock, false);
    if (txtLevelUnlock.IsPresent())
      if (GameManager* gm = GameManager::instance())
        txtLevelUnlock->text = gm->GetTextLocalization("Level", std::to_string(UnlockLevel()));
    if (skeleton.IsPresent()) skeleton->timeScale = 0;
    isSpinePlaying = false;
    return;
  }
  Show(objUnlock, true);
  Show(objLock, false);
  if (txtTotalBooster.IsPresent()) txtTotalBooster->text = std::to_string(value);
  Picture(imgValue, spriteValue, value <= 0 ? 1 : 0);
  if (skeleton.IsPresent()) skeleton->timeScale = 1;
  if (isSelected) {
    if (skeleton.IsPresent()) skeleton->SetAnimation(0, "2", true);
    Show(objTick, true);
    Show(objCong, false);
    Show(objValue, false);
    Picture(imgSelected, spriteSelected, 1);
    Picture(imgValue, spriteValue, 1);
    isSpinePlaying = true;
    return;
  }
  Picture(imgSelected, spriteSelected, 0);
  // Animation "2" is set again without looping only if the tile was playing it, so redrawing a
  // tile that was not chosen does not restart it.
  if (isSpinePlaying) {
    if (skeleton.IsPresent()) skeleton->SetAnimation(0, "2", false);
    isSpinePlaying = false;
  }
  Show(objTick, false);
  Show(objCong, value <= 0);
  Show(objValue, value > 0);
}

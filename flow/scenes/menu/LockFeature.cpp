#include "flow/scenes/menu/LockFeature.h"

#include "flow/data/DataLoader.h"
#include "kit/profile/CurrentUser.h"

int LockFeature::LevelUnLock() const { return DataLoader::LevelUnlock(feature); }

bool LockFeature::isLock() const {
  const CurrentUser* user = CurrentUser::main();
  return (user ? user->level() : 1) < LevelUnLock();
}

void LockFeature::Start() {
  if (objLock.IsPresent()) objLock->SetActive(isLock());
}

/*
 * CheckMap raises the stored map index but never lowers it, flagging NextMap with each rise.
 */
#include "kit/profile/MapProfile.h"

#include "kit/profile/CurrentUser.h"

void MapProfile::CheckMap() {
  const CurrentUser* user = CurrentUser::main();
  const int target = user && user->level() == 51 ? 1 : 0;
  if (Map() < target) {
    SetMap(target);
    SetNextMap(true);
  }
}

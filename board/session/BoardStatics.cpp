/*
 * Resets the board's static state in one call, beginning with the current session, so that callers
 * need not know each owner.
 */
#include "board/session/BoardStatics.h"

#include "board/contents/ISlotContent.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "kit/content/ILiveContent.h"
#include "kit/content/Project.h"

void BoardStatics::Clear() {
  SessionInfo::current.reset();
  Slot::all.clear();
  Slot::allActive.clear();
  ISlotContent::gravityLockers.clear();
  ILiveContent::ClearList();
  Project::ClearDelegates();
  SlotGenerator::isUseSmartGenerator = false;
}

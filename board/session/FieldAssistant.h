#pragma once
// Turns the session's design copy into live board objects: one slot per designed slot, the
// contents of every slot from named templates, the big objects, the set-up pass that hands every
// content its level record, and the level extensions. The build is one routine that spreads its
// work over frames (about 0.05 s of work per frame). The same assistant places single contents
// during play and removes the whole field when a level ends.
#include <optional>
#include <string>

#include "board/contents/ItemColor.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "kit/content/AssistantBase.h"
#include "kit/content/Content.h"
#include "kit/values/int2.h"

class Slot;
class ISlotContent;

class FieldAssistant : public AssistantBase<FieldAssistant> {
 public:
  static constexpr const char* kNoSlotTemplate = "The slot template is missing";

  // Parent of everything the field consists of; the session's goals sit under it too.
  engine::Ref<engine::Transform> sceneFolder;
  // Why the last build failed (none when it built). A failed build leaves no field behind.
  std::optional<std::string> buildError;

  // Builds the field of SessionInfo::current's design.
  engine::Routine CreateField();
  // Removes the whole field: plain chips go back to their pool, every live object is killed.
  void RemoveField();

  // Makes one content from a template and puts it into a slot (at the position of a chip already
  // there, else at the slot plus the offset). Coloured content is painted with `color` (Unknown
  // lets it choose).
  ISlotContent* CreateNewContent(ISlotContent* reference, Slot* slot, engine::Vector3 positionOffset, ItemColor color);
  // Places a content during play, replacing the slot's chip (for a chip) or block (for a block);
  // without a slot a suitable active slot is drawn at random. None when no slot qualifies.
  ISlotContent* Add(ISlotContent* reference, Slot* slot, ItemColor color, bool isHit);
  ISlotContent* Add(ISlotContent* reference, int2 slotCoord, ItemColor color, bool isHit);
  // The same with the registered template of the content type.
  template <class T>
  ISlotContent* Add(Slot* slot, ItemColor color, bool isHit) {
    return Add(Content::GetTemplate<T>(std::function<bool(T*)>{}), slot, color, isHit);
  }
  template <class T>
  ISlotContent* Add(int2 slotCoord, ItemColor color, bool isHit) {
    return Add(Content::GetTemplate<T>(std::function<bool(T*)>{}), slotCoord, color, isHit);
  }
};

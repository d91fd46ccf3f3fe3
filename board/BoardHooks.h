#pragma once
// Where the board model reaches things above it: the board effects (their painting and playing
// belong to the effects of the rule layer), the pools' parking of pooled board pieces, the
// touch box of a slot, and the list of items achieved in a level that the game scene reads.
// Each hook is set by the layer that provides the thing; an empty hook does nothing.
#include <functional>
#include <vector>

#include "board/contents/ItemColor.h"
#include "engine/GameObject.h"
#include "kit/values/ItemID.h"

class ILiveContent;
class ISlotContent;

// Parks a plain chip, a line bomb or an area bomb in its pool of the scene's pool manager; false
// for any other content and when the scene has no pools.
bool ParkInPools(ISlotContent* content);

struct BoardHooks {
  // The items achieved in the running level: the game scene empties it when a level run starts
  // and hands it to the daily quests at the end.
  static inline std::vector<ItemID> achievedItemList;

  // Tints a board effect in a colour, and starts it.
  static inline std::function<void(ILiveContent* effect, ItemColor color)> repaintEffect;
  static inline std::function<void(ILiveContent* effect)> playEffect;

  // Parks a pooled kind of content in its pool; false when it is not a pooled kind. By default
  // the scene's pools (ParkInPools).
  static inline std::function<bool(ISlotContent* content)> parkInPool = ParkInPools;

  // Sizes an object's 2D touch box to a square of the given side.
  static inline std::function<void(engine::GameObject* object, float side)> setTouchBox;
};

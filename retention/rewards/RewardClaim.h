#pragma once
// A reward of a retention feature (a chest, the daily gift, a spin prize) paid so that closing the
// game at any moment neither loses it nor pays it twice: the items and the feature's own mark of
// the payment (stars taken from the chest, a chest marked claimed) reach the store in one commit,
// and only then does the reward-claim popup show what was paid (its doubling by video credits the
// entries once more, at once).
//
// Lives go to the inbox's ciphered counter of the feature ("dailygiftlives" or "starchestlives"),
// never to the life count; every other item through the game manager.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "flow/data/ItemData.h"

class BaseScene;
class Popup;

class RewardClaim {
 public:
  enum class LivesTo { DailyGift, Chest };

  ItemData items;
  std::string location;  // analytics location after the scene's name ("StarChest")
  std::string action;    // analytics action ("PopupStarChest")
  LivesTo livesTo = LivesTo::DailyGift;

  // Credits every entry and runs `mark` in the same commit; false (nothing marked, a log line)
  // when an entry was refused.
  bool Credit(const std::function<void()>& mark) const;
  // Shows the paid reward in the reward-claim popup of `scene`, the doubling offered;
  // `origins` are where the fly-ins start, `onClosed` runs when that popup closes (at once when
  // it cannot open).
  bool Show(BaseScene* scene, std::vector<engine::Vector3> origins, std::function<void()> onClosed) const;
  // Items with a zero amount are left out of the list shown; their entries are still credited.
  static int LivesWaiting(LivesTo to);
};

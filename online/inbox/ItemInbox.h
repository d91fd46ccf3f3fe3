#pragma once
// One item of the inbox: its kind, the stored entry behind it (`ID`), the texts of its row, its
// tick, what claiming it grants and whether its claim runs. Claim grants the reward through the
// game manager and removes the stored entry, so that the item does not come back; it answers
// through the callback, at once or after the backend's reply.
#include <functional>
#include <string>

#include "flow/data/ItemData.h"

namespace Morvi::Inbox {

enum class ETypeItemInbox { Life = 0, VipReward = 1, TournamentReward = 2, DailyGift = 3, StarChest = 4, GiftCode = 5 };
inline constexpr int kItemKinds = 6;

class ItemInbox {
 public:
  using ClaimCallback = std::function<void(bool ok, const std::string& message)>;
  // The answers' messages (localisation keys).
  static constexpr const char* kLivesFull = "Message/Your_Lives_Are_Full";
  static constexpr const char* kClaimFailed = "Message/Claim_Failed";

  ETypeItemInbox typeItem = ETypeItemInbox::Life;
  std::string ID;
  std::string Title;
  std::string Description;
  bool isTick = true;
  ItemData reward;
  bool isWaitToRemove = false;

  void Claim(ClaimCallback callback);
};

}  // namespace Morvi::Inbox

/*
 * Builds the in-memory list of rewards from their stored sources and tells listeners when it
 * changes. Each rebuild reads one source, makes fresh items and passes them to Replace, which
 * swaps out that kind alone. Rebuilds that are routines first wait for the language tables,
 * because an item's texts are fixed when it is made; RunOnHost starts them on the game manager.
 * Writers change the store first and rebuild afterwards, so the list follows the store. Boot calls
 * Install, which does not yet make the manager; its constructor runs at the first Instance call.
 */
#include "online/inbox/InboxManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/InboxProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/TrueTime.h"
#include "kit/time/VipTimeSchedule.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/PlayfabManager.h"
#include "online/services/backend/UserData.h"

using Morvi::Inbox::ETypeItemInbox;
using Morvi::Inbox::ItemInbox;

namespace {

// The holder is a function-local static, so it exists before its first use. Reset empties it and
// the next Instance call builds a new manager, running the constructor's daily check again.
std::unique_ptr<InboxManager>& Held() {
  static std::unique_ptr<InboxManager> held;
  return held;
}

// Without a game manager the key itself is shown as the text.
std::string Text(const std::string& key) {
  GameManager* gm = GameManager::instance();
  return gm ? gm->GetTextLocalization(key) : key;
}

// Prefers the known true time; otherwise the device's UTC time is shifted by the local offset, so
// both branches give a local date for the daily key.
DateTime LocalNow() {
  if (TrueTime::IsKnown()) return TrueTime::NowLocal();
  const DateTime utc = TrueTime::DeviceUtcNow();
  return utc + DateTime::LocalOffset(utc);
}

ItemData OneLife() {
  ItemData d;
  d.Add(ItemID::life, 1);
  return d;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Keeps empty entries and returns at least one: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty entry. Callers have to drop the blanks themselves.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// The whole text as a decimal integer, nothing else.
std::optional<int> WholeNumber(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  size_t used = 0;
  try {
    // `used` tells how far the number reached: "12x" stops at 2 of 3 characters and is refused.
    // The range test is needed where long is wider than int; text that is no number, or is too
    // large for long, throws and ends as nullopt.
    const long v = std::stol(t, &used, 10);
    if (used != t.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return int(v);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

InboxManager& InboxManager::Instance() {
  if (!Held()) Held().reset(new InboxManager());
  return *Held();
}

void InboxManager::Reset() { Held().reset(); }

namespace {
// The seam's face until the manager is first asked: the store may not be open at boot.
class InboxServiceEntry : public InboxService {
 public:
  void LivesAdded(InboxLifeSource source) override { InboxManager::Instance().LivesAdded(source); }
  void VipRewardsAdded() override { InboxManager::Instance().VipRewardsAdded(); }
  void OnResetDaily() override { InboxManager::Instance().OnResetDaily(); }
  int TotalMessageInbox() override { return InboxManager::Instance().TotalMessageInbox(); }
  int AddChangedListener(std::function<void()> listener) override {
    return InboxManager::Instance().AddChangedListener(std::move(listener));
  }
  void RemoveChangedListener(int id) override {
    // Looks at the holder instead of calling Instance, so removing a listener does not create a
    // manager, with its daily check and rebuild, just to find nothing to remove.
    if (Held()) Held()->RemoveChangedListener(id);
  }
};
}  // namespace

void InboxManager::Install() {
  static InboxServiceEntry entry;
  InboxService::Use(&entry);
  // Install may run again: the flag keeps a second listener from being added, which would rebuild
  // the friends' lives twice for each load. The lambda asks for Instance when it fires, so after a
  // Reset it reaches the new manager.
  static bool listening = false;
  if (listening) return;
  listening = true;
  PlayfabManager::OnMyDataLoaded.Add([] { RunOnHost(Instance().AddLifeSenderToInbox()); });
}

InboxManager::InboxManager() {
  // Once a day (by the whole calendar date) the membership's day joins the list of daily rewards.
  if (InboxProfile* inbox = ProfileManager::inboxProfile.get()) {
    const DateTime today = LocalNow();
    const int key = DateKey(today.Year(), today.Month(), today.Day());
    // The date is stored before the membership is looked at, so this block passes once for a date
    // even when there is no membership to pay. Without the inbox profile the day is skipped, but
    // the rebuild below still starts.
    if (inbox->SaveToday.Data() != key) {
      inbox->SaveToday.setValue(key);
      CurrentUser* user = CurrentUser::main();
      if (user && user->vipTimeSchedule && user->vipTimeSchedule->IsAvailable() && ProfileManager::userProfile)
        ProfileManager::userProfile->AddVipRewardDaily(std::to_string(user->vipTimeSchedule->DayCounter()));
    }
  }
  RunOnHost(UpdateDailyGiftLifeToInbox());
}

void InboxManager::RunOnHost(engine::Routine routine) {
  if (GameManager* gm = GameManager::instance()) {
    gm->StartCoroutine(std::move(routine));
    return;
  }
  engine::Log::Warn("the inbox's rebuild has no game manager to run on");
}

void InboxManager::Replace(ETypeItemInbox kind, std::vector<ItemPtr> items) {
  // Empty pointers go out with the old items of the kind. The new ones are appended, so the order
  // of kinds in the list follows the latest rebuilds, not the enum. Listeners are told last, when
  // the list is complete, and also when nothing differs.
  std::erase_if(ListItemInbox, [kind](const ItemPtr& i) { return !i || i->typeItem == kind; });
  for (auto& i : items) ListItemInbox.push_back(std::move(i));
  OnListItemChanged.Invoke();
}

// Not a plain getter: every call also reports to the analytics. Items from the counters carry the
// ID "life" and are counted for that; a friend's life has its stored entry as ID and normally adds
// to the total alone.
int InboxManager::TotalMessageInbox() {
  int lives = 0;
  for (const auto& i : ListItemInbox)
    if (i && i->ID == "life") ++lives;
  FirebaseAnalyticsManager::instance().Props_unusedLife(lives);
  return int(ListItemInbox.size());
}

engine::Routine InboxManager::AddLifeSenderToInbox() {
  while (!DataLoader::isLangReady) co_await engine::NextFrame();
  PlayfabManager* playfab = PlayfabManager::Instance();
  const std::string text = playfab && playfab->_UserData ? playfab->_UserData->LifeFromFriends : std::string();
  // An empty text ends the routine before Replace, so items of this kind that are already listed
  // stay.
  if (text.empty()) co_return;
  std::vector<ItemPtr> items;
  for (const std::string& entry : SplitCommas(text)) {
    if (Trim(entry).empty()) continue;
    auto item = std::make_shared<ItemInbox>();
    item->typeItem = ETypeItemInbox::Life;
    // Claim later passes this ID to the backend to name the sender, so the entry is kept exactly
    // as stored; trimming serves only to detect blank entries.
    item->ID = entry;
    item->Title = Text("Title");
    item->Description = Text("GaveYouALife");
    item->reward = OneLife();
    items.push_back(item);
  }
  Replace(ETypeItemInbox::Life, std::move(items));
}

engine::Routine InboxManager::AddVipRewardToInbox() {
  UserProfile* profile = ProfileManager::userProfile.get();
  if (!profile || profile->ArrayVipDailyToInbox().empty()) co_return;
  while (!DataLoader::isLangReady) co_await engine::NextFrame();
  // The wait above can last many frames, so the profile is fetched again and not used through the
  // earlier pointer.
  profile = ProfileManager::userProfile.get();
  if (!profile) co_return;
  std::vector<ItemPtr> items;
  std::vector<int> listed;
  const auto& table = DataLoader::VipData.DayReward;
  for (const std::string& entry : SplitCommas(profile->ArrayVipDailyToInbox())) {
    const std::optional<int> day = WholeNumber(entry);
    // The day is a zero-based index into the reward table. With a table of 7 rewards, the list
    // "2,2,9,x" gives one item, for day 2: the repeat, the day past the end and the text without a
    // number are passed over.
    if (!day || *day < 0 || size_t(*day) >= table.size()) continue;
    // A day listed twice is one reward.
    if (std::find(listed.begin(), listed.end(), *day) != listed.end()) continue;
    listed.push_back(*day);
    auto item = std::make_shared<ItemInbox>();
    item->typeItem = ETypeItemInbox::VipReward;
    item->ID = std::to_string(*day);
    item->Title = Text("Feature/VipMember");
    item->Description = Text("Message/Desc_Vip_Reward_Daily");
    item->reward = table[size_t(*day)];
    items.push_back(item);
  }
  Replace(ETypeItemInbox::VipReward, std::move(items));
}

std::vector<TournamentPrize> InboxManager::LocalTournamentPrizes() const {
  std::vector<TournamentPrize> out;
  InboxProfile* inbox = ProfileManager::inboxProfile.get();
  if (!inbox || inbox->TournamentRewards.Data().empty()) return out;
  // Two levels of failure: a prize without a readable reward or an integer id is logged and
  // skipped, while an exception ends the reading. Prizes collected before the exception are still
  // returned.
  try {
    const auto doc = nlohmann::ordered_json::parse(inbox->TournamentRewards.Data());
    if (!doc.contains("rewards") || !doc["rewards"].is_array()) return out;
    for (const auto& r : doc["rewards"]) {
      std::string error;
      auto data = r.contains("itemData") ? ItemData::FromJson(r["itemData"], error) : std::nullopt;
      if (!data || !r.contains("id") || !r["id"].is_number_integer()) {
        engine::Log::Error("a tournament prize of the device copy is unreadable: {}", error);
        continue;
      }
      out.push_back({r["id"].get<int>(), r.value("tournamentName", std::string()), *data});
    }
  } catch (const std::exception& e) {
    engine::Log::Error("the device copy of the tournament prizes is unreadable: {}", e.what());
  }
  return out;
}

void InboxManager::SaveTournamentPrizes(const std::vector<TournamentPrize>& prizes) {
  InboxProfile* inbox = ProfileManager::inboxProfile.get();
  if (!inbox) {
    engine::Log::Error("the tournament prizes could not be kept: the profile store is not open");
    return;
  }
  // Writes the shape LocalTournamentPrizes reads: an object with the array "rewards", each entry
  // holding "id", "tournamentName" and "itemData". No prizes are stored as an empty text, which
  // the reader takes as an empty list.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& p : prizes)
    list.push_back({{"id", p.id},
                    {"tournamentName", p.tournamentName},
                    {"itemData", {{"IDItems", p.itemData.IDItems}, {"ValueItems", p.itemData.ValueItems}}}});
  inbox->TournamentRewards.setValue(prizes.empty() ? std::string() : nlohmann::ordered_json{{"rewards", list}}.dump());
  RunOnHost(AddTournamentReward());
}

void InboxManager::RemoveTournamentPrizeById(int id) {
  std::vector<TournamentPrize> prizes = LocalTournamentPrizes();
  std::erase_if(prizes, [id](const TournamentPrize& p) { return p.id == id; });
  InboxProfile* inbox = ProfileManager::inboxProfile.get();
  if (!inbox) return;
  // The last prize needs its own path: AddTournamentReward returns early when no prize is stored,
  // so it would leave the claimed item in the list. Here the kind is emptied directly and at once.
  if (prizes.empty()) {
    inbox->TournamentRewards.setValue("");
    Replace(ETypeItemInbox::TournamentReward, {});
    return;
  }
  SaveTournamentPrizes(prizes);
}

engine::Routine InboxManager::AddTournamentReward() {
  const std::vector<TournamentPrize> prizes = LocalTournamentPrizes();
  if (prizes.empty()) co_return;
  while (!DataLoader::isLangReady) co_await engine::NextFrame();
  std::vector<ItemPtr> items;
  // The prizes are read a second time because the device copy may have changed during the wait;
  // the first read only decides whether waiting is worthwhile.
  for (const TournamentPrize& p : LocalTournamentPrizes()) {
    auto item = std::make_shared<ItemInbox>();
    item->typeItem = ETypeItemInbox::TournamentReward;
    item->ID = std::to_string(p.id);
    item->Title = Text("Tournament");
    item->Description = Text("Message/Desc_Tournament_Reward_Daily");
    item->reward = p.itemData;
    items.push_back(item);
  }
  Replace(ETypeItemInbox::TournamentReward, std::move(items));
}

std::vector<InboxManager::ItemPtr> InboxManager::CounterItems(ETypeItemInbox kind, InboxLifeSource source) const {
  InboxProfile* inbox = ProfileManager::inboxProfile.get();
  // A missing profile counts as zero lives. A counter of 3 gives three items worth one life each,
  // all with the ID "life"; they are interchangeable, and claiming any of them lowers the same
  // counter by one.
  const int count = inbox ? inbox->Lives(source) : 0;
  const char* title = kind == ETypeItemInbox::DailyGift   ? "Feature/DailyBonus"
                      : kind == ETypeItemInbox::StarChest ? "Feature/StarChest"
                                                          : "Feature/GiftCode";
  const char* description = kind == ETypeItemInbox::DailyGift ? "Item/Lives" : title;
  std::vector<ItemPtr> items;
  for (int i = 0; i < count; ++i) {
    auto item = std::make_shared<ItemInbox>();
    item->typeItem = kind;
    item->ID = "life";
    item->Title = Text(title);
    item->Description = Text(description);
    item->reward = OneLife();
    items.push_back(item);
  }
  return items;
}

engine::Routine InboxManager::UpdateDailyGiftLifeToInbox() {
  while (!DataLoader::isLangReady) co_await engine::NextFrame();
  // Lists the daily gifts anew every time, but the two kinds below only when none of their items
  // is present; rebuilding listed items would replace them and lose the ticks the player changed.
  Replace(ETypeItemInbox::DailyGift, CounterItems(ETypeItemInbox::DailyGift, InboxLifeSource::DailyGift));
  // Lives of the chests and the gift codes kept from an earlier run are listed too.
  if (std::none_of(ListItemInbox.begin(), ListItemInbox.end(),
                   [](const ItemPtr& i) { return i && i->typeItem == ETypeItemInbox::StarChest; }))
    UpdateStarChestLifeToInbox();
  if (std::none_of(ListItemInbox.begin(), ListItemInbox.end(),
                   [](const ItemPtr& i) { return i && i->typeItem == ETypeItemInbox::GiftCode; }))
    UpdateGiftCodeLifeToInbox();
}

void InboxManager::UpdateStarChestLifeToInbox() {
  Replace(ETypeItemInbox::StarChest, CounterItems(ETypeItemInbox::StarChest, InboxLifeSource::StarChest));
}

void InboxManager::UpdateGiftCodeLifeToInbox() {
  Replace(ETypeItemInbox::GiftCode, CounterItems(ETypeItemInbox::GiftCode, InboxLifeSource::GiftCode));
}

void InboxManager::AddGiftCodeLives(int count) {
  // The counter has to grow before the rebuild, which makes its items from the counter's new
  // value.
  if (InboxProfile* inbox = ProfileManager::inboxProfile.get()) inbox->AddLives(InboxLifeSource::GiftCode, count);
  UpdateGiftCodeLifeToInbox();
}

void InboxManager::LivesAdded(InboxLifeSource source) {
  // The daily gift's rebuild is a routine and needs the host; the other two run to their end
  // inside this call and do not wait for the language tables.
  switch (source) {
    case InboxLifeSource::DailyGift:
      RunOnHost(UpdateDailyGiftLifeToInbox());
      break;
    case InboxLifeSource::StarChest:
      UpdateStarChestLifeToInbox();
      break;
    case InboxLifeSource::GiftCode:
      UpdateGiftCodeLifeToInbox();
      break;
  }
}

void InboxManager::VipRewardsAdded() { RunOnHost(AddVipRewardToInbox()); }

/*
 * Keeps the player's counts, level results and timed tasks in memory and turns them into XML and
 * back. Check decides whether a grant may go through; Credit applies it through Item and SetItem
 * and stores the record with Save, taking a changed count back when the write throws. Deserialize
 * builds a complete record before its tasks reach the app clock. The two tasks are shared with
 * that clock and point back at their record, so the destructor clears those pointers. The player's
 * level is not stored; it is worked out from the level statistics.
 */
#include "kit/profile/CurrentUser.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Device.h"
#include "engine/Log.h"
#include "kit/codec/FormatException.h"
#include "kit/codec/NumberText.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/profile/UserPropertySink.h"
#include "kit/profile/UserUtils.h"
#include "kit/time/TrueTime.h"
#include "kit/ui/ItemCounter.h"
#include "kit/values/EnumText.h"
#include "kit/values/Wrap32.h"

namespace {

// A static inside a function is built on first use, so main() is usable however early it is
// called, and gives null until SetMain stores a record.
std::unique_ptr<CurrentUser>& MainSlot() {
  static std::unique_ptr<CurrentUser> main;
  return main;
}

// A missing attribute and one that is no integer both raise FormatException, so a damaged record
// stops the load instead of reading as zeros.
std::int32_t IntAttribute(pugi::xml_node node, const char* name) {
  const pugi::xml_attribute a = node.attribute(name);
  const auto v = a ? NumberText::ParseInt(a.value()) : std::nullopt;
  if (!v) throw FormatException(std::string("the attribute ") + name + " of <" + node.name() + "> is not an integer");
  return *v;
}

void SetUserProperty(const char* key, std::int32_t value) { UserPropertySink::Report(key, value); }

}  // namespace

// ---- User ----

int User::level() const {
  // Gaps do not matter: best scores of 500 on level 1, 0 on level 2 and 200 on level 3 give 4. A
  // statistic with attempts but no score does not count.
  int highest = 0;
  for (const auto& [number, statistic] : sessions)
    if (statistic.complete()) highest = std::max(highest, number);
  return highest + 1;
}

int User::GetScore(int level_number) const {
  const LevelStatistic* s = sessions.Find(level_number);
  return s ? s->bestScore : 0;
}

void User::SetScore(int level, int score) {
  // A level without a statistic is left alone; UpdateLevelStatistic is the method that adds one.
  if (LevelStatistic* s = sessions.Find(level)) s->bestScore = score;
}

// ---- CurrentUser ----

CurrentUser* CurrentUser::main() { return MainSlot().get(); }

// The previous record is destroyed here, so pointers taken from main() earlier must not be used
// afterwards. A null user empties the slot and schedules nothing.
void CurrentUser::SetMain(std::unique_ptr<CurrentUser> user) {
  MainSlot() = std::move(user);
  if (MainSlot()) MainSlot()->Initialize();
}

CurrentUser::CurrentUser()
    : vipTimeSchedule(std::make_shared<VipTimeSchedule>(this)),
      lifeSystem(std::make_shared<LifeSystemTask>(this)),
      hardwareID(engine::Device::DeviceUniqueIdentifier()) {}

CurrentUser::~CurrentUser() {
  // The clock may still hold the tasks until newer ones replace them; they no longer reach us.
  lifeSystem->user = nullptr;
  vipTimeSchedule->user = nullptr;
}

// Needed for a record made with the constructor, which leaves its tasks unscheduled.
void CurrentUser::Initialize() {
  TrueTime::Schedule(lifeSystem);
  TrueTime::Schedule(vipTimeSchedule);
}

// A read can change the inventory, so don't call this while iterating over it. The first-start
// count is copied in on the first read only; from then on the entry itself counts, even at 0.
std::int32_t CurrentUser::Item(ItemID id) {
  std::int32_t* entry = inventory.Find(id);
  const ProfileAssistant* assistant = ProfileAssistant::main();
  if (!entry && assistant) {
    for (const InitialItem& item : assistant->firstStartInventory)
      if (item.type == id) {
        entry = &inventory.Set(id, item.initialCount);
        break;
      }
  }
  // Applied after the lookup and on each read, so while testing a spent item is back at 10 the
  // next time it is read.
  if (assistant && assistant->IsTesting) entry = &inventory.Set(id, 10);
  return entry ? *entry : 0;
}

void CurrentUser::SetItem(ItemID id, std::int32_t value) {
  // Called for its side effect: it creates the first-start entry, without which the Find below
  // would miss an item that has not been read yet.
  Item(id);
  if (std::int32_t* entry = inventory.Find(id)) *entry = value;
}

GrantOutcome CurrentUser::Check(const Grant& grant) {
  // Only gains are refused on full lives; spending a life has to work then too.
  if (grant.item == ItemID::life && grant.amount > 0 && lifeSystem && lifeSystem->IsFull())
    return GrantOutcome::LivesFull;
  // Answered before the count test because this amount is minutes of time, not a number of items
  // held.
  if (grant.item == ItemID::UnlimitedLive)
    return TrueTime::IsKnown() && lifeSystem ? GrantOutcome::Credited : GrantOutcome::ClockUnknown;
  // The sum is made in 64 bits so a large spend cannot wrap around to a positive number. Holding
  // 3, a spend of 3 leaves 0 and passes, while a spend of 5 gives -2 and is refused.
  if (grant.amount < 0 && std::int64_t(Item(grant.item)) + grant.amount < 0) return GrantOutcome::NotEnough;
  return GrantOutcome::Credited;
}

GrantOutcome CurrentUser::Credit(const Grant& grant) {
  if (const GrantOutcome refused = Check(grant); refused != GrantOutcome::Credited) return refused;
  if (grant.item == ItemID::UnlimitedLive) {
    // Splits the minutes: 150 become 2 hours and 150 - 120 = 30 minutes.
    const int hours = grant.amount / 60;
    lifeSystem->SetUnlimitedLives(hours, grant.amount - 60 * hours);
    Save();
    return GrantOutcome::Credited;
  }
  const std::int32_t before = Item(grant.item);
  SetItem(grant.item, before + grant.amount);
  try {
    Save();
  } catch (const std::exception& e) {
    engine::Log::Error("Can not save item {}: {}", ToString(grant.item), e.what());
    // Puts the old count back in memory, so that the player neither keeps nor loses an item the
    // stored record knows nothing about.
    SetItem(grant.item, before);
    return GrantOutcome::NotSaved;
  }
  return GrantOutcome::Credited;
}

// The write comes first: if it throws, the counters are not refreshed and nothing is reported.
// Credit relies on that exception reaching it.
void CurrentUser::Save() {
  UserUtils::WriteProfileOnDevice(*this);
  ItemCounter::RefreshAll();
  SetUserProperty("Coin", Item(ItemID::coin));
  SetUserProperty("BombStartBooster", Item(ItemID::BombStartBooster));
  SetUserProperty("RocketStartBooster", Item(ItemID::RocketStartBooster));
  // The property name differs from the item here, as it does for RandFragBooster below; a search
  // by item name alone misses the reported key.
  SetUserProperty("FlowerStartBooster", Item(ItemID::LightningBombStartBooster));
  SetUserProperty("BreakCrossLineBooster", Item(ItemID::BreakCrossLineBooster));
  SetUserProperty("BreakNChips", Item(ItemID::BreakNChips));
  SetUserProperty("BreakSquareBooster", Item(ItemID::BreakSquareBooster));
  SetUserProperty("RandomPaintBooster", Item(ItemID::RandomPaintBooster));
  SetUserProperty("RandFragBooster", Item(ItemID::OpenRandomFragmentBooster));
}

// logic works on a copy, so it may touch sessions without invalidating its argument; what it
// writes to this same level there is replaced by the copy at the end.
void CurrentUser::UpdateLevelStatistic(int levelNumber, const std::function<void(LevelStatistic&)>& logic) {
  LevelStatistic statistic;
  if (const LevelStatistic* s = sessions.Find(levelNumber)) statistic = *s;
  else sessions.Set(levelNumber, statistic);
  if (logic) logic(statistic);
  sessions.Set(levelNumber, statistic);
}

bool CurrentUser::IsEmpty() {
  if (level() >= 2) return false;
  const ProfileAssistant* assistant = ProfileAssistant::main();
  // Reads the entries directly, since Item could add entries during the loop or set them to 10
  // while testing. An item with no first-start count must be at 0.
  for (const auto& [id, count] : inventory) {
    std::int32_t first = 0;
    if (assistant)
      for (const InitialItem& item : assistant->firstStartInventory)
        if (item.type == id) {
          first = item.initialCount;
          break;
        }
    if (count != first) return false;
  }
  return true;
}

bool CurrentUser::RefundPendingStartBoosters() {
  if (pendingStartBoosters.empty()) return false;
  // The list is emptied before Save, so the stored record holds the returned boosters and no
  // longer lists them as pending; otherwise the next start would return them again. An id listed
  // twice gives two back.
  const std::vector<ItemID> pending = std::exchange(pendingStartBoosters, {});
  for (ItemID id : pending) SetItem(id, Item(id) + 1);
  Save();
  return true;
}

// Element and attribute names are the stored format that Deserialize reads, including the spelling
// "successed"; renaming one here alone breaks loading. Items are written as the numbers of their
// ItemID, so those numbers must stay fixed as well.
pugi::xml_document CurrentUser::Serialize() const {
  pugi::xml_document doc;
  pugi::xml_node user = doc.append_child("user");
  if (lastSave) user.append_attribute("lastSave").set_value(std::to_string(lastSave->ticks).c_str());
  user.append_attribute("id").set_value(userID.c_str());
  user.append_attribute("device").set_value(hardwareID.c_str());
  user.append_attribute("name").set_value(name.c_str());
  vipTimeSchedule->Serialize(user.append_child("vip"));
  lifeSystem->Serialize(user.append_child("life"));
  // This element and the next are written empty, and Deserialize does not read them.
  user.append_child("dailyspin");
  user.append_child("rewardedspin");
  pugi::xml_node items = user.append_child("inventory");
  for (const auto& [id, count] : inventory) {
    pugi::xml_node item = items.append_child("item");
    item.append_attribute("item").set_value(std::to_string(static_cast<std::int32_t>(id)).c_str());
    item.append_attribute("count").set_value(std::to_string(count).c_str());
  }
  if (!pendingStartBoosters.empty()) {
    pugi::xml_node pending = user.append_child("startboosters");
    for (ItemID id : pendingStartBoosters)
      pending.append_child("item").append_attribute("item").set_value(
          std::to_string(static_cast<std::int32_t>(id)).c_str());
  }
  pugi::xml_node levels = user.append_child("sessions");
  for (const auto& [number, s] : sessions) {
    pugi::xml_node session = levels.append_child("session");
    session.append_attribute("level").set_value(std::to_string(number).c_str());
    session.append_attribute("score").set_value(std::to_string(s.bestScore).c_str());
    session.append_attribute("total").set_value(std::to_string(s.totalCount).c_str());
    session.append_attribute("successed").set_value(std::to_string(s.successedCount).c_str());
    session.append_attribute("failed").set_value(std::to_string(s.failedCount).c_str());
    session.append_attribute("escaped").set_value(std::to_string(s.escapedCount).c_str());
  }
  return doc;
}

std::unique_ptr<CurrentUser> CurrentUser::Deserialize(pugi::xml_node xml) {
  // If anything below throws, this pointer frees the half-read record, and none of its tasks has
  // been scheduled yet.
  auto user = std::make_unique<CurrentUser>();
  if (pugi::xml_attribute a = xml.attribute("lastSave")) {
    const auto ticks = NumberText::ParseLong(a.value());
    if (!ticks) throw FormatException("the attribute lastSave is not a tick count");
    user->lastSave = DateTime::FromTicks(*ticks);
  }
  if (pugi::xml_attribute a = xml.attribute("name")) user->name = a.value();
  if (pugi::xml_attribute a = xml.attribute("id")) user->userID = a.value();
  // Without the attribute, the identifier of the current device set by the constructor stays.
  if (pugi::xml_attribute a = xml.attribute("device")) user->hardwareID = a.value();
  for (pugi::xml_node item : xml.child("inventory").children()) {
    if (item.type() != pugi::node_element) continue;
    user->inventory.Set(static_cast<ItemID>(IntAttribute(item, "item")), IntAttribute(item, "count"));
  }
  // A missing element yields no children, so a record saved with nothing pending loads with an
  // empty list.
  for (pugi::xml_node item : xml.child("startboosters").children()) {
    if (item.type() != pugi::node_element) continue;
    user->pendingStartBoosters.push_back(static_cast<ItemID>(IntAttribute(item, "item")));
  }
  for (pugi::xml_node session : xml.child("sessions").children()) {
    if (session.type() != pugi::node_element) continue;
    LevelStatistic s;
    s.bestScore = IntAttribute(session, "score");
    s.totalCount = IntAttribute(session, "total");
    s.successedCount = IntAttribute(session, "successed");
    s.failedCount = IntAttribute(session, "failed");
    s.escapedCount = IntAttribute(session, "escaped");
    user->sessions.Set(IntAttribute(session, "level"), s);
  }
  // Not stored: the sum of the attempts over all levels, so totals of 3 and 5 give 8.
  user->sessionCount = 0;
  for (const auto& [number, s] : user->sessions) user->sessionCount = WrapAdd(user->sessionCount, s.totalCount);
  // Fresh tasks bound to this record replace the constructor's, which were not scheduled and go
  // away here.
  user->lifeSystem = std::make_shared<LifeSystemTask>(user.get());
  user->lifeSystem->Deserialize(xml.child("life"));
  user->vipTimeSchedule = std::make_shared<VipTimeSchedule>(user.get());
  user->vipTimeSchedule->Deserialize(xml.child("vip"));
  // Scheduled once the whole record has been read.
  TrueTime::Schedule(user->lifeSystem);
  TrueTime::Schedule(user->vipTimeSchedule);
  return user;
}

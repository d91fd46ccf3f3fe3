// The cloud copy of FirebaseDatabaseManager: building it from the device, writing it, offering it
// after a social login the player started, and applying a chosen copy.
#include <algorithm>
#include <charconv>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/services/RealtimeDatabase.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/backup/PopupSyncData.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/profile/UserUtils.h"
#include "kit/time/VipTimeSchedule.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/FBAndPlayfabMgr.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayfabManager.h"
#include "online/services/database/FirebaseDataUtils.h"
#include "online/services/leaderboard/LeaderboardManager.h"

using Database::Backup::ProfileData;
using engine::Log;

namespace {
// Saving, the first start and the offer all stop here unless the login type is the social one.
bool Social() { return LoginHost::Get().LoginType() == TypeLogin::Facebook; }

// The database routines run on the game manager; without one, neither a write nor a read is
// started.
engine::Component* Host() { return GameManager::instance(); }

// A function-local static is built on first use, so AddPart also works while other globals are
// still being initialised. The list holds plain pointers and never removes one: a part must live
// as long as the process.
std::vector<const FirebaseDatabaseManager::BackupPart*>& Parts() {
  static std::vector<const FirebaseDatabaseManager::BackupPart*> parts;
  return parts;
}
}  // namespace

// The dots are dropped before parsing, so the whole joined text must be a number: "1.2b" gives 0,
// as do an empty text, a negative number and one too large for int.
int FirebaseDatabaseManager::GetVersion(const std::string& text) {
  std::string joined;
  for (char c : text)
    if (c != '.') joined += c;
  int value = 0;
  auto [p, ec] = std::from_chars(joined.data(), joined.data() + joined.size(), value);
  if (joined.empty() || ec != std::errc() || p != joined.data() + joined.size() || value < 0) return 0;
  return value;
}

void FirebaseDatabaseManager::AddPart(const BackupPart* part) {
  // A null part is ignored, and so is one already in the list, so Fill and Apply run once per
  // part.
  if (part && std::find(Parts().begin(), Parts().end(), part) == Parts().end()) Parts().push_back(part);
}

std::string FirebaseDatabaseManager::CopyPath() {
  const std::string id = LoginHost::Get().BackendPlayerId();
  return id.empty() ? std::string() : std::string(UserProfileTable) + "/" + id;
}

// Only computes the number and stores nothing; SeenSequence moves the mark. A stored "7" gives 8,
// and a missing, unreadable or negative mark gives 1.
int64_t FirebaseDatabaseManager::NextSequence() {
  const std::string text = engine::PlayerPrefs::GetString(kSequenceKey, "0");
  int64_t last = 0;
  std::from_chars(text.data(), text.data() + text.size(), last);
  return std::max<int64_t>(0, last) + 1;
}

void FirebaseDatabaseManager::SeenSequence(int64_t sequence) {
  // At or above the next number means above the stored mark, so the mark only rises: with 7
  // stored, 7 is ignored and 8 is kept.
  if (sequence >= NextSequence()) engine::PlayerPrefs::SetString(kSequenceKey, std::to_string(sequence));
}

// Missing profiles leave their members at the defaults. The sequence stays 0 here;
// SaveDataWithFaceBookID sets it just before writing.
ProfileData FirebaseDatabaseManager::GetLocalProfile() const {
  ProfileData record;
  CurrentUser* user = CurrentUser::main();
  UserProfile* profile = ProfileManager::userProfile.get();
  if (user) {
    record.levelData.currentLevel = user->level();
    for (const auto& [level, statistic] : user->sessions)
      if (statistic.complete()) record.levelData.levels.push_back({level, statistic.bestScore});
    // The two lists are parallel: the value at an index belongs to the item id at the same index,
    // and UpdateLocalProfile reads them back that way.
    for (ItemID id : Database::Backup::ItemData::needToSaveItems) {
      record.itemData.item.push_back(int(id));
      record.itemData.value.push_back(user->Item(id));
    }
  }
  record.star = profile ? profile->StarData() : 0;
  if (const PiggyBankProfile* piggy = ProfileManager::piggyBankProfile.get())
    record.piggyBankData = {piggy->Unlocked(), piggy->FreeOpen(), piggy->PiggyLevel(), piggy->PiggyCoin()};
  record.vipData.isVip = profile && profile->IsVip();
  if (user && user->vipTimeSchedule && user->vipTimeSchedule->ExpiredDay)
    record.vipData.time = user->vipTimeSchedule->ExpiredDay->ticks;
  // The parts fill last, on a record that already holds the level, items, stars, piggy bank and
  // membership.
  for (const BackupPart* part : Parts()) part->Fill(record);
  return record;
}

void FirebaseDatabaseManager::UpdateLocalProfile(const ProfileData& record) {
  CurrentUser* user = CurrentUser::main();
  if (user) {
    // The level: every level statistic goes; each level the copy names gets its best score.
    // A copy of an older build without them gets the levels below its current level.
    if (record.levelData.levels.empty()) {
      ProfileAssistant::UnlockToLevel(record.levelData.currentLevel);
    } else {
      // Levels the copy does not name lose their local statistic, so the result is the copy's list
      // and not a merge of both.
      user->sessions.Clear();
      for (const auto& l : record.levelData.levels) {
        User::LevelStatistic s;
        // A score of 0 or less is raised to 1, so each level the copy names ends with a positive
        // best score.
        s.bestScore = std::max(1, l.score);
        user->sessions.Set(l.level, s);
      }
      UserUtils::WriteProfileOnDevice(*user);
    }
    // The items: the boosters; coins are paid state and stay.
    for (size_t i = 0; i < record.itemData.item.size() && i < record.itemData.value.size(); ++i) {
      // The loop stops at the shorter list, so an item without a value is skipped: 8 ids with 5
      // values apply the first 5.
      const ItemID id = ItemID(record.itemData.item[i]);
      const bool saved = std::find(std::begin(Database::Backup::ItemData::needToSaveItems),
                                   std::end(Database::Backup::ItemData::needToSaveItems),
                                   id) != std::end(Database::Backup::ItemData::needToSaveItems);
      // The ids come from the cloud, so one outside the saved set is passed over instead of being
      // written to the player's items.
      if (!saved || id == ItemID::coin) continue;
      user->SetItem(id, std::max(0, record.itemData.value[i]));
    }
    user->Save();
  }
  if (UserProfile* profile = ProfileManager::userProfile.get()) profile->SetStarData(record.star);
  if (PiggyBankProfile* piggy = ProfileManager::piggyBankProfile.get()) {
    piggy->SetUnlocked(record.piggyBankData.unlocked);
    piggy->SetFreeOpen(record.piggyBankData.freeOpen);
    piggy->SetPiggyLevel(record.piggyBankData.piggyLevel);
  }
  for (const BackupPart* part : Parts()) part->Apply(record);
  // Raises the mark to the applied copy's number, so this device's next write goes above it.
  SeenSequence(record.sequence);
}

// Does nothing without an open connection, a social login, a host or a backend id. The write is a
// routine, so its result arrives after this method has returned.
void FirebaseDatabaseManager::SaveDataWithFaceBookID() {
  if (!IsInit || !Social() || !Host()) return;
  const std::string path = CopyPath();
  if (path.empty()) return;
  ProfileData record = GetLocalProfile();
  record.sequence = NextSequence();
  engine::services::RealtimeDatabase::Instance().SetCaller(LoginHost::Get().BackendPlayerId());
  // The callback captures only the number, and the mark moves only on success. A failed write
  // leaves the mark alone, so it does not use up a sequence.
  const int64_t sequence = record.sequence;
  Host()->StartCoroutine(FirebaseDataUtils::PushJson(m_databaseReference, path, record.ToJson().dump(2),
                                                     [sequence](bool ok) {
                                                       if (!ok) return Log::Info("Save data false");
                                                       SeenSequence(sequence);
                                                       Log::Info("Save data success");
                                                     }),
                         "SaveBackup");
}

void FirebaseDatabaseManager::OnLevelWon(int currentLevel) {
  // Keeps the remainder below from dividing by zero. With 3, the wins at levels 3 and 6 save and
  // the one at 4 does not.
  if (saveEveryLevel < 1) saveEveryLevel = 1;
  if (currentLevel % saveEveryLevel == 0) SaveDataWithFaceBookID();
}

void FirebaseDatabaseManager::ListenToLogins() {
  // -1 means not registered yet, so repeated calls add one listener. When the login manager does
  // not exist, the field stays -1 and a later call can try again.
  if (loginListener_ >= 0) return;
  FBAndPlayfabMgr* fb = FBAndPlayfabMgr::instance();
  if (!fb) return;
  loginListener_ = fb->OnLoginFB.Add([](bool isAutoLogin) { Instance().OnLoginFBSuccess(isAutoLogin); });
}

void FirebaseDatabaseManager::OnLoginFBSuccess(bool isAutoLogin) {
  // An automatic login is not the player's choice, so it neither offers a copy nor pays the
  // reward.
  if (isAutoLogin) return;
  // The event tells of a backend login by the social account: the login type is that, whichever
  // of its listeners runs first.
  LoginHost::Get().SetLoginType(TypeLogin::Facebook);
  // Needs the login type set above, because OfferCopy returns at once unless the login is social.
  RestoreDataWithFaceBookID();
}

void FirebaseDatabaseManager::RestoreDataWithFaceBookID() { OfferCopy(false); }

void FirebaseDatabaseManager::FirstStartBackup() {
  // Marked once it could act (a social login at a menu start), so that a later start does it.
  if (engine::PlayerPrefs::HasKey(kFirstRestoreKey) || !IsInit || !Social()) return;
  engine::PlayerPrefs::SetInt(kFirstRestoreKey, 1);
  OfferCopy(true);
}

// Both ways in share this read: the first start and a login by the player differ only when the
// cloud holds no copy. The device's progress is not changed here; a copy that is found goes to the
// popup together with the local one.
void FirebaseDatabaseManager::OfferCopy(bool firstStart) {
  if (!IsInit || !ProfileManager::IsOpen() || !DataLoader::isLoaded || !Social() || !Host() || restoring_) return;
  const std::string path = CopyPath();
  if (path.empty()) return;
  // Blocks a second offer while the read is under way, so two answers cannot open two popups or
  // both reach the reward.
  restoring_ = true;
  engine::services::RealtimeDatabase::Instance().SetCaller(LoginHost::Get().BackendPlayerId());
  Host()->StartCoroutine(
      FirebaseDataUtils::Read(
          m_databaseReference, path,
          [this, firstStart](bool ok, const nlohmann::ordered_json& value) {
            // Cleared before anything else, so each of the returns below leaves the way free for
            // another offer.
            restoring_ = false;
            if (!ok) return;  // a read failure: nothing happens
            // Both a missing value and one that is not an object end up as no copy.
            auto cloud = value.is_null() ? std::nullopt : ProfileData::FromJson(value);
            if (cloud) {
              // Done before the player chooses, so a later save from this device is numbered above
              // the cloud copy even if the local progress is kept: with the mark at 5 and the
              // cloud at 12, the next write is 13.
              SeenSequence(cloud->sequence);
              GameManager* gm = GameManager::instance();
              BaseScene* scene = gm ? gm->baseScene() : nullptr;
              if (!scene) return;
              // Built when the answer arrives and not when the read began, so progress made in
              // between is shown.
              const ProfileData device = GetLocalProfile();
              const ProfileData copy = *cloud;
              scene->OpenPopup<PopupSyncData>([device, copy](PopupSyncData* p) { p->OnShow(device, copy); }, true);
              return;
            }
            // A first start without a copy writes one and pays no reward.
            if (firstStart) {
              SaveDataWithFaceBookID();
              return;
            }
            // No copy: the first-login reward, once per device (and, the copy being written
            // next, once per social account), then the first copy.
            FirebaseAnalyticsManager::instance().login(LoginHost::Get().BackendPlayerId(), "Facebook");
            GameManager* gm = GameManager::instance();
            // Once the reward is marked on this device, another account without a copy gets only
            // its first copy.
            if (engine::PlayerPrefs::GetInt(kFirstLoginRewardKey, 0) == 1 || !gm) {
              SaveDataWithFaceBookID();
              return;
            }
            // Marked before the coins are credited, so a later login on this device takes the
            // branch above and is not paid again.
            engine::PlayerPrefs::SetInt(kFirstLoginRewardKey, 1);
            const std::string location = engine::World::Get().sceneName() + "_LoginFacebookFirstTimeReward";
            // The coins are credited and stored at once (the fly-in only animates the count):
            // the copy follows as soon as they are.
            CurrentUser* user = CurrentUser::main();
            const int before = user ? user->Item(ItemID::coin) : 0;
            gm->SaveItems(ItemID::coin, kFirstLoginCoins, "LoginFacebookFirstTimeReward", location);
            // The copy is written only when the balance has grown by exactly the reward, for
            // example from 100 to 125. Without a current user this fails too, and only the warning
            // is logged.
            if (user && user->Item(ItemID::coin) == before + kFirstLoginCoins) SaveDataWithFaceBookID();
            else Log::Warn("the first-login reward was not credited; no copy was written");
          }),
      "RestoreBackup");
}

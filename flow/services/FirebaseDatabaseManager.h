#pragma once
// The game's use of the cloud database: the version record start-up asks for and the cloud copy
// of a socially logged-in player's progress, read and written through the database operations
// (FirebaseDataUtils) over this manager's connection. The connection opens
// when the services are up (Init, from OnFirebaseReady); before that the version is not asked.
// The record "GameInforAndroid/VersionUpdate" holds `VersionCurrent` (text) and `ReleaseNotes`
// (list of texts); when its version is higher than the application's, an update is required and
// the record is kept.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "flow/services/BackupRecord.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/database/DatabaseConnection.h"

class FirebaseDatabaseManager : public DatabaseConnection, public FirebaseStartable {
 public:
  static constexpr const char* kVersionPath = "GameInforAndroid/VersionUpdate";
  static constexpr const char* UserProfileTable = "UserProfile";
  static constexpr const char* VersionUpdateAndroidTable = "GameInforAndroid";
  static constexpr const char* VersionUpdateIOSTable = "GameInforIOS";
  // The device's marks: the sequence of the last copy written or seen, the first-login reward
  // paid on this device, and the once-per-installation first copy.
  static constexpr const char* kSequenceKey = "backup.sequence";
  static constexpr const char* kFirstLoginRewardKey = "LoginFacebook.firstReward";
  static constexpr const char* kFirstRestoreKey = "firt.restore";
  static constexpr int kFirstLoginCoins = 25;

  using ProfileData = Database::Backup::ProfileData;

  // A part of the copy that a higher layer owns (the achievements, the chests): it fills its
  // members from the device and applies them back. Installed once at type registration.
  class BackupPart {
   public:
    virtual ~BackupPart() = default;
    virtual void Fill(ProfileData& record) const = 0;
    virtual void Apply(const ProfileData& record) const = 0;
  };

  struct VersionRecord {
    std::string VersionCurrent;
    std::vector<std::string> ReleaseNotes;
  };

  static FirebaseDatabaseManager& Instance();

  bool isRequireUpdateGame = false;
  VersionRecord version;
  int saveEveryLevel = 1;

  // ---- the cloud copy ----
  // Parts are kept for the process (a part installed at type registration outlives a reset manager).
  static void AddPart(const BackupPart* part);
  // Writes the device's progress as the copy (social login only).
  void SaveDataWithFaceBookID();
  // Reads the copy and offers it: the chooser when there is one, else the first-login reward
  // (once per device and per social account) and the first copy.
  void RestoreDataWithFaceBookID();
  // The social login's handler: a login the player started offers the copy.
  void OnLoginFBSuccess(bool isAutoLogin);
  // The menu's first start of an installation: with a copy already in the cloud (the preferences
  // were emptied) the copy is offered instead of being overwritten; without one it is written.
  void FirstStartBackup();
  // A won level: every `saveEveryLevel` levels the copy is written.
  void OnLevelWon(int currentLevel);
  ProfileData GetLocalProfile() const;
  // Applies a copy to the device: the level and each level's best score, the boosters, the star
  // total, the piggy bank's unlock, free opening and level, the chests, the achievements. Coins,
  // piggy-bank coins and the membership are paid state, which the backend keeps no record of for
  // the player: they stay as the device has them.
  void UpdateLocalProfile(const ProfileData& record);
  // The copy's path for the logged-in player; empty without a backend id.
  static std::string CopyPath();
  // The next sequence this device writes with (one above the last it wrote or saw).
  static int64_t NextSequence();
  static void SeenSequence(int64_t sequence);
  // Joined version digits as one number ("1.2.3" -> 123); 0 when that is not a number.
  static int GetVersion(const std::string& text);

  // Opens the connection (once) and logs it.
  void Init() override;
  // Asks for the version record when the connection is open; the answer is checked by a routine
  // on `host` against `appVersion`. A record that is not an object, or whose version does not
  // read, is ignored.
  void GetVersionUpdate(engine::Component* host, const std::string& appVersion);
  // Stops the request: a stopped request never answers.
  void OnStopGetVersionUpdate();
  // Whether `remote` names a higher version than `local`: dotted whole numbers compared one by
  // one, missing ones read as 0. False when either does not read.
  static bool IsHigherVersion(const std::string& remote, const std::string& local);
  // Takes the answer of a version read (exposed for the routine and tests).
  void TakeVersionAnswer(const nlohmann::ordered_json& value, const std::string& appVersion);

 private:
  engine::Ref<engine::Component> host_;
  engine::RoutineHandle request_;
  int loginListener_ = -1;
  bool restoring_ = false;
  void OfferCopy(bool firstStart);
  void ListenToLogins();
};

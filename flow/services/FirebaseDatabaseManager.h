#pragma once
// The game's use of the cloud database: the version record start-up asks for, read through the
// database operations (FirebaseDataUtils) over this manager's connection. The connection opens
// when the services are up (Init, from OnFirebaseReady); before that the version is not asked.
// The record "GameInforAndroid/VersionUpdate" holds `VersionCurrent` (text) and `ReleaseNotes`
// (list of texts); when its version is higher than the application's, an update is required and
// the record is kept.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/database/DatabaseConnection.h"

class FirebaseDatabaseManager : public DatabaseConnection, public FirebaseStartable {
 public:
  static constexpr const char* kVersionPath = "GameInforAndroid/VersionUpdate";

  struct VersionRecord {
    std::string VersionCurrent;
    std::vector<std::string> ReleaseNotes;
  };

  static FirebaseDatabaseManager& Instance();

  bool isRequireUpdateGame = false;
  VersionRecord version;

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
};

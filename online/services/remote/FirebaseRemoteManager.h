#pragma once
// Remote settings: the defaults of the key table (RemoteKey.h) are built when the component
// starts and handed to the remote-configuration client at Init (OnFirebaseReady); Init fetches
// once per run. The fetch's answer comes through the service pump on the main thread, where it is
// activated: no read ever meets a value being written. IsInit is set when the fetch has ended,
// whatever its outcome.
//
// Every read gives its built-in default while analytics is not initialised (the services are not
// up), and whenever the client fails.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/services/RemoteConfig.h"

class FirebaseRemoteManager : public engine::Component {
 public:
  // The component on the services object, or none.
  static FirebaseRemoteManager* Instance();

  bool IsInit = false;
  std::map<std::string, int> defaults;  // the defaults handed to the client

  void OnConstructed() override;
  void OnDestroy() override;
  void Start() override { BuildDefaults(); }
  void Init();
  // Starts the fetch (cache expiry zero) and the routine that waits for it.
  std::shared_ptr<engine::services::ServiceTask<>> FetchDataAsync();
  void FetchComplete(const engine::services::ServiceTask<>& task);
  void BuildDefaults();

  // Static reads: the component need not exist.
  static std::int64_t GetLongValue(const std::string& key, std::int64_t defaultValue);
  static double GetDoubleValue(const std::string& key, double defaultValue);
  static std::string GetStringValue(const std::string& key, const std::string& defaultValue);
  static bool GetBooleanValue(const std::string& key, bool defaultValue);
  // The key's value read with its RemoteValue default.
  static std::int64_t Get(const char* key);

  static bool isUserNotSpend();
  static bool isShowCollectStarChest();
  static bool isEnableStartLevel();
  static bool isEnableZumbrel();
  static bool isEnableCollectPuzzle();
  static bool isStopEventLocal();
  static bool isSpamClickCandies() { return false; }

 private:
  engine::Routine WaitForFetch(std::shared_ptr<engine::services::ServiceTask<>> task);
  static inline engine::Ref<FirebaseRemoteManager> instance_;
};

#pragma once
// The local stand-in for the realtime database. Its tree lives in an SQLite file in the data
// folder ("realtime.db", or the shared backend folder), one row per leaf (path, JSON value), so a write changes only
// the rows under its path. A JSON file "realtime_db.json" in the data folder, when present, is laid over the tree when
// the database opens: a player or a test seeds the version record with it.
//
// Access rules, per path, for the caller (the logged-in player's backend id):
//   UserProfile/<id>/...                         read and write: that player only
//   GiftCodes/ReceivedGiftCodes/<code>/<id>/...  read and write: that player only
//   GameInforAndroid/..., GameInforIOS/...       read: everyone; write: nobody
//   GiftCodes/ActiveGiftCodes/<code>/...         read: everyone; write: nobody
//   anything else                                nobody
// A player's copy "UserProfile/<id>" written whole is refused when the copy there holds a
// "sequence" at least as high as the new one's (or the new one has none).
// Segments built from outside input that hold ".", "#", "$", "[", "]" or control characters, and
// empty segments, are refused. Denied and refused requests fail with the reason.
//
// Its fault table (calls "GetValue", "SetValue", "SetRawJsonValue"): fail, cancel, delay N,
// never; throttle fails as "throttled". With the network off every request fails "not connected".
#include <functional>
#include <string>
#include <vector>

#include "engine/services/RealtimeDatabase.h"
#include "engine/services/pump/FaultTable.h"

struct sqlite3;

namespace engine::services {

class LocalRealtimeDatabase : public RealtimeDatabase {
 public:
  LocalRealtimeDatabase() = default;
  ~LocalRealtimeDatabase() override;
  LocalRealtimeDatabase(const LocalRealtimeDatabase&) = delete;
  LocalRealtimeDatabase& operator=(const LocalRealtimeDatabase&) = delete;

  void Connect(const std::string& databaseUrl) override { url_ = databaseUrl; }
  void GoOnline() override {}
  void SetCaller(const std::string& playerId) override { caller_ = playerId; }
  std::shared_ptr<Task> GetValueAsync(const std::string& path) override;
  std::shared_ptr<Task> SetValueAsync(const std::string& path, const nlohmann::ordered_json& value) override;
  std::shared_ptr<Task> SetRawJsonValueAsync(const std::string& path, const std::optional<std::string>& json) override;
  FaultTable* faults() override { return &faults_; }

  // The operator's hand, outside the rules and at once: puts a value at a path (null removes).
  // False when the path is refused or the file does not take it.
  bool Seed(const std::string& path, const nlohmann::ordered_json& value);
  // The node at a path, at once and outside the rules (tests); null when there is none.
  nlohmann::ordered_json Peek(const std::string& path);
  // The tree's file ("realtime.db" in the backend's folder unless set: the data folder, or the
  // folder MORVI_BACKEND_DIR names, which runs with data folders of their own share, BackendFiles)
  // and the seed file ("realtime_db.json" in the data folder unless set); both are opened at the
  // first request.
  void SetFile(const std::string& path);
  void SetSeedFile(const std::string& path) { seedFile_ = path; }

  // The path's segments, or none when a segment is empty or holds a refused character.
  static std::optional<std::vector<std::string>> SplitPath(const std::string& path);
  enum class Access { Read, Write };
  static bool Allowed(const std::vector<std::string>& path, Access access, const std::string& caller);

 private:
  bool Open();
  void ImportSeedFile();
  // `refusal` gets why a rule refused the write.
  bool Write(const std::vector<std::string>& path, const nlohmann::ordered_json& value, std::string* refusal = nullptr);
  std::optional<nlohmann::ordered_json> Read(const std::vector<std::string>& path);
  // Answers `task` as the fault table says, running `work` (true: done, false: failed with
  // `error`) only when the answer is Ok.
  std::shared_ptr<Task> Request(const std::string& call, const std::string& path, Access access,
                                std::function<bool(const std::vector<std::string>&, Task&)> work);

  std::string url_, caller_, file_, seedFile_;
  sqlite3* db_ = nullptr;
  bool openFailed_ = false;
  FaultTable faults_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::services

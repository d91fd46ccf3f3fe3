#pragma once
// The local stand-in for the realtime database: its tree comes from tests (Set) and from a local
// file, a JSON object read at each read (by default "realtime_db.json" in the data folder). Reads
// answer at once; a file that does not parse fails the read with one log line.
#include <string>

#include "engine/services/RealtimeDatabase.h"

namespace engine::services {

class LocalRealtimeDatabase : public RealtimeDatabase {
 public:
  bool isReady() const override { return true; }
  std::shared_ptr<Read> Get(const std::string& path) override;

  // Puts a value at a path of the tree (the file's values win over it).
  void Set(const std::string& path, nlohmann::ordered_json value);
  void SetFile(const std::string& path) { file_ = path; }

 private:
  nlohmann::ordered_json tree_ = nlohmann::ordered_json::object();
  std::string file_;
};

}  // namespace engine::services

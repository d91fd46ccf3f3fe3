#pragma once
// The realtime database service: a tree of JSON values read by slash-separated path
// ("GameInforAndroid/VersionUpdate"). A read answers later, through its handle: `done` once the
// answer is in, `value` the node (null when the path holds nothing), `ok` false when the read
// failed. The service in use is the local stand-in unless one is installed.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::services {

class RealtimeDatabase {
 public:
  struct Read {
    bool done = false;
    bool ok = false;
    bool cancelled = false;  // the reader gave up; a late answer is dropped
    nlohmann::ordered_json value;
  };

  virtual ~RealtimeDatabase() = default;
  virtual bool isReady() const = 0;
  virtual std::shared_ptr<Read> Get(const std::string& path) = 0;

  static RealtimeDatabase& Instance();
  static void Install(std::unique_ptr<RealtimeDatabase> service);
};

}  // namespace engine::services

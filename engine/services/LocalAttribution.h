#pragma once
// The local stand-in for install attribution: keeps every event in memory for tests to read and
// writes it to the log at debug level. It may be told to throw, as a failing client can.
#include <map>
#include <string>
#include <vector>

#include "engine/services/Attribution.h"

namespace engine::services {

class LocalAttribution : public Attribution {
 public:
  struct Event {
    std::string name;
    std::map<std::string, std::string> values;
  };

  void SetDevKey(const std::string& key) override { devKey_ = key; }
  void SetAppId(const std::string& appId) override { appId_ = appId; }
  void Init(const std::string& devKey, const std::string& callbackObject) override;
  void TrackRichEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

  const std::vector<Event>& events() const { return events_; }
  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }
  // While set, every event throws (the store must swallow it).
  bool throwOnEvent = false;

 private:
  std::string devKey_, appId_, callbackObject_;
  bool initialized_ = false;
  std::vector<Event> events_;
};

}  // namespace engine::services

#pragma once
// The local stand-in for remote configuration. It has no values of its own: they come from tests
// (SetValue) and from a local override file, a JSON object of key to value read at each fetch
// (by default "remote_config.json" in the data folder).
#include <map>
#include <string>

#include "engine/services/RemoteConfig.h"

namespace engine::services {

class LocalRemoteConfig : public RemoteConfig {
 public:
  bool FetchAndActivate() override;
  bool isReady() const override { return ready_; }

  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
  double GetDouble(const std::string& key, double defaultValue) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue) const override;
  bool GetBool(const std::string& key, bool defaultValue) const override;

  // A value as the server would send it, in text form.
  void SetValue(const std::string& key, const std::string& value) { values_[key] = value; }
  void SetOverrideFile(const std::string& path) { overrideFile_ = path; }
  // While failing, fetches fail and the values stay as they are.
  void SetFailing(bool failing) { failing_ = failing; }
  void Reset();

 private:
  const std::string* Find(const std::string& key) const;
  void ReadOverrideFile();

  std::map<std::string, std::string> values_;
  std::string overrideFile_;  // empty: the default file in the data folder
  bool ready_ = false;
  bool failing_ = false;
};

}  // namespace engine::services

#pragma once
// The install-attribution client: it is started once with the account's key and the app's id,
// and hears in-app events with text parameters (the store reports every completed purchase as
// "af_purchase"). The client in use is the local stand-in unless one is installed.
#include <map>
#include <memory>
#include <string>

namespace engine::services {

class Attribution {
 public:
  virtual ~Attribution() = default;

  virtual void SetDevKey(const std::string& key) = 0;
  virtual void SetAppId(const std::string& appId) = 0;
  // `callbackObject` names the scene object that receives the client's answers.
  virtual void Init(const std::string& devKey, const std::string& callbackObject) = 0;
  virtual void TrackRichEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;

  static Attribution& Get();
  static void Install(std::unique_ptr<Attribution> client);
};

}  // namespace engine::services

#pragma once
// The social login and the backend login by the social network's access token. `OnLoginFB` is
// raised after each successful backend login of that kind, with whether it reused a login saved
// by an earlier run before any login dialog of this run (`isAutoLogin`).
//
// Nothing here writes a token, a login reply's data or a picture address to the log.
//
// A self-creating persistent singleton: instance() finds the live one or makes an object for it
// that survives scene changes.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/services/backend/GameBackend.h"
#include "engine/services/social/SocialNetwork.h"
#include "kit/content/Event.h"

class FBAndPlayfabMgr : public engine::Component {
 public:
  using Reply = engine::services::SocialReply;
  using ReplyCallback = std::function<void(const Reply*)>;
  static constexpr const char* kObjectName = "FBAndPlayfabMgr";

  int PictureWidth = 256, PictureHeight = 256;
  std::string PlayFabUserId;
  bool IsLoggedOnPlayFab = false;
  std::string UserCountryCode, UserCountryFlagSprite;
  bool IsLoggedOnFacebook = false;
  std::string FacebookUserId;
  std::string FacebookUserName;
  std::string currentAvatarUrl;
  Event<bool> OnLoginFB;
  // A backend login by token failed (the social login itself went through): the login type
  // stays as it was; a login button's flow closes its waiting indicator with a message.
  Event<> OnLoginFBFailed;
  bool isAutoLogin = true;
  std::string getUserPicString = "me?fields=id,name,picture.height(256)";

  static FBAndPlayfabMgr* instance();
  // The live one, without making one.
  static FBAndPlayfabMgr* Existing();

  void Awake() override;
  void OnDestroy() override;

  void OnInit();
  // Social login, then the backend login by token. The callbacks get the dialog's reply, or
  // nothing when a saved login was used.
  void LogOnFacebook(ReplyCallback successCallback, ReplyCallback errorCallback);
  // Social logout; the backend session, the backend id, the social id, the display name and the
  // picture address are forgotten (the profile keeps the stored name only).
  void LogOutFacebook();
  void GetFacebookUserName(const std::string& id, std::function<void(const Reply&)> successCallback,
                           std::function<void(const Reply&)> errorCallback);

  void SetLoggedInfo();
  void LogOnPlayFab();
  void PlayFabLoginSuccessCallback(const engine::services::GameBackend::Task& result);
  void PlayFabErrorCallback(const std::string& error);
  void GetRequiredDataFB();
  void UpdatePlayFabData();
  static bool ValidateResult(const Reply& reply);

 private:
  // The backend login by token is under way.
  bool loggingOnPlayFab_ = false;
};

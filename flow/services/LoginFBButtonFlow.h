#pragma once
// The steps every social-login button runs: its sound and button report, the connection message
// without network, nothing more when the player is already logged in with the social account,
// the scene's waiting indicator, then the social login and the backend login by its token. The
// login type becomes Facebook only once the backend login succeeded (the scenes' OnLoginFB
// listeners set it); a failed or cancelled social login, and a backend login that fails after it,
// close the waiting indicator and show "Message/Login_Facebook_Failed" under "Title/Facebook".
#include <functional>
#include <string>

class BaseScene;

struct LoginFBButtonFlow {
  struct Button {
    bool sound = true;             // "UIButton"
    std::string analyticsPopup;    // the popup named in the button report; empty: no report
    bool skipWhenFacebook = true;  // nothing when already logged in with the social account
    bool waiting = true;           // the scene's waiting indicator
  };
  static void Run(BaseScene* scene, const Button& button);
  // The failure message of a social login, on the scene.
  static void ShowFailed(BaseScene* scene);
  static void ShowNoNetwork(BaseScene* scene);
};

/*
 * Logs the player in to Facebook, then to the PlayFab backend with the social access token, and
 * copies the id, name and picture address into the local profile. LogOnFacebook leads to
 * SetLoggedInfo, which asks for the name and starts LogOnPlayFab. Success there raises OnLoginFB
 * and fetches the picture, after which UpdatePlayFabData passes name and picture on to the
 * backend. Answers arrive later, so callbacks that use the object first check that it is still
 * present.
 */
#include "online/services/backend/FBAndPlayfabMgr.h"

#include "engine/Log.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/backend/BackendReply.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayfabManager.h"

using engine::Log;
using engine::services::GameBackend;
using engine::services::SocialNetwork;

namespace {
// A local static is built on first use, so it doesn't depend on the order in which globals are
// initialised.
engine::Ref<FBAndPlayfabMgr>& Live() {
  static engine::Ref<FBAndPlayfabMgr> live;
  return live;
}

// Walks one key per level, so picture, data, url reads the nested address. A missing key, a level
// that isn't an object or a value that isn't text gives an empty string instead of an exception.
std::string TextAt(const nlohmann::ordered_json& j, std::initializer_list<const char*> path) {
  const nlohmann::ordered_json* node = &j;
  for (const char* key : path) {
    if (!node->is_object()) return {};
    auto it = node->find(key);
    if (it == node->end()) return {};
    node = &*it;
  }
  return node->is_string() ? node->get<std::string>() : std::string();
}
}  // namespace

// Never creates the object, unlike instance(), so it suits code that must not bring it to life.
FBAndPlayfabMgr* FBAndPlayfabMgr::Existing() {
  FBAndPlayfabMgr* live = Live().get();
  return live && !live->IsDestroyed() ? live : nullptr;
}

FBAndPlayfabMgr* FBAndPlayfabMgr::instance() {
  if (FBAndPlayfabMgr* live = Existing()) return live;
  // Covers a component already on the named object that has not been recorded yet.
  if (engine::GameObject* go = engine::GameObject::Find(kObjectName))
    if (auto* found = go->GetComponent<FBAndPlayfabMgr>()) {
      Live() = found;
      return found;
    }
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(go);
  auto* made = go->AddComponent<FBAndPlayfabMgr>();
  // Recorded here too, so the result does not depend on when Awake runs.
  Live() = made;
  return made;
}

void FBAndPlayfabMgr::Awake() {
  // A second copy removes its whole game object, not just the component.
  if (FBAndPlayfabMgr* live = Existing(); live && live != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Live() = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

// An exception while stopping the routines is swallowed so that the reference is still cleared. A
// duplicate being destroyed leaves the live one in place.
void FBAndPlayfabMgr::OnDestroy() {
  try {
    StopAllCoroutines();
  } catch (const std::exception&) {}
  if (Live().get() == this) Live().reset();
}

void FBAndPlayfabMgr::OnInit() {
  SocialNetwork& social = SocialNetwork::Get();
  Log::Info("social client initialised: {}", social.IsInitialized());
  if (social.IsInitialized()) return;
  engine::Ref<FBAndPlayfabMgr> self(this);
  social.Init([self] {
    SocialNetwork& social = SocialNetwork::Get();
    Log::Info("social client initialised: {}", social.IsInitialized());
    social.ActivateApp();
    Log::Info("----------------Init Facebook------------------");
  });
}

// A cancelled login can come with an empty error text, so both are tested.
bool FBAndPlayfabMgr::ValidateResult(const Reply& reply) {
  if (reply.error.empty() && !reply.cancelled) return true;
  // The reply's data is not written: it may carry what the network gave the user.
  Log::Info("{} is invalid (Cancelled={}, Error={})", reply.kind, reply.cancelled, reply.error);
  return false;
}

// With an open session the success callback gets a null reply, so callers must not read it
// unchecked. Either way success means the social login only: the backend's answer comes later,
// through OnLoginFB or OnLoginFBFailed.
void FBAndPlayfabMgr::LogOnFacebook(ReplyCallback successCallback, ReplyCallback errorCallback) {
  SocialNetwork& social = SocialNetwork::Get();
  Log::Info("social client initialised: {}, logged in: {}", social.IsInitialized(), social.IsLoggedIn());
  if (social.IsLoggedIn()) {
    SetLoggedInfo();
    if (successCallback) successCallback(nullptr);
    return;
  }
  // Marks a login the player went through now. OnLoginFB hands the flag to its listeners.
  isAutoLogin = false;
  engine::Ref<FBAndPlayfabMgr> self(this);
  social.LogInWithReadPermissions(
      PlayfabManager::PERMISSIONS,
      [self, successCallback = std::move(successCallback), errorCallback = std::move(errorCallback)](const Reply& r) {
        if (!self.IsPresent()) return;
        if (!ValidateResult(r)) {
          if (errorCallback) errorCallback(&r);
          return;
        }
        self->FacebookUserId = TextAt(r.data, {"user_id"});
        if (ProfileManager::userProfile) ProfileManager::userProfile->SetIDFacebook(self->FacebookUserId);
        Log::Info("social client logged in: {}", SocialNetwork::Get().IsLoggedIn());
        self->SetLoggedInfo();
        if (successCallback) successCallback(&r);
      });
}

// Shared by the fresh login and the open session. The backend login doesn't wait for the name, and
// with no error callback a failed name request leaves the known name as it was.
void FBAndPlayfabMgr::SetLoggedInfo() {
  IsLoggedOnFacebook = true;
  engine::Ref<FBAndPlayfabMgr> self(this);
  GetFacebookUserName("me",
                      [self](const Reply& r) {
                        if (!self.IsPresent()) return;
                        Log::Info("the social profile arrived");
                        self->FacebookUserName = TextAt(r.data, {"name"});
                        if (ProfileManager::userProfile)
                          ProfileManager::userProfile->SetNameFacebook(self->FacebookUserName);
                      },
                      {});
  LogOnPlayFab();
}

void FBAndPlayfabMgr::GetFacebookUserName(const std::string& id, std::function<void(const Reply&)> successCallback,
                                          std::function<void(const Reply&)> errorCallback) {
  SocialNetwork::Get().GraphGet("/" + id, [successCallback = std::move(successCallback),
                                           errorCallback = std::move(errorCallback)](const Reply& r) {
    if (ValidateResult(r)) {
      if (successCallback) successCallback(r);
    } else if (errorCallback) {
      errorCallback(r);
    }
  });
}

void FBAndPlayfabMgr::LogOnPlayFab() {
  // Stops a second request while one is running or after success. The running flag is cleared on
  // either outcome, a timeout included, so a failed login can be tried again.
  if (IsLoggedOnPlayFab || loggingOnPlayFab_) return;
  loggingOnPlayFab_ = true;
  GameBackend& backend = GameBackend::Get();
  auto task = backend.LoginWithSocialToken(SocialNetwork::Get().AccessToken(), true);
  engine::Ref<FBAndPlayfabMgr> self(this);
  StartCoroutine(backend_reply::Await(task,
                                      [self](const GameBackend::Task& t) {
                                        if (!self.IsPresent()) return;
                                        self->loggingOnPlayFab_ = false;
                                        if (t.IsCompleted()) {
                                          self->PlayFabLoginSuccessCallback(t);
                                        } else {
                                          self->PlayFabErrorCallback(t.error);
                                          self->OnLoginFBFailed.Invoke();
                                        }
                                      }),
                 "LogOnPlayFab");
}

// The order matters: the flag must be set before GetRequiredDataFB, since UpdatePlayFabData does
// nothing without it, and the player id is in place before the listeners run.
void FBAndPlayfabMgr::PlayFabLoginSuccessCallback(const GameBackend::Task& result) {
  Log::Info("the backend login by the social account succeeded");
  IsLoggedOnPlayFab = true;
  PlayFabUserId = TextAt(result.result, {"playerId"});
  LoginHost::Get().SetBackendPlayerId(PlayFabUserId);
  OnLoginFB.Invoke(isAutoLogin);
  GetRequiredDataFB();
}

void FBAndPlayfabMgr::PlayFabErrorCallback(const std::string& error) {
  Log::Error("FacebookAndPlayFabManager.PlayFabErrorCallback => {}", error.empty() ? "null" : error);
}

void FBAndPlayfabMgr::GetRequiredDataFB() {
  engine::Ref<FBAndPlayfabMgr> self(this);
  SocialNetwork::Get().GraphGet(getUserPicString, [self](const Reply& r) {
    // A failed or cancelled request keeps the previous address and sends nothing to the backend.
    if (!self.IsPresent() || !r.error.empty() || r.cancelled) return;
    self->currentAvatarUrl = TextAt(r.data, {"picture", "data", "url"});
    if (ProfileManager::userProfile) ProfileManager::userProfile->SetUrlAvatarFacebook(self->currentAvatarUrl);
    self->UpdatePlayFabData();
    LoginHost::Get().ReloadAvatar();
  });
}

void FBAndPlayfabMgr::UpdatePlayFabData() {
  if (!IsLoggedOnPlayFab) {
    Log::Info("FacebookAndPlayFabManager.UpdatePlayFabDisplayUserName => Not logged on PlayFab!");
    return;
  }
  GameBackend& backend = GameBackend::Get();
  engine::Ref<FBAndPlayfabMgr> self(this);
  // Await calls its handler on success too, so only an uncompleted task is reported as an error.
  auto onFailure = [self](const GameBackend::Task& t) {
    if (self.IsPresent() && !t.IsCompleted()) self->PlayFabErrorCallback(t.error);
  };
  // The two updates run as separate routines, so a failure of one does not hold back the other.
  StartCoroutine(backend_reply::Await(backend.UpdateDisplayName(FacebookUserName), onFailure), "DisplayName");
  // The address itself is not logged.
  StartCoroutine(backend_reply::Await(backend.UpdateAvatarUrl(currentAvatarUrl), onFailure), "AvatarUrl");
}

// Both sessions are closed and both flags cleared, so that LogOnPlayFab's guard lets the next
// login through.
void FBAndPlayfabMgr::LogOutFacebook() {
  SocialNetwork::Get().LogOut();
  GameBackend::Get().ForgetSession();
  IsLoggedOnPlayFab = false;
  IsLoggedOnFacebook = false;
  FacebookUserName.clear();
  // Nothing of the social account stays on the device but the stored name.
  PlayFabUserId.clear();
  FacebookUserId.clear();
  currentAvatarUrl.clear();
  LoginHost::Get().SetBackendPlayerId("");
  // The members above are cleared even when no profile is loaded; only the stored copies need one.
  if (ProfileManager::userProfile) {
    ProfileManager::userProfile->SetIDFacebook("");
    ProfileManager::userProfile->SetUrlAvatarFacebook("");
  }
}

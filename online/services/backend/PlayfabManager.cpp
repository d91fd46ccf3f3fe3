/*
 * Logs the player in at start-up and then moves the player's data between the backend, the
 * `_UserData` mirror and the preferences. `StartRoutine` installs `OnLoginSuccess` and calls
 * `LoginToPlayfab`, which takes the social path or the device path; both store the login type and
 * player id in `LoginHost` before they run `OnLoginSuccess` and raise `LoggedIn`. That order
 * matters, because the data and friend requests read those two values. Requests go through
 * `OnAnswer`, which waits in a coroutine on this component, so the methods return before their
 * answer is handled.
 */
#include "online/services/backend/PlayfabManager.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/services/social/SocialNetwork.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/BackendReply.h"
#include "online/services/backend/FBAndPlayfabMgr.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/leaderboard/LeaderboardManager.h"
#include "server/core/Messages.h"

using engine::Log;
using engine::services::GameBackend;

namespace {
engine::Ref<PlayfabManager>& Cached() {
  static engine::Ref<PlayfabManager> cached;
  return cached;
}

// Takes the string values out of the reply's "data" object. A missing or malformed object gives an
// empty map, and values of other types are skipped.
std::map<std::string, std::string> DataMap(const nlohmann::ordered_json& answer) {
  std::map<std::string, std::string> out;
  auto it = answer.find("data");
  if (it == answer.end() || !it->is_object()) return out;
  for (const auto& [k, v] : it->items())
    if (v.is_string()) out[k] = v.get<std::string>();
  return out;
}

// Sets the type in the host and in the analytics together, so the two do not drift apart; use this
// instead of calling the host directly.
void SetLoginType(TypeLogin type) {
  LoginHost::Get().SetLoginType(type);
  FirebaseAnalyticsManager::instance().SetSignUpMethod(ToString(type));
}
}  // namespace

// Answers from the cached reference while that component is alive, else searches the world's
// objects and caches the first match. Templates and destroyed objects are passed over, and the
// result is null when nothing is found, so callers must check it.
PlayfabManager* PlayfabManager::Instance() {
  if (PlayfabManager* p = Cached().get(); p && !p->IsDestroyed()) return p;
  for (engine::GameObject* go : engine::World::Get().objects())
    if (go && !go->isTemplate() && !go->IsDestroyed())
      if (auto* p = go->GetComponent<PlayfabManager>()) {
        Cached() = p;
        return p;
      }
  return nullptr;
}

void PlayfabManager::OnAnswer(std::shared_ptr<GameBackend::Task> task,
                              std::function<void(const GameBackend::Task&)> handler) {
  StartCoroutine(backend_reply::Await(std::move(task), std::move(handler)), "BackendAnswer");
}

// Only the component that `Instance()` settles on starts the login. A second one finds the first
// and stops here, which prevents two logins running side by side.
void PlayfabManager::Start() {
  if (!Instance()) Cached() = this;
  if (Instance() != this) return;
  StartCoroutine(StartRoutine(), "PlayfabStart");
}

engine::Routine PlayfabManager::StartRoutine() {
  // 1. The component's object lives across scenes.
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // 2.
  Morvi::Leaderboard::LeaderboardManager::instance()->CreateGlobal(StatisticStar);
  // 3, 4.
  _UserData = std::make_unique<UserData>();
  // Must be set before the login below, since both login paths call it. The three requests start
  // one after another without waiting for answers; the friend request returns at once after a
  // device login.
  OnLoginSuccess = [this] {
    OnLoadMyData({});
    UpdateMyData();
    OnLoadFriendsList();
    Log::Info("----------------LoggedIn PlayFab------------------");
  };
  // 5.
  GameBackend& backend = GameBackend::Get();
  // A title id that is already set wins over the fallback.
  if (backend.TitleId().empty()) backend.SetTitleId(kFallbackTitleId);
  // 6. The social client, once the splash screen has initialised it.
  while (!engine::services::SocialNetwork::Get().IsInitialized()) co_await engine::NextFrame();
  // 7.
  startedLogin = true;
  LoginToPlayfab();
}

// May be called again after start-up. It picks the path by whether the social client has a login
// now; if the social login then reports an error, the device login takes over.
void PlayfabManager::LoginToPlayfab() {
  if (!_UserData) _UserData = std::make_unique<UserData>();
  if (engine::services::SocialNetwork::Get().IsLoggedIn()) {
    // The callbacks can run after this component is gone, so they hold a checked reference instead
    // of `this`.
    engine::Ref<PlayfabManager> self(this);
    FBAndPlayfabMgr::instance()->LogOnFacebook(
        [self](const FBAndPlayfabMgr::Reply*) {
          // The flag keeps a repeated success callback from starting a second wait, which would
          // run `OnLoginSuccess` and `LoggedIn` twice.
          if (self.IsPresent() && !self->waitingForSocial_) self->StartCoroutine(self->WaitForSocialBackendLogin());
        },
        [self](const FBAndPlayfabMgr::Reply*) {
          if (self.IsPresent()) self->LoginCustom({});
        });
    Log::Info("Login Facebook");
    return;
  }
  LoginCustom({});
}

// The social login's success does not yet mean a backend session, so this checks once a frame
// until the social component reports one, then publishes the result.
engine::Routine PlayfabManager::WaitForSocialBackendLogin() {
  waitingForSocial_ = true;
  FBAndPlayfabMgr* fb = FBAndPlayfabMgr::instance();
  engine::Ref<FBAndPlayfabMgr> ref(fb);
  while (!(ref.IsPresent() && ref->IsLoggedOnPlayFab)) co_await engine::NextFrame();
  waitingForSocial_ = false;
  // Id and type go in before `OnLoginSuccess`: `OnLoadMyData` asks for this id, and
  // `OnLoadFriendsList` does nothing unless the type is Facebook.
  LoginHost::Get().SetBackendPlayerId(ref->PlayFabUserId);
  SetLoginType(TypeLogin::Facebook);
  if (OnLoginSuccess) OnLoginSuccess();
  LoggedIn.Invoke();
}

// Logs in with the device id and the stored secret, which is empty when there is no profile or
// none was saved. `callback` runs after success and failure alike and is not told which; the login
// type tells them apart.
void PlayfabManager::LoginCustom(std::function<void()> callback) {
  GameBackend& backend = GameBackend::Get();
  UserProfile* profile = ProfileManager::userProfile.get();
  const std::string secret = profile ? profile->BackendSecret() : std::string();
  auto task = backend.LoginWithCustomId(engine::Device::DeviceUniqueIdentifier(), secret, true);
  OnAnswer(task, [this, callback = std::move(callback)](const GameBackend::Task& t) {
    if (t.IsCompleted()) {
      // The stored secret is replaced only when the reply carries a new one. It is saved at once,
      // because losing it would lock the next start out of this account.
      if (auto it = t.result.find("secret"); it != t.result.end() && it->is_string()) {
        if (UserProfile* p = ProfileManager::userProfile.get()) {
          p->SetBackendSecret(it->get<std::string>());
          if (!engine::PlayerPrefs::Save())
            Log::Error("the device account's key could not be saved: the next start cannot log in with it");
        }
      }
      SetLoginType(TypeLogin::Custom);
      LoginHost::Get().SetBackendPlayerId(t.result.value("playerId", std::string()));
      if (OnLoginSuccess) OnLoginSuccess();
      LoggedIn.Invoke();
    } else {
      // On failure only the type changes: the player id in the host stays as it was, and neither
      // `OnLoginSuccess` nor `LoggedIn` runs.
      SetLoginType(TypeLogin::NoInternet);
      Log::Info("----------------Can Not Login To PlayFab------------------{}", t.error);
    }
    if (callback) callback();
  });
}

// Refills the mirror from the backend. Listeners of `OnMyDataLoaded` run before `callback`; on
// failure the mirror is left alone and only `callback` hears of it.
void PlayfabManager::OnLoadMyData(std::function<void(bool)> callback) {
  auto task = GameBackend::Get().GetUserData(LoginHost::Get().BackendPlayerId(), std::nullopt);
  OnAnswer(task, [this, callback = std::move(callback)](const GameBackend::Task& t) {
    if (t.IsCompleted()) {
      if (!_UserData) _UserData = std::make_unique<UserData>();
      _UserData->ToObject(DataMap(t.result));
      OnMyDataLoaded.Invoke();
      if (callback) callback(true);
    } else {
      Log::Info("Cannot get mydata from server!");
      if (callback) callback(false);
    }
  });
}

// Rebuilds the dictionary from the device's data and sends all its entries in one write.
// `isWrited` is set only once the backend has confirmed.
void PlayfabManager::UpdateMyData() {
  if (!_UserData) _UserData = std::make_unique<UserData>();
  _UserData->ToDictionaryFromDataDevice();
  GameBackend::DataWrite write;
  for (const auto& [k, v] : _UserData->Data) write[k] = v;
  OnAnswer(GameBackend::Get().UpdateUserData(write), [this](const GameBackend::Task& t) {
    if (!t.IsCompleted()) return;
    if (_UserData) _UserData->isWrited = true;
    Log::Info("Update my data to server success!{}", t.result.value("dataVersion", int64_t(0)));
  });
}

// Writes a single key straight to the backend. The `_UserData` mirror is not updated, so it shows
// the new value only after the next load.
void PlayfabManager::CustomMyData(const std::string& key, const std::string& value,
                                  std::function<void(bool)> callback) {
  OnAnswer(GameBackend::Get().UpdateUserData({{key, value}}),
           [callback = std::move(callback)](const GameBackend::Task& t) {
             if (t.IsCompleted())
               Log::Info("CustomMyData my data to server success!{}", t.result.value("dataVersion", int64_t(0)));
             if (callback) callback(t.IsCompleted());
           });
}

void PlayfabManager::OnLoadFriendsList() {
  if (LoginHost::Get().LoginType() != TypeLogin::Facebook) return;
  OnAnswer(GameBackend::Get().GetFriendsList(), [this](const GameBackend::Task& t) {
    if (!t.IsCompleted()) return;
    if (!_UserData) _UserData = std::make_unique<UserData>();
    // The old list is cleared only after a successful answer, so a failed request keeps it. A
    // reply without a "friends" array leaves the list empty, and the host is still told.
    _UserData->ListFriends.clear();
    if (auto it = t.result.find("friends"); it != t.result.end() && it->is_array())
      for (const auto& f : *it) {
        if (!f.is_object()) continue;
        FriendData entry;
        entry.friendInfo = f;
        _UserData->ListFriends.push_back(std::move(entry));
      }
    LoginHost::Get().FriendListLoaded();
  });
}

// Checks the local list first to spare a request that would be refused. With "a,b" stored, sending
// to "a" is refused as already sent, and sending to "c" goes to the backend; with five ids stored,
// every send is refused, the limit being tested first.
void PlayfabManager::OnSendLifeToFriend(const std::string& ID, std::function<void(bool, const std::string&)> callback) {
  const std::string former = engine::PlayerPrefs::GetString(kSentLivesPref, "");
  const auto sent = SplitIdList(former);
  if (int(sent.size()) >= kDailyLifeSends) {
    if (callback) callback(false, kSendLimitMessage);
    return;
  }
  if (std::find(sent.begin(), sent.end(), ID) != sent.end()) {
    if (callback) callback(false, kSentTodayMessage);
    return;
  }
  auto task = GameBackend::Get().ExecuteFunction("AppendLifeSender", nlohmann::ordered_json{{"friendId", ID}});
  OnAnswer(task, [ID, callback = std::move(callback)](const GameBackend::Task& t) {
    if (t.IsCompleted()) {
      // Read again instead of reusing `former`, because another send may have been recorded during
      // the wait. "a,b" becomes "a,b,c"; an empty list becomes "c" without a leading comma. Failed
      // sends are not recorded, so they can be tried again.
      const std::string now = engine::PlayerPrefs::GetString(kSentLivesPref, "");
      engine::PlayerPrefs::SetString(kSentLivesPref, now.empty() ? ID : now + "," + ID);
      if (callback) callback(true, "");
      return;
    }
    // The backend keeps the same limits; its refusal names which.
    if (t.error == server::errors::kLimitReached) {
      if (callback) callback(false, kSendLimitMessage);
    } else if (t.error == server::errors::kAlreadySent) {
      if (callback) callback(false, kSentTodayMessage);
    } else {
      Log::Info("Send life failed to friend {}: {}", ID, t.error);
      if (callback) callback(false, kSendFailedMessage);
    }
  });
}

void PlayfabManager::OnLoadProfile(const std::string& ID, std::function<void(const nlohmann::ordered_json&)> callback) {
  OnAnswer(GameBackend::Get().GetPlayerProfile(ID), [callback = std::move(callback)](const GameBackend::Task& t) {
    if (t.IsCompleted()) {
      if (callback) callback(t.result);
      return;
    }
    Log::Info("Cannot load profile: {}", t.error);
    // `nullptr` becomes a JSON null here, so the callback should test for null before reading
    // fields.
    if (callback) callback(nullptr);
  });
}

// `callback` gets true only when the backend really removed an entry. A completed claim with
// "removed" 0, such as for a sender no longer listed, gives false but still refreshes the mirror
// from "value".
void PlayfabManager::ClaimLifeFrom(const std::string& senderId, std::function<void(bool)> callback) {
  OnAnswer(GameBackend::Get().ClaimLifeSender(senderId),
           [this, callback = std::move(callback)](const GameBackend::Task& t) {
             if (t.IsCompleted() && _UserData) _UserData->LifeFromFriends = t.result.value("value", std::string());
             if (callback) callback(t.IsCompleted() && t.result.value("removed", 0) > 0);
           });
}

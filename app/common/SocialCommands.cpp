/*
 * Lets a script control the local social network and use the friend features of the game's
 * backend. The login, user and friend forms change the local network in one step, while send and
 * data start a backend call and repeat their step each frame until the callback has filled a
 * shared answer. Word counts are checked while parsing, but a missing local network, backend
 * component or friend is found only when the step runs, and then fails the script at that line.
 */
#include "app/common/SocialCommands.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "app/common/ScriptCommands.h"
#include "app/common/ScriptRunner.h"
#include "engine/Time.h"
#include "engine/services/social/LocalSocialNetwork.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayfabManager.h"

using engine::services::LocalSocialNetwork;
using Result = ScriptRunner::Result;
using Json = nlohmann::ordered_json;

namespace {

constexpr double kFriendWait = 10;

// Gives an empty string when there is no word at from, which is how a line without a name passes
// an empty one. The words user, 7, Blue, Fox from index 2 give "Blue Fox".
std::string JoinFrom(const std::vector<std::string>& words, size_t from) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
  return out;
}

// On null the script has already been failed, so callers only have to return.
LocalSocialNetwork* Local(ScriptRunner& runner) {
  auto* local = dynamic_cast<LocalSocialNetwork*>(&engine::services::SocialNetwork::Get());
  if (!local) runner.Fail("the social network is not the local stand-in");
  return local;
}

// Null covers a missing component, user data that is not there yet and an unknown id alike, so a
// caller may try again later. The result points into ListFriends, so look it up again each frame
// instead of keeping it.
const FriendData* FriendBySocialId(const std::string& id) {
  PlayfabManager* pm = PlayfabManager::Instance();
  if (!pm || !pm->_UserData) return nullptr;
  for (const FriendData& f : pm->_UserData->ListFriends)
    if (f.friendInfo.value("socialId", std::string()) == id) return &f;
  return nullptr;
}

bool Send(ScriptRunner& runner, const std::string& id) {
  // Step and callback share these through pointers: the step is called many times, and the
  // callback may arrive between two calls, so it holds only the answer and nothing from the stack.
  auto deadline = std::make_shared<double>(-1);
  auto answer = std::make_shared<std::optional<std::pair<bool, std::string>>>();
  auto sent = std::make_shared<bool>(false);
  runner.Push([&runner, id, deadline, answer, sent] {
    // The 10 seconds run from the step's first call, not from the start of the script.
    if (*deadline < 0) *deadline = engine::Time::unscaledTime + kFriendWait;
    if (!*sent) {
      const FriendData* f = FriendBySocialId(id);
      if (!f) {
        // The limit covers only the search for the friend. Once the life is sent, the step waits
        // for the answer without a limit.
        if (engine::Time::unscaledTime < *deadline) return Result::Again;
        runner.Fail("no friend " + id + " in the friend list within 10 s");
        return Result::Now;
      }
      *sent = true;
      f->OnSendLifeToThis([answer](bool ok, const std::string& message) { *answer = std::make_pair(ok, message); });
    }
    // If the callback came during the call above, the answer is printed in this same frame.
    if (!*answer) return Result::Again;
    runner.Print(Json{{"send", id}, {"ok", (*answer)->first}, {"message", (*answer)->second}}.dump());
    return Result::Now;
  });
  return true;
}

bool Data(ScriptRunner& runner) {
  auto answer = std::make_shared<std::optional<bool>>();
  auto asked = std::make_shared<bool>(false);
  runner.Push([&runner, answer, asked] {
    PlayfabManager* pm = PlayfabManager::Instance();
    if (!pm) {
      runner.Fail("no backend session component");
      return Result::Now;
    }
    if (!*asked) {
      *asked = true;
      // Asked only once; later calls of the step just look at the answer.
      pm->OnLoadMyData([answer](bool ok) { *answer = ok; });
    }
    if (!*answer) return Result::Again;
    // A failed read does not fail the script: "read" is false and the rest shows the data held at
    // that moment.
    Json j{{"playerId", LoginHost::Get().BackendPlayerId()}, {"read", **answer}};
    // Fetched after the answer, so it is the data as it stands after the read. Without any, the
    // same keys are printed with empty values.
    const UserData* data = pm->_UserData.get();
    j["Level_Max"] = data ? data->LevelMax : "";
    j["Free_Lives_From_Friends"] = data ? data->LifeFromFriends : "";
    Json friends = Json::array();
    if (data)
      for (const FriendData& f : data->ListFriends) friends.push_back(f.friendInfo.value("socialId", std::string()));
    j["friends"] = friends;
    runner.Print(j.dump());
    return Result::Now;
  });
  return true;
}

}  // namespace

bool SocialCommands::Social(ScriptRunner& runner, const std::vector<std::string>& args, std::string& error) {
  const std::string form = args.empty() ? "" : args[0];
  if (form == "login") {
    // The outcome is checked here because the capture below dereferences the same lookup.
    if (args.size() != 2 || !LocalSocialNetwork::OutcomeNamed(args[1])) {
      error = "\"social login\" takes ok, cancel or error";
      return false;
    }
    runner.Push([&runner, o = *LocalSocialNetwork::OutcomeNamed(args[1])] {
      if (auto* local = Local(runner)) local->SetNextLogin(o);
      return Result::Now;
    });
    return true;
  }
  if (form == "user" || form == "friend") {
    if (args.size() < 2) {
      error = "\"social " + form + "\" takes an id and a name";
      return false;
    }
    runner.Push([&runner, form, id = args[1], name = JoinFrom(args, 2)] {
      LocalSocialNetwork* local = Local(runner);
      if (!local) return Result::Now;
      // The step fails the script when the network refuses, so later lines never run with a user
      // or friend that was not set up.
      if (!(form == "user" ? local->SetUser(id, name) : local->AddFriend(id, name)))
        runner.Fail("the social network did not take the " + form + " " + id);
      return Result::Now;
    });
    return true;
  }
  if (form == "send") {
    if (args.size() != 2) {
      error = "\"social send\" takes a friend's social id";
      return false;
    }
    return Send(runner, args[1]);
  }
  if (form == "data") {
    if (args.size() != 1) {
      error = "\"social data\" takes nothing after it";
      return false;
    }
    return Data(runner);
  }
  error = "\"social\" takes login, user, friend, send or data";
  return false;
}

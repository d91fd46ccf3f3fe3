/*
 * Serves a short list of named requests and refuses any other. `Run` picks the handler by the
 * request's name; the handlers check the arguments and the caller's rights before they touch the
 * storage. Checks that depend on stored data which the request then changes run inside
 * `Atomically`, where the work fills an `answer` declared outside it and returns whether to
 * commit. Writes to player data also raise the data version of the player whose data changed.
 */
#include "server/core/TrustedFunction.h"

#include <algorithm>
#include <set>

#include "server/core/Args.h"

namespace server {

namespace {
// Empty text and text of blanks alone both count as nothing.
bool HasText(const std::string& s) {
  return std::any_of(s.begin(), s.end(),
                     [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
}

// The levels a tournament record names; nothing when "levels" is there but not a list of
// distinct positive level numbers.
std::optional<std::set<int64_t>> Levels(const Json& record) {
  std::set<int64_t> out;
  auto it = record.find("levels");
  // A record without "levels" is valid and names no levels.
  if (it == record.end()) return out;
  if (!it->is_array()) return std::nullopt;
  for (const auto& v : *it) {
    // `insert` reports false for a number already in the set, so [3, 3] is refused.
    if (!v.is_number_integer() || v.get<int64_t>() <= 0 || !out.insert(v.get<int64_t>()).second) return std::nullopt;
  }
  return out;
}
}  // namespace

Answer TrustedFunction::Run(const Json& args, const Account& caller) {
  const std::string request = args::Text(args, "request").value_or("");
  // Arguments that are missing or no object become an empty object, so the handlers report them as
  // missing fields.
  const Json a = args.contains("args") && args["args"].is_object() ? args["args"] : Json::object();
  if (request == "AppendLifeSender") return AppendLifeSender(a, caller);
  if (request == "GetUserData") return GetUserData(a, caller);
  if (request == "UpdateUserData") return UpdateUserData(a, caller);
  if (request == "GetPlayerInfo" || request == "GetPlayerProfile") {
    auto target = args::Segment(a, "playerId");
    if (!target) return Answer::Fail(errors::kInvalidArguments, "playerId");
    if (request == "GetPlayerInfo") {
      if (*target != caller.playerId) return Answer::Fail(errors::kNotAllowed, "only the caller's own account");
      return Answer::Ok(Json{{"playerId", caller.playerId}, {"titleAccountId", caller.titleAccountId}});
    }
    auto acc = backend_.storage().AccountById(*target);
    auto group = backend_.OwnTournamentGroup(caller);
    // An unknown player, a caller without a group and a player outside it get the same refusal, so
    // the answer does not tell which it was.
    if (!acc || !group || !backend_.IsMember(*group, *acc)) {
      return Answer::Fail(errors::kNotAllowed, "only members of the caller's tournament group");
    }
    return Answer::Ok(backend_.Profile(*acc));
  }
  return Answer::Fail(errors::kNotAllowed, "the function does not serve " + request);
}

Answer TrustedFunction::AppendLifeSender(const Json& a, const Account& caller) {
  auto friendId = args::Segment(a, "friendId");
  if (!friendId) return Answer::Fail(errors::kInvalidArguments, "friendId");
  Storage& st = backend_.storage();
  auto target = st.AccountById(*friendId);
  if (!target || !backend_.AreFriends(caller, *target)) {
    return Answer::Fail(errors::kNotAllowed, "lives go only to friends");
  }
  const int64_t day = backend_.Today();
  std::optional<Answer> answer;
  // The count, the record of the send and the longer list stand or fall together; without the
  // transaction two requests at once could both pass the limit, or one could overwrite the other's
  // addition to the list.
  st.Atomically([&] {
    // Checked before the duplicate, so a caller at the limit gets this error even for a friend
    // already served today. With a limit of 5, the sixth send of the day fails.
    if (st.LifeSendsOn(day, caller.playerId) >= backend_.settings().dailyLifeSends) {
      answer = Answer::Fail(errors::kLimitReached, "the day's sends are used up");
      return false;
    }
    if (!st.AddLifeSend(day, caller.playerId, target->playerId)) {
      answer = Answer::Fail(errors::kAlreadySent, "a life to this friend today");
      return false;
    }
    const std::string former = st.DataValue(target->playerId, keys::kFriendLives).value_or("");
    // The list is text joined by commas: "A,B" and a caller C give "A,B,C". A blank former value
    // is replaced, which avoids a leading comma.
    const std::string value = HasText(former) ? former + "," + caller.playerId : caller.playerId;
    st.SetData(target->playerId, keys::kFriendLives, value);
    // The receiver's data changed, so it is the receiver's version that rises, not the caller's.
    st.NextDataVersion(target->playerId);
    answer = Answer::Ok();
    return true;
  });
  return *answer;
}

Answer TrustedFunction::GetUserData(const Json& a, const Account& caller) {
  auto target = args::Segment(a, "playerId");
  auto wanted = args::Segments(a, "keys");
  if (!target || !wanted || wanted->empty()) return Answer::Fail(errors::kInvalidArguments, "playerId and keys");
  const bool own = *target == caller.playerId;
  // All keys are checked before the first read, so one forbidden key refuses the whole request.
  // The reward is readable by its owner alone.
  for (const auto& k : *wanted) {
    const bool allowed = k == keys::kTournament || (own && k == keys::kTournamentReward);
    if (!allowed) return Answer::Fail(errors::kNotAllowed, "the function does not read " + k);
  }
  Storage& st = backend_.storage();
  if (!own) {
    auto acc = st.AccountById(*target);
    auto group = backend_.OwnTournamentGroup(caller);
    if (!acc || !group || !backend_.IsMember(*group, *acc)) {
      return Answer::Fail(errors::kNotAllowed, "only members of the caller's tournament group");
    }
  }
  Json data = Json::object();
  for (const auto& k : *wanted) {
    // A key without a value is left out of the answer instead of appearing as null.
    if (auto v = st.DataValue(*target, k)) data[k] = *v;
  }
  return Answer::Ok(Json{{"playerId", *target}, {"data", data}});
}

Answer TrustedFunction::UpdateUserData(const Json& a, const Account& caller) {
  auto target = args::Segment(a, "playerId");
  if (!target) return Answer::Fail(errors::kInvalidArguments, "playerId");
  if (*target != caller.playerId) return Answer::Fail(errors::kNotAllowed, "only the caller's own data");
  auto it = a.find("data");
  // Exactly one entry, which also makes `begin()` below valid.
  if (it == a.end() || !it->is_object() || it->size() != 1) {
    return Answer::Fail(errors::kNotAllowed, "one key at a time");
  }
  const std::string key = it->begin().key();
  const Json& value = it->begin().value();
  Storage& st = backend_.storage();
  // The reward can only be removed here; any other value for it falls through to the refusal at
  // the end.
  if (key == keys::kTournamentReward && value.is_null()) {
    int64_t version = 0;
    st.Atomically([&] {
      st.SetData(caller.playerId, keys::kTournamentReward, std::nullopt);
      version = st.NextDataVersion(caller.playerId);
      return true;
    });
    return Answer::Ok(Json{{"dataVersion", version}});
  }
  if (key == keys::kTournament && value.is_string()) {
    // With exceptions turned off, malformed text yields a discarded value, which
    // `UpdateTournament` refuses because it is not an object.
    Json record = Json::parse(value.get<std::string>(), nullptr, false);
    return UpdateTournament(record, caller);
  }
  return Answer::Fail(errors::kNotAllowed, "the function does not write " + key);
}

Answer TrustedFunction::UpdateTournament(const Json& record, const Account& caller) {
  // Each `contains` stands before the lookup of the same key, because `[]` on a constant JSON
  // object requires the key to exist.
  if (!record.is_object() || !record.contains("name") || !record["name"].is_string() || !record.contains("group") ||
      !record["group"].is_string() || !record.contains("star") || !record["star"].is_number_integer() ||
      !record.contains("isJoin") || !record["isJoin"].is_boolean()) {
    return Answer::Fail(errors::kInvalidArguments, "not a tournament record");
  }
  auto levels = Levels(record);
  if (!levels) return Answer::Fail(errors::kInvalidArguments, "levels");
  Storage& st = backend_.storage();
  std::optional<Answer> answer;
  st.Atomically([&] {
    auto formerText = st.DataValue(caller.playerId, keys::kTournament);
    // No stored text gives a JSON null and unreadable text a discarded value; neither is an
    // object, so an update needs a record that is already there.
    Json former = formerText ? Json::parse(*formerText, nullptr, false) : Json();
    if (!former.is_object()) {
      answer = Answer::Fail(errors::kNotAllowed, "no tournament to write");
      return false;
    }
    if (former.value("name", std::string()) != record["name"].get<std::string>() ||
        former.value("group", std::string()) != record["group"].get<std::string>()) {
      answer = Answer::Fail(errors::kNotAllowed, "the name and the group are the operator's");
      return false;
    }
    // Stored levels that are absent or malformed count as none.
    auto formerLevels = Levels(former).value_or(std::set<int64_t>{});
    // `std::includes` needs sorted ranges, which the sets provide.
    if (!std::includes(levels->begin(), levels->end(), formerLevels.begin(), formerLevels.end())) {
      answer = Answer::Fail(errors::kNotAllowed, "levels already counted cannot go");
      return false;
    }
    // The former levels are all among the new ones, so the difference in size is the number of
    // levels added and cannot be negative.
    const int64_t won = static_cast<int64_t>(levels->size() - formerLevels.size());
    const int64_t before =
        former.contains("star") && former["star"].is_number_integer() ? former["star"].get<int64_t>() : 0;
    const int64_t after = record["star"].get<int64_t>();
    // From levels {1, 2} with 4 stars, a record with {1, 2, 5} may hold 4 to 7 stars; with no new
    // level the stars must stay the same.
    if (after < before || after - before > 3 * won) {
      answer = Answer::Fail(errors::kNotAllowed, "stars rise by at most 3 a level won");
      return false;
    }
    // Replaces the stored record whole; nothing of the former one is merged in.
    st.SetData(caller.playerId, keys::kTournament, record.dump());
    answer = Answer::Ok(Json{{"dataVersion", st.NextDataVersion(caller.playerId)}});
    return true;
  });
  return *answer;
}

}  // namespace server

/*
 * Turns one request into one answer. Handle wraps Dispatch, which picks a path by the operation
 * name: logins open a session, names starting with "Operator." go through the credential check,
 * and the rest need a session token that leads to a stored account. OnSession then answers the
 * player's request itself or hands it to Leaderboard, StarStatistic, TrustedFunction or GiftCodes,
 * which work on this same Backend. State lives in the Storage reference, so changes that belong
 * together run inside one Atomically call. Its lambda returns whether there is something to keep
 * and leaves its result in captured variables.
 */
#include "server/core/Backend.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "server/core/Args.h"
#include "server/core/GiftCodes.h"
#include "server/core/Secrets.h"
#include "server/core/StarStatistic.h"
#include "server/core/TrustedFunction.h"

namespace server {

namespace {
// Both limits serve as the default and as the upper bound of the "max" argument, so a request can
// ask for fewer rows but not for more.
constexpr int kMaxLeaderboardRows = 100;
constexpr int kMaxAroundPlayer = 3;

// Accepts digits alone, without sign or spaces. Nine digits at most keep the value at 999999999 or
// below, which fits a 32-bit int; leading zeros pass.
bool IsDecimal(const std::string& s) {
  return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty list gives one empty string.
// Callers have to drop blanks themselves. The loop runs while start <= size so that the piece
// after the last comma is taken too; after it start is size + 1 and the loop ends.
std::vector<std::string> SplitIds(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    out.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

std::string JoinIds(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) {
    if (!out.empty()) out += ',';
    out += id;
  }
  return out;
}

// An empty string counts as blank, because all_of holds for an empty range. ClaimLifeSender relies
// on this to drop the empty pieces SplitIds returns.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}
}  // namespace

Backend::Backend(Storage& storage, SocialDirectory* social, BackendSettings settings, std::function<int64_t()> today)
    : storage_(storage), social_(social), settings_(std::move(settings)), today_(std::move(today)) {}

// An injected clock replaces the system one for everything that counts in days. It must count from
// 1970-01-01 as well, since gift codes compare this number with DayOfDate.
int64_t Backend::Today() const {
  if (today_) return today_();
  using namespace std::chrono;
  // The cast drops the part of the day already gone, so the number changes at midnight UTC.
  return duration_cast<days>(system_clock::now().time_since_epoch()).count();
}

// Turns exceptions derived from std::exception into a failed answer, so handlers can let storage
// and JSON errors propagate. Both kinds are reported as kStorageFailed.
Answer Backend::Handle(const Request& request) {
  try {
    return Dispatch(request);
  } catch (const StorageError& e) {
    return Answer::Fail(errors::kStorageFailed, e.what());
  } catch (const std::exception& e) {
    return Answer::Fail(errors::kStorageFailed, e.what());
  }
}

Answer Backend::Dispatch(const Request& r) {
  if (r.op == "LoginWithCustomID") return Login(r, false);
  if (r.op == "LoginWithSocial") return Login(r, true);
  // rfind with position 0 tests for a prefix without searching the rest. Operator requests branch
  // off before the session check: they prove themselves by their credential and need no login.
  if (r.op.rfind("Operator.", 0) == 0) return Operator(r);
  if (r.session.empty()) return Answer::Fail(errors::kNotLoggedIn, "no session");
  // Sessions are stored under the digest of the token, so the token has to be digested the same
  // way here as in OpenSession.
  auto playerId = storage_.SessionPlayer(Digest(r.session));
  if (!playerId) return Answer::Fail(errors::kNotLoggedIn, "unknown session");
  auto caller = storage_.AccountById(*playerId);
  if (!caller) return Answer::Fail(errors::kNotLoggedIn, "no account");
  return OnSession(r, *caller);
}

// Draws a new token on each login and stores its digest; the token itself appears just in this
// answer. Members of extra are copied last and would replace a standard member of the same name.
// Login passes the new device secret this way.
Answer Backend::OpenSession(const Account& a, bool created, Json extra) {
  const std::string token = RandomHex(32);
  storage_.PutSession(Digest(token), a.playerId);
  Json value{{"playerId", a.playerId}, {"sessionTicket", token}, {"newlyCreated", created}};
  for (auto& [k, v] : extra.items()) value[k] = v;
  return Answer::Ok(std::move(value));
}

Answer Backend::Login(const Request& r, bool social) {
  const Json& a = r.args;
  // An absent titleId counts as empty text, so it is refused as soon as the settings name a title.
  if (!settings_.titleId.empty() && args::Text(a, "titleId").value_or("") != settings_.titleId) {
    return Answer::Fail(errors::kLoginFailed, "unknown title");
  }
  const bool create = args::Flag(a, "createAccount");
  if (!social) {
    auto customId = args::Segment(a, "customId");
    if (!customId) return Answer::Fail(errors::kInvalidArguments, "customId");
    const std::string secret = args::Text(a, "secret").value_or("");
    std::optional<Answer> answer;
    // Lookup and creation share one transaction, so the decision to create rests on the same state
    // the new account is written to. Each path through the lambda fills answer, which makes the
    // dereference after it valid.
    storage_.Atomically([&] {
      if (auto acc = storage_.AccountByCustomId(*customId)) {
        // An existing account is opened whatever createAccount says, provided the secret matches.
        // The empty secret is refused before any digest is compared.
        if (secret.empty() || !SameSecret(Digest(secret), acc->secretDigest)) {
          answer = Answer::Fail(errors::kLoginFailed, "the device account needs its secret");
        } else {
          answer = OpenSession(*acc, false, Json::object());
        }
        return true;
      }
      if (!create) {
        answer = Answer::Fail(errors::kNotFound, "no such account");
        return false;
      }
      Account acc;
      acc.playerId = RandomHex(8);
      acc.titleAccountId = RandomHex(8);
      acc.customId = *customId;
      // The account keeps the digest alone, so this answer is the one place where the client can
      // learn the secret. It must keep it for later logins with the same customId.
      const std::string newSecret = RandomHex(32);
      acc.secretDigest = Digest(newSecret);
      storage_.PutAccount(acc);
      answer = OpenSession(acc, true, Json{{"secret", newSecret}});
      return true;
    });
    return *answer;
  }
  const std::string token = args::Text(a, "accessToken").value_or("");
  if (token.empty() || !social_) return Answer::Fail(errors::kLoginFailed, "no access token");
  // The network is asked before the transaction starts, so storage is not held during that call.
  // The id it returns must also be a safe segment, since it becomes a lookup key.
  auto user = social_->VerifyToken(token);
  if (!user || !IsSafeSegment(user->id))
    return Answer::Fail(errors::kLoginFailed, "the social network refused the token");
  std::optional<Answer> answer;
  storage_.Atomically([&] {
    if (auto acc = storage_.AccountBySocialId(user->id)) {
      answer = OpenSession(*acc, false, Json::object());
      return true;
    }
    if (!create) {
      answer = Answer::Fail(errors::kNotFound, "no such account");
      return false;
    }
    Account acc;
    acc.playerId = RandomHex(8);
    acc.titleAccountId = RandomHex(8);
    acc.socialId = user->id;
    // Name and picture are taken from the network when the account is made. Later logins leave
    // them alone, so a name set with UpdateUserTitleDisplayName stays.
    acc.displayName = user->name;
    acc.avatarUrl = user->pictureUrl;
    storage_.PutAccount(acc);
    answer = OpenSession(acc, true, Json::object());
    return true;
  });
  return *answer;
}

// The locations array is always present and stays empty when no country is known, so readers need
// not test for the member.
Json Backend::Profile(const Account& a) const {
  Json locations = Json::array();
  if (!a.countryCode.empty()) locations.push_back(Json{{"countryCode", a.countryCode}});
  return Json{
      {"playerId", a.playerId}, {"displayName", a.displayName}, {"avatarUrl", a.avatarUrl}, {"locations", locations}};
}

// Asks the network for the list of a and looks for b in it; the reverse direction is not checked.
// The cheap tests come first, so no query is made when either side lacks a social id, and a player
// is not their own friend.
bool Backend::AreFriends(const Account& a, const Account& b) {
  if (!social_ || a.socialId.empty() || b.socialId.empty() || a.playerId == b.playerId) return false;
  auto ids = social_->FriendIds(a.socialId);
  return std::find(ids.begin(), ids.end(), b.socialId) != ids.end();
}

// Compares title account ids, not player ids, because that is what group rows hold. An invited
// player is not yet a member.
bool Backend::IsMember(const std::string& groupId, const Account& a) {
  for (const auto& m : storage_.Members(groupId)) {
    if (m.titleAccountId == a.titleAccountId && m.role == "members") return true;
  }
  return false;
}

std::optional<std::string> Backend::OwnTournamentGroup(const Account& caller) {
  auto record = storage_.DataValue(caller.playerId, keys::kTournament);
  if (!record) return std::nullopt;
  // With exceptions switched off, malformed text gives a discarded value, which fails the
  // is_object test below like any other wrong type.
  Json j = Json::parse(*record, nullptr, false);
  if (!j.is_object() || !j.contains("group") || !j["group"].is_string()) return std::nullopt;
  std::string group = j["group"].get<std::string>();
  // The record alone proves nothing: the group must also list the caller as a member. A record
  // left over from a group the player is not in gives no group.
  if (!IsSafeSegment(group) || !IsMember(group, caller)) return std::nullopt;
  return group;
}

// Both roles are listed even when empty. Any role other than "members" lands in the invited list,
// and a member whose account is not found gets an empty master_player_account.
Json Backend::MembersAnswer(const std::string& groupId) {
  Json members = Json::array(), invited = Json::array();
  for (const auto& m : storage_.Members(groupId)) {
    auto acc = storage_.AccountByTitleId(m.titleAccountId);
    Json entry{{"titleAccountId", m.titleAccountId},
               {"lineage", Json{{"master_player_account", acc ? acc->playerId : std::string()}}}};
    (m.role == "members" ? members : invited).push_back(std::move(entry));
  }
  return Json{{"roles", Json::array({Json{{"roleId", "members"}, {"members", members}},
                                     Json{{"roleId", "invited"}, {"members", invited}}})}};
}

// Each branch checks its own arguments and returns, so a name that matches none falls through to
// kUnknownOperation. The caller is the account Dispatch loaded for this request.
Answer Backend::OnSession(const Request& r, const Account& caller) {
  const Json& a = r.args;
  if (r.op == "UpdateUserTitleDisplayName" || r.op == "UpdateAvatarUrl") {
    const bool name = r.op == "UpdateUserTitleDisplayName";
    auto value = args::Text(a, name ? "displayName" : "imageUrl");
    // The limits count bytes, not characters, so a name in a multi-byte script reaches 64 sooner.
    if (!value || value->size() > (name ? 64u : 2048u)) return Answer::Fail(errors::kInvalidArguments, "value");
    Account acc = caller;
    (name ? acc.displayName : acc.avatarUrl) = *value;
    storage_.PutAccount(acc);
    return Answer::Ok();
  }
  if (r.op == "GetAccountInfo") {
    return Answer::Ok(Json{{"playerId", caller.playerId}, {"titleAccountId", caller.titleAccountId}});
  }
  if (r.op == "GetUserData") {
    auto target = args::Text(a, "playerId").value_or(caller.playerId);
    if (!IsSafeSegment(target)) return Answer::Fail(errors::kInvalidArguments, "playerId");
    // Tells a request without a key list, which gets all visible keys, from one with a list, which
    // gets just the keys named in it.
    bool listed = false;
    auto wanted = args::Segments(a, "keys", &listed);
    if (!wanted) return Answer::Fail(errors::kInvalidArguments, "keys");
    if (!storage_.AccountById(target)) return Answer::Fail(errors::kNotFound, "no such player");
    const bool own = target == caller.playerId;
    Json data = Json::object();
    for (const auto& [k, v] : storage_.Data(target)) {
      if (!own && k != keys::kLevelMax) continue;  // others see only what the leaderboards show
      if (listed && std::find(wanted->begin(), wanted->end(), k) == wanted->end()) continue;
      data[k] = v;
    }
    return Answer::Ok(Json{{"playerId", target}, {"data", data}});
  }
  if (r.op == "UpdateUserData") {
    auto it = a.find("data");
    if (it == a.end() || !it->is_object() || it->empty()) return Answer::Fail(errors::kInvalidArguments, "data");
    // The whole object is checked before anything is written, so one bad entry refuses the request
    // and leaves the data unchanged. A null value is let through and reaches SetData as nullopt.
    for (const auto& [k, v] : it->items()) {
      if (!IsSafeSegment(k)) return Answer::Fail(errors::kInvalidArguments, "key");
      if (k != keys::kLevelMax) return Answer::Fail(errors::kNotAllowed, "a player does not write " + k);
      if (!v.is_null() && !(v.is_string() && IsDecimal(v.get<std::string>()))) {
        return Answer::Fail(errors::kInvalidArguments, "value of " + k);
      }
    }
    int64_t version = 0;
    storage_.Atomically([&] {
      for (const auto& [k, v] : it->items()) {
        storage_.SetData(caller.playerId, k,
                         v.is_null() ? std::nullopt : std::optional<std::string>(v.get<std::string>()));
      }
      version = storage_.NextDataVersion(caller.playerId);
      return true;
    });
    return Answer::Ok(Json{{"dataVersion", version}});
  }
  if (r.op == "ClaimLifeSender") {
    auto sender = args::Segment(a, "senderId");
    if (!sender) return Answer::Fail(errors::kInvalidArguments, "senderId");
    int removed = 0;
    std::string left;
    // Removes every occurrence of the sender: with "a,b,a" stored, claiming "a" gives removed 2
    // and leaves "b". Reading and writing in one transaction keeps a life added in between from
    // being lost. Blank pieces are dropped along the way, but if the sender is not found the list
    // stays as it was.
    storage_.Atomically([&] {
      std::vector<std::string> kept;
      for (auto& id : SplitIds(storage_.DataValue(caller.playerId, keys::kFriendLives).value_or(""))) {
        if (id == *sender) {
          ++removed;
        } else if (!IsBlank(id)) {
          kept.push_back(id);
        }
      }
      if (removed == 0) return false;
      left = JoinIds(kept);
      storage_.SetData(caller.playerId, keys::kFriendLives, left);
      storage_.NextDataVersion(caller.playerId);
      return true;
    });
    // Nothing was removed, so left was never filled; the stored list is read to give the client
    // its current value.
    if (removed == 0) left = storage_.DataValue(caller.playerId, keys::kFriendLives).value_or("");
    return Answer::Ok(Json{{"removed", removed}, {"value", left}});
  }
  if (r.op == "GetFriendsList") {
    Json friends = Json::array();
    if (social_ && !caller.socialId.empty()) {
      for (const auto& sid : social_->FriendIds(caller.socialId)) {
        auto acc = storage_.AccountBySocialId(sid);
        // Friends without an account in this game are skipped.
        if (!acc || acc->playerId == caller.playerId) continue;
        Json f = Profile(*acc);
        f["socialId"] = sid;
        friends.push_back(std::move(f));
      }
    }
    return Answer::Ok(Json{{"friends", friends}});
  }
  if (r.op == "GetPlayerProfile") {
    auto target = args::Segment(a, "playerId");
    if (!target) return Answer::Fail(errors::kInvalidArguments, "playerId");
    auto acc = storage_.AccountById(*target);
    if (!acc) return Answer::Fail(errors::kNotFound, "no such player");
    return Answer::Ok(Profile(*acc));
  }
  if (r.op == "UpdatePlayerStatistics") {
    auto name = args::Segment(a, "name");
    if (!name) return Answer::Fail(errors::kInvalidArguments, "name");
    // The write is limited to the configured star statistic. Reading through Leaderboard has no
    // such limit and takes any safe name.
    if (*name != settings_.starStatistic) return Answer::Fail(errors::kNotAllowed, "a player does not write " + *name);
    return StarStatistic(*this).Push(a, caller);
  }
  if (r.op == "GetLeaderboard" || r.op == "GetFriendLeaderboard" || r.op == "GetLeaderboardAroundPlayer") {
    return Leaderboard(r, caller);
  }
  if (r.op == "AcceptGroupInvitation") {
    auto group = args::Segment(a, "groupId");
    if (!group) return Answer::Fail(errors::kInvalidArguments, "groupId");
    bool accepted = false;
    // Only an "invited" row can be raised to "members". Someone never invited, or already a
    // member, changes nothing and gets kNotAllowed.
    storage_.Atomically([&] {
      for (const auto& m : storage_.Members(*group)) {
        if (m.titleAccountId == caller.titleAccountId && m.role == "invited") {
          storage_.PutMember(*group, caller.titleAccountId, "members");
          accepted = true;
        }
      }
      return accepted;
    });
    if (!accepted) return Answer::Fail(errors::kNotAllowed, "no invitation of this group");
    return Answer::Ok();
  }
  if (r.op == "ListGroupMembers") {
    auto group = args::Segment(a, "groupId");
    if (!group) return Answer::Fail(errors::kInvalidArguments, "groupId");
    if (!IsMember(*group, caller)) return Answer::Fail(errors::kNotAllowed, "not a member of this group");
    return Answer::Ok(MembersAnswer(*group));
  }
  if (r.op == "ExecuteFunction") return TrustedFunction(*this).Run(a, caller);
  if (r.op == "RedeemGiftCode") return GiftCodes(*this).Redeem(a, caller);
  return Answer::Fail(errors::kUnknownOperation, r.op);
}

// Each of the three requests picks indices into the same full row list, and one loop at the end
// builds the answer. Thus a position is the place on the whole board, also in a friends' or nearby
// view.
Answer Backend::Leaderboard(const Request& r, const Account& caller) {
  const Json& a = r.args;
  auto name = args::Segment(a, "name");
  if (!name) return Answer::Fail(errors::kInvalidArguments, "name");
  auto rows = storage_.StatisticRows(*name);
  int64_t start = 0, count = 0;
  std::vector<size_t> picked;  // indices into rows
  if (r.op == "GetLeaderboard") {
    start = std::max<int64_t>(0, args::Int(a, "start").value_or(0));
    count = std::clamp<int64_t>(args::Int(a, "max").value_or(kMaxLeaderboardRows), 0, kMaxLeaderboardRows);
    // With 12 rows, start 10 and max 5 this picks 10 and 11. The size test stands first, so start
    // + count is not computed for a start beyond the end, where a huge value could overflow.
    for (int64_t i = start; i < static_cast<int64_t>(rows.size()) && i < start + count; ++i) {
      picked.push_back(static_cast<size_t>(i));
    }
  } else if (r.op == "GetFriendLeaderboard") {
    count = std::clamp<int64_t>(args::Int(a, "max").value_or(kMaxLeaderboardRows), 0, kMaxLeaderboardRows);
    // The caller is part of their own friend board, and without a social account is the only one
    // on it. The set also absorbs duplicates.
    std::set<std::string> wanted{caller.playerId};
    if (social_ && !caller.socialId.empty()) {
      for (const auto& sid : social_->FriendIds(caller.socialId)) {
        if (auto acc = storage_.AccountBySocialId(sid)) wanted.insert(acc->playerId);
      }
    }
    for (size_t i = 0; i < rows.size() && static_cast<int64_t>(picked.size()) < count; ++i) {
      if (wanted.count(rows[i].playerId)) picked.push_back(i);
    }
  } else {
    const std::string who = args::Text(a, "playerId").value_or(caller.playerId);
    if (!IsSafeSegment(who)) return Answer::Fail(errors::kInvalidArguments, "playerId");
    count = std::clamp<int64_t>(args::Int(a, "max").value_or(kMaxAroundPlayer), 0, kMaxAroundPlayer);
    auto at = std::find_if(rows.begin(), rows.end(), [&](const StatisticRow& s) { return s.playerId == who; });
    if (at != rows.end() && count > 0) {
      const int64_t pos = at - rows.begin();
      // Centres the window on the player, then moves it back so that it stays full at the end of
      // the board. With 6 rows, count 3 and pos 5, first is 4, then min(4, 3) = 3, so rows 3, 4
      // and 5 are picked. The outer max covers boards shorter than count. A player without a row
      // gets an empty answer.
      int64_t first = std::max<int64_t>(0, pos - (count - 1) / 2);
      first = std::max<int64_t>(0, std::min<int64_t>(first, static_cast<int64_t>(rows.size()) - count));
      for (int64_t i = first; i < static_cast<int64_t>(rows.size()) && i < first + count; ++i) {
        picked.push_back(static_cast<size_t>(i));
      }
    }
  }
  Json out = Json::array();
  for (size_t i : picked) {
    auto acc = storage_.AccountById(rows[i].playerId);
    // A row whose account is gone still appears with its id, so the positions have no gaps.
    Json row = acc ? Profile(*acc) : Json{{"playerId", rows[i].playerId}};
    // Positions count from 0.
    row["position"] = static_cast<int64_t>(i);
    row["value"] = rows[i].value;
    out.push_back(std::move(row));
  }
  return Answer::Ok(Json{{"rows", out}});
}

Answer Backend::Operator(const Request& r) {
  const Json& a = r.args;
  const std::string key = args::Text(a, "operatorKey").value_or("");
  // An empty configured credential must be refused explicitly; otherwise a request without a key
  // would compare as equal to it.
  if (settings_.operatorCredential.empty() || !SameSecret(key, settings_.operatorCredential)) {
    return Answer::Fail(errors::kNotAllowed, "operator credential");
  }
  // Nine is the length of "Operator.", which Dispatch has already matched.
  const std::string op = r.op.substr(9);
  // GiftCodes returns nothing for operations that are not its own, and the search goes on below.
  if (auto answer = GiftCodes(*this).Operator(op, a)) return *answer;
  if (op == "GetAllPlayer") {
    if (args::Text(a, "segmentId").value_or("") != settings_.allPlayersSegment) {
      return Answer::Fail(errors::kNotFound, "no such segment");
    }
    Json players = Json::array();
    for (const auto& acc : storage_.AllAccounts()) players.push_back(Profile(acc));
    return Answer::Ok(Json{{"players", players}});
  }
  if (op == "CreateGroup") {
    auto name = args::Segment(a, "groupName");
    if (!name) return Answer::Fail(errors::kInvalidArguments, "groupName");
    // The random id identifies the group in later requests; the name is just stored with it.
    const std::string id = RandomHex(8);
    storage_.PutGroup(id, *name);
    return Answer::Ok(Json{{"groupId", id}});
  }
  if (op == "DeleteGroup" || op == "GetAllMembersInGroup" || op == "InvitePlayerToGroup") {
    auto group = args::Segment(a, "groupId");
    if (!group) return Answer::Fail(errors::kInvalidArguments, "groupId");
    if (!storage_.GroupName(*group)) return Answer::Fail(errors::kNotFound, "no such group");
    if (op == "DeleteGroup") {
      storage_.Atomically([&] {
        storage_.DeleteGroup(*group);
        return true;
      });
      return Answer::Ok();
    }
    if (op == "GetAllMembersInGroup") return Answer::Ok(MembersAnswer(*group));
    auto title = args::Segment(a, "titleAccountId");
    if (!title || !storage_.AccountByTitleId(*title)) return Answer::Fail(errors::kNotFound, "no such title account");
    storage_.Atomically([&] {
      // Inviting a current member must not write "invited" over "members", which would take the
      // membership away. The request still succeeds, so it can be repeated.
      for (const auto& m : storage_.Members(*group)) {
        if (m.titleAccountId == *title && m.role == "members") return false;  // already in
      }
      storage_.PutMember(*group, *title, "invited");
      return true;
    });
    return Answer::Ok();
  }
  // The remaining operations all concern one player, so the player is resolved once here. An
  // unknown operation is therefore reported only after these checks pass.
  auto player = args::Segment(a, "playerId");
  if (!player) return Answer::Fail(errors::kInvalidArguments, "playerId");
  auto acc = storage_.AccountById(*player);
  if (!acc) return Answer::Fail(errors::kNotFound, "no such player");
  if (op == "GetPlayerInfo")
    return Answer::Ok(Json{{"playerId", acc->playerId}, {"titleAccountId", acc->titleAccountId}});
  if (op == "GetUserData") {
    bool listed = false;
    auto wanted = args::Segments(a, "keys", &listed);
    if (!wanted) return Answer::Fail(errors::kInvalidArguments, "keys");
    Json data = Json::object();
    // Unlike the player's own GetUserData, no key is hidden from the operator.
    for (const auto& [k, v] : storage_.Data(*player)) {
      if (!listed || std::find(wanted->begin(), wanted->end(), k) != wanted->end()) data[k] = v;
    }
    return Answer::Ok(Json{{"playerId", *player}, {"data", data}});
  }
  if (op == "UpdateUserData") {
    auto it = a.find("data");
    if (it == a.end() || !it->is_object()) return Answer::Fail(errors::kInvalidArguments, "data");
    for (const auto& [k, v] : it->items()) {
      // The operator may write any safe key with any text, including the keys players may not
      // write. All entries are checked before the first is stored.
      if (!IsSafeSegment(k) || !(v.is_null() || v.is_string())) return Answer::Fail(errors::kInvalidArguments, k);
    }
    int64_t version = 0;
    storage_.Atomically([&] {
      for (const auto& [k, v] : it->items()) {
        storage_.SetData(*player, k, v.is_null() ? std::nullopt : std::optional<std::string>(v.get<std::string>()));
      }
      // One version is drawn per request, however many keys it changes, in the same transaction as
      // the writes.
      version = storage_.NextDataVersion(*player);
      return true;
    });
    return Answer::Ok(Json{{"dataVersion", version}});
  }
  return Answer::Fail(errors::kUnknownOperation, r.op);
}

}  // namespace server

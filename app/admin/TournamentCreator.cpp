/*
 * Takes a tournament from start to end through backend requests, with the event file as the memory
 * between separate runs of the tool. `StartEvent` creates the groups, saves their ids with the
 * player ids and then writes the players' records. `InvitePlayersToGroups` and `EndEvent` read
 * that file back and work from its lists. The order of players in the file matters, since a
 * player's position decides the group. `EndEvent` saves the file as winners are rewarded and marks
 * it ended last, which permits the next start.
 */
#include "app/admin/TournamentCreator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace admin {

namespace {
// The strings of the array `name`; a missing key or another type gives an empty list, and elements
// that are not strings are left out.
std::vector<std::string> Texts(const Json& j, const char* name) {
  std::vector<std::string> out;
  auto it = j.find(name);
  if (it == j.end() || !it->is_array()) return out;
  for (const auto& v : *it)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

// The member ids of a group's "members" role, in the answer's order.
std::vector<std::string> MemberIds(const Json& answer) {
  std::vector<std::string> out;
  for (const auto& role : answer.value("roles", Json::array())) {
    if (role.value("roleId", std::string()) != "members") continue;
    for (const auto& m : role.value("members", Json::array())) {
      // Each level has a default, so a member without a lineage or account id gives an empty id
      // and is dropped below.
      const std::string id = m.value("lineage", Json::object()).value("master_player_account", std::string());
      if (!id.empty()) out.push_back(id);
    }
  }
  return out;
}
}  // namespace

Json EventPref::ToJson() const {
  return Json{{"name", name},
              {"groupIDs", groupIDs},
              {"playerPlayFabIds", playerPlayFabIds},
              {"rewarded", rewarded},
              {"ended", ended}};
}

// Only the group list is required. The other keys, which must match those of `ToJson`, fall back
// to defaults; a file without "ended" therefore counts as a running event, which `StartEvent` will
// not replace.
std::optional<EventPref> EventPref::FromJson(const Json& j) {
  if (!j.is_object() || !j.contains("groupIDs") || !j["groupIDs"].is_array()) return std::nullopt;
  EventPref e;
  e.name = j.value("name", std::string());
  e.groupIDs = Texts(j, "groupIDs");
  e.playerPlayFabIds = Texts(j, "playerPlayFabIds");
  e.rewarded = Texts(j, "rewarded");
  e.ended = j.value("ended", false);
  return e;
}

bool TournamentCreator::SaveToFile(const std::string& path, const std::string& text) {
  // The text goes to a neighbouring file first and is renamed over the old one, so a failed write
  // leaves the former event file as it was.
  const std::string temp = path + ".new";
  {
    std::ofstream f(temp, std::ios::trunc);
    f << text;
    if (!f.flush()) {
      out_ << "Cannot save to file " << path << "\n";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    out_ << "Cannot save to file " << path << ": " << ec.message() << "\n";
    return false;
  }
  out_ << "Save to file " << path << "\n";
  return true;
}

std::optional<std::string> TournamentCreator::ReadFromFile(const std::string& path) {
  std::ifstream f(path);
  if (!f) return std::nullopt;
  std::stringstream s;
  s << f.rdbuf();
  out_ << "Read from file " << path << "\n";
  return s.str();
}

std::optional<EventPref> TournamentCreator::ReadEvent() {
  auto text = ReadFromFile(settings_.eventFile);
  if (!text) {
    out_ << "No event file " << settings_.eventFile << "\n";
    return std::nullopt;
  }
  // A text that does not parse gives a discarded value, which `FromJson` refuses like any other
  // value that is not an object.
  auto e = EventPref::FromJson(Json::parse(*text, nullptr, false));
  if (!e) out_ << "The event file " << settings_.eventFile << " is not an event\n";
  return e;
}

bool TournamentCreator::SaveEvent(const EventPref& e) { return SaveToFile(settings_.eventFile, e.ToJson().dump(2)); }

// The event file keeps player ids, while the invitation to a group asks for the title account id,
// so each player is looked up first.
std::optional<std::string> TournamentCreator::TitleAccountId(const std::string& playerId) {
  server::Answer a = backend_.Call("GetPlayerInfo", Json{{"playerId", playerId}});
  if (!a.ok) {
    out_ << "GetPlayerInfo " << playerId << ": " << a.error << "\n";
    return std::nullopt;
  }
  return a.value.value("titleAccountId", std::string());
}

// `ReadTournament` has checked that both prize lists have one length, so ids and amounts pair up
// by position.
Json TournamentCreator::EventRewards() const {
  return Json::array(
      {Json{{"id", 0},
            {"tournamentName", settings_.eventName},
            {"itemData", Json{{"IDItems", settings_.prizeIds}, {"ValueItems", settings_.prizeValues}}}}});
}

bool TournamentCreator::StartEvent() {
  if (auto text = ReadFromFile(settings_.eventFile)) {
    auto former = EventPref::FromJson(Json::parse(*text, nullptr, false));
    // A file that cannot be understood blocks the start just like a running event, so that its
    // content is not overwritten; only an event marked ended may be replaced.
    if (!former || !former->ended) {
      out_ << "An event is running in " << settings_.eventFile << ": end it first\n";
      return false;
    }
  }
  server::Answer all = backend_.Call("GetAllPlayer", Json{{"segmentId", settings_.segment}});
  if (!all.ok) {
    out_ << "GetAllPlayer: " << all.error << " " << all.reason << "\n";
    return false;
  }
  EventPref event;
  event.name = settings_.eventName;
  for (const auto& p : all.value.value("players", Json::array()))
    event.playerPlayFabIds.push_back(p.value("playerId", std::string()));
  const size_t count = event.playerPlayFabIds.size();
  if (count == 0) {
    out_ << "No players in segment " << settings_.segment << "\n";
    return false;
  }
  out_ << "Get all player info succes\n==>> Ready to start event\n";
  const size_t size = static_cast<size_t>(settings_.groupSize);
  // Division rounded up: 205 players in groups of 100 give (205 + 99) / 100 = 3 groups, the last
  // with 5 players.
  const size_t groups = (count + size - 1) / size;
  for (size_t g = 0; g < groups; ++g) {
    server::Answer a = backend_.Call("CreateGroup", Json{{"groupName", std::to_string(g)}});
    if (!a.ok) {
      out_ << "CreateGroup " << g << ": " << a.error << " " << a.reason << "\n";
      // Takes back the groups made so far; no event file or player record of this start exists
      // yet. The answers are not looked at.
      for (const auto& id : event.groupIDs) backend_.Call("DeleteGroup", Json{{"groupId", id}});
      return false;
    }
    event.groupIDs.push_back(a.value.value("groupId", std::string()));
  }
  out_ << "Created all group\n";
  // The file is saved before any player record is written, because it alone keeps the group ids
  // that a later `EndEvent` needs. If it cannot be saved, the groups are deleted again.
  if (!SaveEvent(event)) {
    for (const auto& id : event.groupIDs) backend_.Call("DeleteGroup", Json{{"groupId", id}});
    return false;
  }
  size_t failed = 0;
  for (size_t i = 0; i < count; ++i) {
    // Player 150 with groups of 100 gets the id at index 1. The record is stored as JSON text
    // inside the data, and `EndEvent` parses it back to read "star".
    const Json record{
        {"name", settings_.eventName}, {"group", event.groupIDs[i / size]}, {"star", 0}, {"isJoin", false}};
    server::Answer a = backend_.Call(
        "UpdateUserData", Json{{"playerId", event.playerPlayFabIds[i]}, {"data", {{"Tournament", record.dump()}}}});
    if (!a.ok) {
      // One failed record does not stop the others. The event file remains in place, so the event
      // counts as running even though this start reports failure.
      ++failed;
      out_ << "UpdateUserData " << event.playerPlayFabIds[i] << ": " << a.error << "\n";
    }
  }
  if (failed) {
    out_ << failed << " of " << count << " records not written\n";
    return false;
  }
  out_ << "Sent event to all player (" << count << " players, " << groups << " groups)\n";
  return true;
}

bool TournamentCreator::InvitePlayersToGroups() {
  auto event = ReadEvent();
  if (!event) return false;
  // The size comes from the settings, not from the event file, so it must be the same as at the
  // start. With 205 players started in groups of 100 there are 3 groups; at a size of 50, player
  // 150 would look for group 3 and be counted as failed.
  const size_t size = static_cast<size_t>(settings_.groupSize);
  size_t invited = 0, failed = 0;
  for (size_t i = 0; i < event->playerPlayFabIds.size(); ++i) {
    const size_t g = i / size;
    auto title = TitleAccountId(event->playerPlayFabIds[i]);
    // A missing title account or group index is turned into a failed answer without a request, so
    // that one branch below counts and prints every failure.
    server::Answer a =
        title && g < event->groupIDs.size()
            ? backend_.Call("InvitePlayerToGroup", Json{{"groupId", event->groupIDs[g]}, {"titleAccountId", *title}})
            : server::Answer::Fail(server::errors::kNotFound, "no title account or group");
    if (a.ok) {
      ++invited;
    } else {
      ++failed;
      out_ << "InvitePlayerToGroup " << event->playerPlayFabIds[i] << ": " << a.error << "\n";
    }
  }
  out_ << "Invited " << invited << " player\n";
  return failed == 0;
}

bool TournamentCreator::RewardWinner(const std::string& playerId) {
  server::Answer read = backend_.Call("GetUserData", Json{{"playerId", playerId}, {"keys", {"TournamentReward"}}});
  if (!read.ok) {
    // Writing now could overwrite prizes that could not be read.
    out_ << "Cannot read the prizes of " << playerId << ": " << read.error << "\n";
    return false;
  }
  // The new prize comes first and the former ones are added behind it in their old order, because
  // the update below sends the whole list under one key.
  Json rewards = EventRewards();
  const Json data = read.value.value("data", Json::object());
  if (auto it = data.find("TournamentReward"); it != data.end() && it->is_string()) {
    Json former = Json::parse(it->get<std::string>(), nullptr, false);
    if (former.is_object() && former.contains("rewards") && former["rewards"].is_array())
      for (const auto& r : former["rewards"]) rewards.push_back(r);
  }
  server::Answer write =
      backend_.Call("UpdateUserData",
                    Json{{"playerId", playerId}, {"data", {{"TournamentReward", Json{{"rewards", rewards}}.dump()}}}});
  if (!write.ok) {
    out_ << "Cannot reward " << playerId << ": " << write.error << "\n";
    return false;
  }
  out_ << "Reward user " << playerId << "\n";
  return true;
}

bool TournamentCreator::EndEvent() {
  auto event = ReadEvent();
  if (!event) return false;
  if (event->ended) {
    out_ << "The event " << event->name << " has ended already\n";
    return false;
  }
  // The winners of all groups are gathered before any prize is written, so a group that cannot be
  // listed ends the run before it has changed anything.
  std::vector<std::string> winners;
  for (const auto& groupId : event->groupIDs) {
    server::Answer list = backend_.Call("GetAllMembersInGroup", Json{{"groupId", groupId}});
    if (!list.ok && list.error == server::errors::kNotFound) continue;  // deleted by an earlier end
    if (!list.ok) {
      out_ << "Get group member playfabId false: " << groupId << " " << list.error << "\n";
      return false;
    }
    const auto members = MemberIds(list.value);
    if (members.empty()) {
      out_ << "Group " << groupId << " has no members\n";
      continue;
    }
    out_ << "Get group member playfabId done\n";
    std::vector<std::pair<std::string, int64_t>> stars;
    for (const auto& id : members) {
      server::Answer a = backend_.Call("GetUserData", Json{{"playerId", id}, {"keys", {"Tournament"}}});
      // The count stays 0 unless the record parses and holds a whole number under "star".
      int64_t star = 0;
      if (a.ok) {
        const Json data = a.value.value("data", Json::object());
        if (auto it = data.find("Tournament"); it != data.end() && it->is_string()) {
          Json record = Json::parse(it->get<std::string>(), nullptr, false);
          if (record.is_object() && record.contains("star") && record["star"].is_number_integer())
            star = record["star"].get<int64_t>();
        }
        out_ << "Get player profile in group done\n";
      } else {
        out_ << "No record of " << id << " (" << a.error << "): counted with 0 stars\n";
      }
      stars.emplace_back(id, star);
    }
    // The sort is stable, so members with equal stars keep the order of the backend's answer: with
    // A 3, B 5, C 5 and one winner, B wins.
    std::stable_sort(stars.begin(), stars.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // A group with fewer members than winners gives a prize to each of them.
    for (size_t i = 0; i < stars.size() && i < static_cast<size_t>(settings_.winnersPerGroup); ++i)
      winners.push_back(stars[i].first);
  }
  out_ << "Get all winners done\n";
  bool all = true;
  for (const auto& w : winners) {
    // Skips winners noted by an earlier run, and also a player who already won in another group of
    // this run.
    if (std::find(event->rewarded.begin(), event->rewarded.end(), w) != event->rewarded.end()) continue;
    if (!RewardWinner(w)) {
      // The remaining winners are still tried; the failure only holds back the deletions below.
      all = false;
      continue;
    }
    event->rewarded.push_back(w);
    // Saved after each winner rather than once at the end, so a later failure does not lose the
    // note of those already rewarded.
    if (!SaveEvent(*event)) return false;
  }
  if (!all) {
    out_ << "Not every winner was rewarded: run end again\n";
    return false;
  }
  // Reached only once every winner is written. The ranking is read from these groups and records,
  // so deleting them earlier would leave a repeated run without its basis.
  for (const auto& groupId : event->groupIDs) {
    server::Answer a = backend_.Call("DeleteGroup", Json{{"groupId", groupId}});
    // A group that is already gone counts as deleted, so a repeated run is not held up by it.
    if (a.ok || a.error == server::errors::kNotFound) out_ << "Deleted group " << groupId << "\n";
    else all = false;
  }
  for (const auto& id : event->playerPlayFabIds) {
    server::Answer a = backend_.Call("UpdateUserData", Json{{"playerId", id}, {"data", {{"Tournament", nullptr}}}});
    // A player the backend does not find is not a failure either, so one missing account cannot
    // keep the event from ending.
    if (!a.ok && a.error != server::errors::kNotFound) {
      out_ << "Cannot remove the record of " << id << ": " << a.error << "\n";
      all = false;
    }
  }
  if (!all) {
    out_ << "Some groups or records are left: run end again\n";
    return false;
  }
  // Set last, because this mark makes a further `EndEvent` refuse and lets `StartEvent` replace
  // the file.
  event->ended = true;
  SaveEvent(*event);
  out_ << "Event " << event->name << " ended\n";
  return true;
}

}  // namespace admin

/*
 * Turns the command line of the operator tool into one operation on the backend. `RunAdmin` takes
 * off `--settings`, finds the command in the table of `Commands`, answers help, loads the
 * settings, opens the backend and then calls the command's function with the arguments left over.
 * Those functions check their arguments and hand the work to `SendGiftCodeManager` or
 * `TournamentCreator`. The exit status is 0 for success or help, 2 for a wrong command line or
 * unusable settings, and 1 when the backend does not open or the operation fails.
 */
#include "app/admin/AdminCommands.h"

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/admin/AdminBackend.h"
#include "app/admin/AdminSettings.h"
#include "app/admin/SendGiftCodeManager.h"
#include "app/admin/TournamentCreator.h"

namespace admin {

namespace {

// What a command works with. `out` and `err` are references, so both streams must outlive the run.
struct Context {
  AdminSettings settings;
  std::unique_ptr<AdminBackend> backend;
  std::ostream& out;
  std::ostream& err;
};

// One row of the command table: `group` and `name` are matched against the first two arguments,
// and `run` receives the arguments after them and gives the exit status.
struct Command {
  const char* group;
  const char* name;
  const char* usage;
  const char* help;
  std::function<int(Context&, const std::vector<std::string>&)> run;
};

// "ID:N,ID:N" as {IDItems, ValueItems}; nothing when a part is not two whole numbers.
std::optional<Json> ParseItems(const std::string& text) {
  Json ids = Json::array(), values = Json::array();
  size_t start = 0;
  // The bound is `<=` so that the empty part behind a trailing comma is still looked at and
  // refused: "5:1," comes round again with start 4, finds no colon and gives nothing. An empty
  // text fails the same way. After the last good part `comma` is the text's size, so `start`
  // passes it and the loop ends.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string part = text.substr(start, comma - start);
    const size_t colon = part.find(':');
    if (colon == std::string::npos) return std::nullopt;
    // `std::stol` throws on text without a number and on one too large for a long; both become the
    // same empty result.
    try {
      size_t used = 0;
      const std::string idText = part.substr(0, colon), valueText = part.substr(colon + 1);
      const long id = std::stol(idText, &used);
      // `std::stol` stops at the first character that is no digit, so "12x" would pass as 12;
      // comparing the count used (2) with the length (3) refuses it.
      if (used != idText.size()) return std::nullopt;
      const long value = std::stol(valueText, &used);
      if (used != valueText.size()) return std::nullopt;
      ids.push_back(id);
      values.push_back(value);
    } catch (const std::exception&) {
      return std::nullopt;
    }
    start = comma + 1;
  }
  // The two lists run in parallel: "5:1,7:20" gives IDItems [5,7] and ValueItems [1,20].
  return Json{{"IDItems", ids}, {"ValueItems", values}};
}

// The value after `name` in `args`, or nothing.
std::optional<std::string> Option(const std::vector<std::string>& args, const std::string& name) {
  // The bound leaves out the last argument, so an option that ends the line without a value counts
  // as missing.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == name) return args[i + 1];
  return std::nullopt;
}

bool Has(const std::vector<std::string>& args, const std::string& name) {
  for (const auto& a : args)
    if (a == name) return true;
  return false;
}

int GiftPublish(Context& c, const std::vector<std::string>& args) {
  auto items = Option(args, "--items");
  auto expires = Option(args, "--expires");
  if (!items || !expires) {
    c.err << "giftcode publish needs --items and --expires (see --help)\n";
    return 2;
  }
  auto parsed = ParseItems(*items);
  if (!parsed) {
    c.err << "--items must read ID:AMOUNT[,ID:AMOUNT...]\n";
    return 2;
  }
  // `--shared` only states the default, so its one effect is this conflict check; the kind of code
  // is decided below by `--one-use` alone.
  if (Has(args, "--shared") && Has(args, "--one-use")) {
    c.err << "a code is either --shared or --one-use\n";
    return 2;
  }
  Json record{{"items", *parsed}, {"expireDate", *expires}, {"note", Option(args, "--note").value_or("")}};
  SendGiftCodeManager tool(*c.backend, c.out);
  // The manager gives an empty text on failure, which becomes exit status 1.
  return tool.SendGiftCodeToUsers(record, !Has(args, "--one-use")).empty() ? 1 : 0;
}

// `args` no longer holds the group and the command name, so its single element is the code itself.
int GiftDelete(Context& c, const std::vector<std::string>& args) {
  if (args.size() != 1) {
    c.err << "giftcode delete needs one CODE\n";
    return 2;
  }
  return SendGiftCodeManager(*c.backend, c.out).DeleteGiftCode(args[0]) ? 0 : 1;
}

int GiftPurge(Context& c, const std::vector<std::string>&) {
  return SendGiftCodeManager(*c.backend, c.out).DeleteAllExpiredGiftCode() ? 0 : 1;
}

int GiftList(Context& c, const std::vector<std::string>&) {
  return SendGiftCodeManager(*c.backend, c.out).GetAllServerGiftCodes() ? 0 : 1;
}

int TournamentCommand(Context& c, const std::string& which) {
  // A missing or refused tournament block does not fail the loading of the settings, so that gift
  // code commands still run; the reason kept then is reported here.
  if (!c.settings.tournament) {
    c.err << "tournament " << which << ": " << c.settings.tournamentProblem << "\n";
    return 2;
  }
  TournamentCreator tool(*c.backend, *c.settings.tournament, c.out);
  bool ok = false;
  if (which == "start") ok = tool.StartEvent();
  else if (which == "invite") ok = tool.InvitePlayersToGroups();
  else ok = tool.EndEvent();
  return ok ? 0 : 1;
}

// The table is built on the first call and lives until the program ends, which lets `RunAdmin`
// keep a pointer to one of its rows.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"giftcode", "publish",
       "giftcode publish --items ID:N[,ID:N...] --expires YYYY/M/D [--note TEXT] [--shared|--one-use]",
       "Publishes a new gift code with these items, redeemable through the expiry day. A shared code\n"
       "(the default, first character 1) is redeemed once by each player, a one-use code (0) once in\n"
       "all. The code is drawn from the operating system's random source and printed.",
       GiftPublish},
      {"giftcode", "delete", "giftcode delete CODE", "Deletes the code and the markers of the players who redeemed it.",
       GiftDelete},
      {"giftcode", "purge-expired", "giftcode purge-expired",
       "Deletes every code whose expiry day has passed, with its markers.", GiftPurge},
      {"giftcode", "list", "giftcode list", "Prints every published code with its record, one a line.", GiftList},
      {"tournament", "start", "tournament start",
       "Lists the players of the settings' segment, makes ceil(players / group_size) groups named\n"
       "\"0\", \"1\", ..., writes the event file and gives every player the tournament record.",
       [](Context& c, const std::vector<std::string>&) { return TournamentCommand(c, "start"); }},
      {"tournament", "invite", "tournament invite",
       "Invites every player of the event file into their group (player i into group i / group_size).",
       [](Context& c, const std::vector<std::string>&) { return TournamentCommand(c, "invite"); }},
      {"tournament", "end", "tournament end",
       "Ranks every group of the event file that has members (a member who does not answer counts\n"
       "0 stars), writes the prize to the best winners_per_group of each, ahead of their earlier\n"
       "prizes; once every winner is written, deletes the groups and the records of the event's\n"
       "players. A run that could not write every winner can be repeated: winners already written\n"
       "are kept in the event file and not given the prize again.",
       [](Context& c, const std::vector<std::string>&) { return TournamentCommand(c, "end"); }},
  };
  return commands;
}

void Usage(std::ostream& to) {
  to << "usage: morvi-admin [--settings FILE] COMMAND [ARGS]\n"
        "The operator's tool: works on the game backend with the operator credential of the settings\n"
        "file (FILE, else $MORVI_ADMIN_SETTINGS, else ./morvi-admin.json):\n"
        "  {\"operator_key\": \"...\", \"backend_dir\": \"FOLDER of backend.db\" ($MORVI_BACKEND_DIR when absent),\n"
        "   \"tournament\": {\"event_name\": \"...\", \"segment\": \"AllPlayers\", \"group_size\": 100,\n"
        "                  \"winners_per_group\": 1, \"event_file\": \"event.json\",\n"
        "                  \"prize\": {\"IDItems\": [...], \"ValueItems\": [...]}}}\n"
        "Commands (each takes --help):\n";
  for (const auto& c : Commands()) to << "  morvi-admin " << c.usage << "\n";
}

}  // namespace

int RunAdmin(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = argsIn;
  std::string settingsPath;
  // `--settings` is recognised only as the first argument and with a value behind it; anywhere
  // else it is treated as part of the command.
  if (args.size() >= 2 && args[0] == "--settings") {
    settingsPath = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    Usage(args.empty() ? err : out);
    return args.empty() ? 2 : 0;
  }
  const Command* command = nullptr;
  // Remembers that the group exists even when the command name does not match, so that
  // "tournament" alone can be answered with the commands of that group.
  bool groupKnown = false;
  for (const auto& c : Commands()) {
    if (args[0] != c.group) continue;
    groupKnown = true;
    if (args.size() >= 2 && args[1] == c.name) command = &c;
  }
  if (!command) {
    // "tournament" alone lists its commands on `err` with status 2, "tournament --help" lists them
    // on `out` with 0, and "tournament foo" goes on to the unknown command message.
    if (groupKnown && (args.size() < 2 || args[1] == "--help")) {
      std::ostream& to = args.size() < 2 ? err : out;
      for (const auto& c : Commands())
        if (args[0] == c.group) to << "  morvi-admin " << c.usage << "\n";
      return args.size() < 2 ? 2 : 0;
    }
    err << "morvi-admin: unknown command";
    for (const auto& a : args) err << " " << a;
    err << "\n";
    Usage(err);
    return 2;
  }
  // A command is found only when there are at least two arguments, so this range is valid.
  std::vector<std::string> rest(args.begin() + 2, args.end());
  // Help is answered before the settings are read, so it works without a settings file.
  if (Has(rest, "--help")) {
    out << "usage: morvi-admin [--settings FILE] " << command->usage << "\n" << command->help << "\n";
    return 0;
  }
  if (settingsPath.empty()) {
    const char* env = std::getenv("MORVI_ADMIN_SETTINGS");
    // A variable that is set but empty counts as unset.
    settingsPath = env && *env ? env : "morvi-admin.json";
  }
  std::string error;
  auto settings = AdminSettings::Load(settingsPath, error);
  if (!settings) {
    err << "morvi-admin: " << error << "\n";
    return 2;
  }
  struct stat st {};
  // 077 covers every permission bit of group and others: mode 0640 leaves 040 and warns, 0600
  // leaves 0 and does not. The run goes on either way.
  if (::stat(settingsPath.c_str(), &st) == 0 && (st.st_mode & 077))
    err << "morvi-admin: warning: " << settingsPath << " holds the operator credential and others may read it\n";
  // `Load` has already tried the environment variable, so an empty folder here means that neither
  // source gave one.
  if (settings->backendDir.empty()) {
    err << "morvi-admin: the settings name no backend_dir and MORVI_BACKEND_DIR is unset\n";
    return 2;
  }
  // The references must be bound when the context is made, so the backend starts as null and is
  // filled in below, before any command can use it.
  Context context{*settings, nullptr, out, err};
  try {
    context.backend = std::make_unique<EmbeddedAdminBackend>(settings->backendDir, settings->operatorKey);
  } catch (const std::exception& e) {
    err << "morvi-admin: the backend in " << settings->backendDir << " does not open: " << e.what() << "\n";
    return 1;
  }
  return command->run(context, rest);
}

}  // namespace admin

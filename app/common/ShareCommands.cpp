/*
 * Drives the game's screenshot share from a script and reports what the local share sheet
 * received. Both share forms go through Run, whose single step starts the share on its first call
 * and then repeats each frame until the sheet's list grows or the time is up. A timeout prints
 * null and does not fail the script.
 */
#include "app/common/ShareCommands.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/common/ScriptCommands.h"
#include "app/common/ScriptRunner.h"
#include "engine/Time.h"
#include "engine/services/share/ShareSheet.h"
#include "online/services/share/Share.h"

using Result = ScriptRunner::Result;
using Json = nlohmann::ordered_json;
using engine::services::LocalShareSheet;

namespace {
// One second more than the share's own capture limit, so a capture that uses all of its time can
// still end before the step gives up.
constexpr double kShareWait = Share::kCaptureLimit + 1;

bool Run(ScriptRunner& runner, bool stamped, std::string text) {
  struct State {
    double until = -1;
    size_t before = 0;
  };
  auto st = std::make_shared<State>();
  runner.Push([&runner, st, stamped, text] {
    auto* sheet = dynamic_cast<LocalShareSheet*>(&engine::services::ShareSheet::Get());
    if (!sheet) {
      runner.Fail("the share sheet is not the local stand-in");
      return Result::Now;
    }
    // A negative until marks the first call, so the share is started once however often the step
    // repeats.
    if (st->until < 0) {
      st->until = engine::Time::unscaledTime + kShareWait;
      // Counted before the share starts, so an item handed over during the call below is noticed
      // too: with 2 earlier items, a third ends the wait.
      st->before = sheet->Handed().size();
      if (stamped) Share::instance()->Screenshot();
      else Share::instance()->ShareScreenshotWithText(text);
    }
    if (sheet->Handed().size() == st->before && engine::Time::unscaledTime < st->until) return Result::Again;
    Json shared;  // null: nothing was handed
    if (sheet->Handed().size() > st->before) {
      const auto& item = sheet->Handed().back();
      shared = Json{{"file", std::filesystem::path(item.file).filename().string()},
                    {"message", item.message},
                    {"mimeType", item.mimeType}};
    }
    runner.Print(Json{{"shared", shared}}.dump());
    return Result::Now;
  });
  return true;
}
}  // namespace

bool ShareCommands::Share(ScriptRunner& runner, const std::vector<std::string>& args, std::string& error) {
  if (!ScriptCommand::Arity("share", args, 1, 64, error)) return false;
  if (args[0] == "shot" && args.size() == 1) return Run(runner, true, "");
  if (args[0] == "text" && args.size() >= 2) {
    std::string text;
    // The line was split at white space, so runs of spaces in the text come out as one.
    for (size_t i = 1; i < args.size(); ++i) text += (i > 1 ? " " : "") + args[i];
    return Run(runner, false, text);
  }
  if (args[0] == "clear" && args.size() == 1) {
    // Plain Share would name this parser inside the class, so the game's class needs the leading
    // colons.
    runner.Push([] {
      ::Share::instance()->Clear_SavedScreenShots();
      return Result::Now;
    });
    return true;
  }
  error = "share takes shot, text TEXT or clear";
  return false;
}

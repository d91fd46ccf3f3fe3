/*
 * Turns the service, network, events and properties lines into steps for the script runner. Each
 * parser checks its words at once, so a malformed line fails before anything is queued, and leaves
 * the effect to a single step that takes no frame of its own. The first two change how the local
 * service clients behave, while the other two read the tables of the local analytics client and
 * print them as JSON.
 */
#include "app/common/ServiceCommands.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "app/common/ScriptCommands.h"
#include "app/common/ScriptRunner.h"
#include "engine/Device.h"
#include "engine/services/Analytics.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/pump/FaultTable.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServiceFaults.h"

using engine::services::FaultTable;
using engine::services::LocalAnalytics;
using Result = ScriptRunner::Result;

namespace {

// The file the analytics client in use writes, or none for a client that keeps none.
std::optional<std::string> EventsFile() {
  if (auto* local = dynamic_cast<LocalAnalytics*>(&engine::services::Analytics::Get())) return local->File();
  return std::nullopt;
}

}  // namespace

bool ServiceCommands::Service(ScriptRunner& runner, const Words& args, std::string& error) {
  if (args.size() < 3) {
    error = "\"service\" takes a service, a call and an outcome";
    return false;
  }
  const std::string service = args[0], call = args[1];
  if (!engine::services::ServiceFaults::Of(service)) {
    error = "no local service \"" + service + "\" (" + engine::services::ServiceFaults::Names() + ")";
    return false;
  }
  // The outcome may be several words: for "delay 5" the parser gets both of them. It fills error
  // itself when they make no sense.
  const auto fault = FaultTable::Parse({args.begin() + 2, args.end()}, error);
  if (!fault) return false;
  // The step keeps its own copies of the words and looks the table up again by name instead of
  // holding a pointer to it.
  runner.Push([service, call, f = *fault] {
    if (FaultTable* table = engine::services::ServiceFaults::Of(service)) table->Set(call, f);
    return Result::Now;
  });
  return true;
}

bool ServiceCommands::Network(ScriptRunner& runner, const Words& args, std::string& error) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
    error = "\"network\" takes on or off";
    return false;
  }
  runner.Push([on = args[0] == "on"] {
    // Both are switched together so that the service clients and the device's connectivity check
    // give the same answer.
    engine::services::Network::SetOnline(on);
    engine::Device::ForceInternetReachable(on);
    return Result::Now;
  });
  return true;
}

bool ServiceCommands::Events(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("events", args, 0, 1, error)) return false;
  runner.Push([&runner, name = args.empty() ? std::string() : args[0]] {
    const auto file = EventsFile();
    const auto rows = file ? LocalAnalytics::ReadEvents(*file, name) : std::nullopt;
    // Reached without a local client as well as when the read gives nothing. A table that is read
    // but has no matching rows prints no line at all.
    if (!rows) {
      runner.Print(R"({"error":"no events table"})");
      return Result::Now;
    }
    for (const auto& row : *rows) {
      nlohmann::ordered_json j;
      j["seq"] = row.seq;
      j["name"] = row.name;
      // Parameters that are valid JSON are nested as such, so {"a":1} stays an object. Other text,
      // such as a=1, is kept as a plain string and the row is still printed.
      try {
        j["params"] = nlohmann::ordered_json::parse(row.params);
      } catch (const std::exception&) {
        j["params"] = row.params;
      }
      runner.Print(j.dump());
    }
    return Result::Now;
  });
  return true;
}

bool ServiceCommands::Properties(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("properties", args, 0, 0, error)) return false;
  runner.Push([&runner] {
    const auto file = EventsFile();
    const auto rows = file ? LocalAnalytics::ReadUserProperties(*file) : std::nullopt;
    // Made an object explicitly, because a default JSON value would print null instead of {} when
    // there are no rows.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (rows)
      for (const auto& [k, v] : *rows) j[k] = v;
    runner.Print(j.dump());
    return Result::Now;
  });
  return true;
}

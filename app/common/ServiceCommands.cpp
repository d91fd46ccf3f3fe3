#include "app/common/ServiceCommands.h"

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/pump/FaultTable.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServiceFaults.h"

using engine::services::FaultTable;
using engine::services::LocalAnalytics;

namespace {

// The file the analytics client in use writes, or none for a client that keeps none.
std::optional<std::string> EventsFile() {
  if (auto* local = dynamic_cast<LocalAnalytics*>(&engine::services::Analytics::Get())) return local->File();
  return std::nullopt;
}

}  // namespace

bool ServiceCommands::Handles(const std::string& command) {
  return command == "service" || command == "network" || command == "events" || command == "properties";
}

std::optional<ServiceCommands::Action> ServiceCommands::Parse(const std::vector<std::string>& w, std::string& error) {
  const std::string& cmd = w.at(0);
  if (cmd == "service") {
    if (w.size() < 4) {
      error = "\"service\" takes a service, a call and an outcome";
      return std::nullopt;
    }
    const std::string service = w[1], call = w[2];
    if (!engine::services::ServiceFaults::Of(service)) {
      error = "no local service \"" + service + "\" (" + engine::services::ServiceFaults::Names() + ")";
      return std::nullopt;
    }
    const auto fault = FaultTable::Parse({w.begin() + 3, w.end()}, error);
    if (!fault) return std::nullopt;
    return Action([service, call, f = *fault](const Print&) {
      if (FaultTable* table = engine::services::ServiceFaults::Of(service)) table->Set(call, f);
    });
  }
  if (cmd == "network") {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) {
      error = "\"network\" takes on or off";
      return std::nullopt;
    }
    const bool on = w[1] == "on";
    return Action([on](const Print&) { engine::services::Network::SetOnline(on); });
  }
  if (cmd == "events") {
    if (w.size() > 2) {
      error = "\"events\" takes at most one event name";
      return std::nullopt;
    }
    const std::string name = w.size() == 2 ? w[1] : std::string();
    return Action([name](const Print& print) {
      const auto file = EventsFile();
      const auto rows = file ? LocalAnalytics::ReadEvents(*file, name) : std::nullopt;
      if (!rows) {
        print(R"({"error":"no events table"})");
        return;
      }
      for (const auto& row : *rows) {
        nlohmann::ordered_json j;
        j["seq"] = row.seq;
        j["name"] = row.name;
        try {
          j["params"] = nlohmann::ordered_json::parse(row.params);
        } catch (const std::exception&) {
          j["params"] = row.params;
        }
        print(j.dump());
      }
    });
  }
  if (cmd == "properties") {
    if (w.size() != 1) {
      error = "\"properties\" takes nothing";
      return std::nullopt;
    }
    return Action([](const Print& print) {
      const auto file = EventsFile();
      const auto rows = file ? LocalAnalytics::ReadUserProperties(*file) : std::nullopt;
      nlohmann::ordered_json j = nlohmann::ordered_json::object();
      if (rows)
        for (const auto& [k, v] : *rows) j[k] = v;
      print(j.dump());
    });
  }
  error = "not a service command";
  return std::nullopt;
}

const char* ServiceCommands::Help() {
  return "  service NAME CALL OUTCOME    how the local service NAME (analytics, remote, database, messaging,\n"
         "                               notifications, platform) answers CALL (* for every call): ok, fail,\n"
         "                               cancel, delay N (frames), throttle, never\n"
         "  network on|off               whether the local services reach their servers (off: calls fail)\n"
         "  events [NAME]                print the analytics events table, one JSON line a row (seq, name,\n"
         "                               params), only the events NAME when given\n"
         "  properties                   print the analytics user properties as one JSON object\n";
}

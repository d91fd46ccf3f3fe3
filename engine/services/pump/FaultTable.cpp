/*
 * Maps call names to the outcomes their answers shall have, and reads such outcomes from a
 * script's words. Clients look a call up with For or ForNetworkCall and pass the fault on to
 * ServicePump::Answer, which acts on it.
 */
#include "engine/services/pump/FaultTable.h"

#include <charconv>

#include "engine/services/pump/Network.h"

namespace engine::services {
void FaultTable::Set(const std::string& call, Fault fault) { faults_[call] = fault; }

Fault FaultTable::For(const std::string& call) const {
  if (auto it = faults_.find(call); it != faults_.end()) return it->second;
  if (auto it = faults_.find("*"); it != faults_.end()) return it->second;
  return {};
}

Fault FaultTable::ForNetworkCall(const std::string& call) const {
  // The network switch goes before the table: while it is off, even a "never" or "cancel" entry
  // answers as Fail.
  if (!Network::IsOnline()) return {FaultOutcome::Fail, 0};
  return For(call);
}

const char* FaultTable::OutcomeNames() { return "ok|fail|cancel|delay N|throttle|never"; }

std::optional<Fault> FaultTable::Parse(const std::vector<std::string>& words, std::string& error) {
  if (words.empty()) {
    error = std::string("an outcome is missing (") + OutcomeNames() + ")";
    return std::nullopt;
  }
  const std::string& w = words[0];
  const bool delay = w == "delay";
  // The word count is checked before the word itself, so "ok 3" and a bare "delay" are refused
  // here.
  if (words.size() != (delay ? 2u : 1u)) {
    error = delay ? "delay takes one number of frames" : "the outcome " + w + " takes nothing after it";
    return std::nullopt;
  }
  if (w == "ok") return Fault{FaultOutcome::Ok, 0};
  if (w == "fail") return Fault{FaultOutcome::Fail, 0};
  if (w == "cancel") return Fault{FaultOutcome::Cancel, 0};
  if (w == "throttle") return Fault{FaultOutcome::Throttle, 0};
  if (w == "never") return Fault{FaultOutcome::Never, 0};
  if (delay) {
    const std::string& n = words[1];
    int frames = -1;
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
    // The number must use up the whole word: "12x" stops at the x and is refused, and "-5" parses
    // but is below 0.
    if (ec != std::errc() || p != n.data() + n.size() || frames < 0 || frames > 100000) {
      error = "delay takes a whole number of frames from 0 to 100000, not " + n;
      return std::nullopt;
    }
    return Fault{FaultOutcome::Delay, frames};
  }
  error = "unknown outcome " + w + " (" + OutcomeNames() + ")";
  return std::nullopt;
}

}  // namespace engine::services

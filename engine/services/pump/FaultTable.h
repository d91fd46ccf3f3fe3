#pragma once
// How a local service client answers each of its calls, set by tests and by `morvi-sim run`
// scripts (`service NAME CALL OUTCOME`): per call name, or "*" for every call without an entry of
// its own. A call with no entry answers at once (at the next pump).
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

enum class FaultOutcome {
  Ok,        // answers at the next pump
  Fail,      // answers with a failure
  Cancel,    // answers as cancelled
  Delay,     // answers as Ok `frames` pumps later than it would
  Throttle,  // the server refuses for now (what that means is the client's own)
  Never,     // never answers
};

struct Fault {
  FaultOutcome outcome = FaultOutcome::Ok;
  int frames = 0;  // Delay only
  bool operator==(const Fault&) const = default;
};

class FaultTable {
 public:
  void Set(const std::string& call, Fault fault);
  // The entry of `call`, else the "*" entry, else Ok.
  Fault For(const std::string& call) const;
  // As For, but Fail while the network is off (Network::IsOnline).
  Fault ForNetworkCall(const std::string& call) const;
  void Clear() { faults_.clear(); }

  // Reads "ok", "fail", "cancel", "throttle", "never" or "delay N" (N from 0 to 100000 frames);
  // nothing, with the reason in `error`, for anything else.
  static std::optional<Fault> Parse(const std::vector<std::string>& words, std::string& error);
  static const char* OutcomeNames();

 private:
  std::map<std::string, Fault> faults_;
};

}  // namespace engine::services

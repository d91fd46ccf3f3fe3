#pragma once
// The local stand-in for analytics. What it is told is written to an SQLite file in the data
// folder ("analytics.db"), so that a test or a player can read what the game reported:
//   events(seq INTEGER PRIMARY KEY, time TEXT, name TEXT, params TEXT)   append-only; params is a
//                                    JSON object of the parameters in the order given
//   user_properties(key TEXT PRIMARY KEY, value TEXT, time TEXT)        the last value of each
// Times are UTC, "YYYY-MM-DDTHH:MM:SS.mmmZ". It also keeps every report in memory for tests.
//
// Its fault table (calls "Initialize", "LogEvent", "SetUserProperty"): fail raises ServiceError,
// cancel, throttle and never drop the report, delay N writes it N frames later.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/services/pump/FaultTable.h"

struct sqlite3;

namespace engine::services {

class LocalAnalytics : public Analytics {
 public:
  struct Report {
    enum Kind { Event, UserProperty };
    Kind kind;
    std::string name;        // event name or property key
    AnalyticsParams params;  // event parameters; for a property, one pair (key, value)
    bool operator==(const Report&) const = default;
  };
  // One row of the events table.
  struct EventRow {
    long long seq = 0;
    std::string time, name, params;
  };

  LocalAnalytics() = default;
  ~LocalAnalytics() override;
  LocalAnalytics(const LocalAnalytics&) = delete;
  LocalAnalytics& operator=(const LocalAnalytics&) = delete;

  bool Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  bool LogEvent(const std::string& name, const AnalyticsParams& params) override;
  bool SetUserProperty(const std::string& key, const std::string& value) override;
  FaultTable* faults() override { return &faults_; }

  const std::vector<Report>& reports() const { return reports_; }
  void ClearReports() { reports_.clear(); }
  // Shorthand for a fault on every call: fail while `failing`, ok otherwise.
  void SetFailing(bool failing);
  void Reset();

  // The file it writes ("analytics.db" in the data folder unless set; opened at the first write).
  void SetFile(const std::string& path);
  std::string File() const;
  // The events table of a file in sequence order, those named `name` only when it is not empty.
  // Nothing when the file is missing or does not read.
  static std::optional<std::vector<EventRow>> ReadEvents(const std::string& file, const std::string& name = "");
  static std::optional<std::vector<std::pair<std::string, std::string>>> ReadUserProperties(const std::string& file);

 private:
  // The outcome of `call` for a report; true when it is to be recorded now.
  bool Admit(const std::string& call, const Report& report);
  void Record(const Report& report);
  bool Open();

  bool initialized_ = false;
  FaultTable faults_;
  std::vector<Report> reports_;
  std::string file_;
  sqlite3* db_ = nullptr;
  bool openFailed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::services

#pragma once
// The local stand-in for the notification scheduler. Its channels and pending list are kept in
// the data folder ("notifications.json", written whole through a temporary file on every change,
// read at the first use), so what a run scheduled is still pending in the next. Each change is
// logged at debug level, without the texts.
//
// Its fault table (call "Schedule"): anything but ok or delay refuses the notification.
#include <string>
#include <vector>

#include "engine/services/Notifications.h"
#include "engine/services/pump/FaultTable.h"

namespace engine::services {

class LocalNotifications : public Notifications {
 public:
  void Initialize(const std::vector<NotificationChannel>& channels) override;
  bool Initialized() const override { return initialized_; }
  PendingNotification* Schedule(const PendingNotification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override;
  std::vector<PendingNotification> Pending() const override;
  FaultTable* faults() override { return &faults_; }

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // The file ("notifications.json" in the data folder unless set).
  void SetFile(const std::string& path);

 private:
  void Load() const;
  void Store() const;
  std::string File() const;

  bool initialized_ = false;
  std::vector<NotificationChannel> channels_;
  mutable std::vector<PendingNotification> pending_;
  mutable bool loaded_ = false;
  std::string file_;
  FaultTable faults_;
};

}  // namespace engine::services

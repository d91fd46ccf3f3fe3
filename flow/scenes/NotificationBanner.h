#pragma once
// The in-scene notification banner as a scene sees it (the scene's `notificationGame`): whether
// it is free for the next record, and showing one. The retention features' banner
// (NotificationGame) is the one the scenes hold.
#include "flow/localization/BaseLocalization.h"
#include "flow/manager/NotificationData.h"

class NotificationBanner : public BaseLocalization {
 public:
  // True at construction and whenever no record is being shown.
  bool isReady = true;
  virtual void Show(const NotificationData& record) = 0;
};

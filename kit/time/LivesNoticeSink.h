#pragma once
// Where the lives task sends the notice of full lives: the local-notification manager above the
// kit installs itself here; with none installed no notice is sent.
#include "kit/time/DateTime.h"

class LivesNoticeSink {
 public:
  virtual ~LivesNoticeSink() = default;
  // The notice arrives at `delivery`, when the last missing life is back.
  virtual void ScheduleLivesNotice(DateTime delivery) = 0;
  virtual void CancelLivesNotice() = 0;

  static inline LivesNoticeSink* current = nullptr;
};

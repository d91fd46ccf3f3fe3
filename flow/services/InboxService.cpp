/*
 * Keeps one pointer to the installed inbox and hands out a shared do-nothing service while it is
 * null.
 */
#include "flow/services/InboxService.h"

namespace {
InboxService*& InUse() {
  static InboxService* service = nullptr;
  return service;
}
}  // namespace

InboxService& InboxService::Get() {
  if (InboxService* s = InUse()) return *s;
  static InboxService standIn;
  return standIn;
}

void InboxService::Use(InboxService* service) { InUse() = service; }

/*
 * Keeps one pointer to the installed service, without owning it; Get falls back to a do-nothing
 * base object, while Current may return null.
 */
#include "flow/services/RetentionService.h"

namespace {
RetentionService*& InUse() {
  static RetentionService* service = nullptr;
  return service;
}
}  // namespace

RetentionService& RetentionService::Get() {
  if (RetentionService* s = InUse()) return *s;
  static RetentionService standIn;
  return standIn;
}

void RetentionService::Use(RetentionService* service) { InUse() = service; }

RetentionService* RetentionService::Current() { return InUse(); }

/*
 * Holds the one billing client for the process, created locally on the first Get that finds none,
 * and gives purchase failure reasons their text.
 */
#include "engine/services/Billing.h"

#include "engine/services/LocalBilling.h"

namespace engine::services {
namespace {
std::unique_ptr<Billing>& Current() {
  static std::unique_ptr<Billing> client;
  return client;
}
}  // namespace

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    // Leaves the switch for the shared return below, which also serves a value outside the enum;
    // without a default label, compilers can warn when a new reason has no case.
    case PurchaseFailureReason::Unknown:
      break;
  }
  return "Unknown";
}

Billing& Billing::Get() {
  if (!Current()) Current() = std::make_unique<LocalBilling>();
  return *Current();
}

// The previous client is destroyed here, ending references taken from Get.
void Billing::Install(std::unique_ptr<Billing> client) { Current() = std::move(client); }

}  // namespace engine::services

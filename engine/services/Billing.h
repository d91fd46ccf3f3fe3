#pragma once
// The app store's billing client: products and their store prices, purchases and their receipts.
// The game talks to it only through the store service of the economy (InAppManager); the client
// reports back through the listener it was given, on the main thread, during its Update. The
// client in use is the local stand-in unless one is installed.
//
// A completed purchase stays pending in the store until the game confirms it: the store delivers
// it again after every start (Initialize) until then, so a purchase is never lost on the store's
// side; confirming consumes it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

struct BillingProduct {
  std::string id;                    // the store's product id
  std::string localizedPriceString;  // the price as the store shows it ("$0.99")
  double localizedPrice = 0;         // the same as a number
  std::string isoCurrencyCode;       // "USD"
  bool availableToPurchase = true;
};

struct BillingPurchase {
  std::string productId;
  std::string transactionId;
  // The store's receipt as JSON text: "Store", "TransactionID" and "Payload" (the purchase data
  // and the store's signature over it).
  std::string receipt;
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
const char* ToString(PurchaseFailureReason reason);

// What the client reports; every report is delivered from Update.
struct BillingListener {
  std::function<void()> initialized;
  std::function<void(const std::string& reason)> initializeFailed;
  // A completed purchase, new or still pending from an earlier run.
  std::function<void(const BillingPurchase& purchase)> purchaseCompleted;
  std::function<void(const std::string& productId, PurchaseFailureReason reason)> purchaseFailed;
};

class Billing {
 public:
  virtual ~Billing() = default;

  // Registers the consumable products and starts the client; the listener hears the outcome,
  // then every purchase still pending.
  virtual void Initialize(const std::vector<std::string>& consumableIds, BillingListener listener) = 0;
  virtual bool IsInitialized() const = 0;
  // A registered product as the store knows it; nothing before initialisation or for an id the
  // store does not have.
  virtual std::optional<BillingProduct> Product(const std::string& id) const = 0;
  // Starts the purchase of a registered product; the listener hears how it ended.
  virtual void InitiatePurchase(const std::string& id) = 0;
  // Consumes a delivered purchase: the store delivers it no more.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
  // Whether buying needs the network (callers check the connection first when it does).
  virtual bool NeedsNetwork() const { return true; }
  // One frame of the client. `dt` in seconds of real time.
  virtual void Update(float dt) = 0;

  static Billing& Get();
  static void Install(std::unique_ptr<Billing> client);
};

}  // namespace engine::services

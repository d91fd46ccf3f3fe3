#pragma once
// The local stand-in for the app store's billing client: a test store, with no money involved.
// Its catalogue and its signing key are read from "Config/TestStore" (product id -> price in US
// dollars; the seed of the Ed25519 key that signs its receipts).
//
// Headless (the default) a purchase ends as the test or the operator script asked last
// (SetNextOutcome), applying to the next purchase only; without one it completes:
//   Ok           completed, with a signed receipt
//   Cancel       the player cancelled in the store's dialog
//   Fail         the payment was declined
//   Unavailable  the product cannot be bought now (it reads as not available to purchase)
//   Forged       completed, but the receipt's signature does not match (tests of the check)
// Every report comes on the next Update after the request.
//
// In the window (SetWindowed) a purchase shows a dialog over everything else, clearly labelled as
// the test store: the product, its price, Buy and Cancel. An outcome asked for still decides the
// next purchase at once.
//
// Completed purchases stay pending until confirmed and are delivered again after every
// Initialize, as a real store does after a restart.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/services/Billing.h"

namespace engine {
class GameObject;
}

namespace engine::services {

class LocalBilling : public Billing {
 public:
  enum class Outcome { Ok, Cancel, Fail, Unavailable, Forged };
  // "ok", "cancel", "fail" or "unavailable".
  static std::optional<Outcome> OutcomeNamed(const std::string& name);
  static constexpr const char* kStoreName = "MorviTestStore";

  // Reads "Config/TestStore"; without it the store has no products and cannot sign.
  LocalBilling();

  void Initialize(const std::vector<std::string>& consumableIds, BillingListener listener) override;
  bool IsInitialized() const override { return initialized_; }
  std::optional<BillingProduct> Product(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;
  void Update(float dt) override;
  // The test store is local; a test may make it ask for the network as a real one does.
  bool NeedsNetwork() const override { return needsNetwork; }

  // ---- control of the stand-in ----
  bool needsNetwork = false;
  void SetNextOutcome(Outcome outcome) { next_ = outcome; }
  void SetWindowed(bool windowed) { windowed_ = windowed; }
  // The next Initialize fails (the store cannot be reached).
  bool failInitialize = false;
  // Sets a product of the catalogue (price in US dollars).
  void SetPrice(const std::string& id, double usd);
  // What the store has been asked so far.
  int initCount = 0;
  int purchasesStarted = 0;
  std::vector<std::string> confirmed;  // transaction ids, in order
  // Completed purchases not confirmed yet.
  const std::vector<BillingPurchase>& pending() const { return pending_; }
  // Delivers a purchase once more after the next Initialize (a store that repeats itself).
  void Redeliver(const BillingPurchase& purchase) { pending_.push_back(purchase); }
  // The dialog of the window's purchase is showing.
  bool dialogShowing() const { return dialog_.IsPresent(); }
  // The window dialog's buttons, as a tap on them would.
  void Buy();
  void Cancel();

  // The receipt the store gives for a purchase; `forged` spoils its signature.
  std::string MakeReceipt(const std::string& productId, const std::string& transactionId, bool forged) const;

 private:
  struct Request {
    std::string productId;
    Outcome outcome = Outcome::Ok;
  };
  void Finish(const Request& request);
  void ShowDialog(const std::string& productId);
  void HideDialog();
  std::string NewTransactionId();

  BillingListener listener_;
  std::map<std::string, double> catalogue_;
  std::vector<std::string> registered_;
  std::vector<std::uint8_t> signingSeed_;
  bool initialized_ = false;
  bool initPending_ = false;
  std::optional<Outcome> next_;
  bool windowed_ = false;
  // Decided requests waiting for the next Update.
  std::deque<Request> answers_;
  // The window's purchase waiting for a button.
  std::optional<std::string> asking_;
  std::vector<BillingPurchase> pending_;
  int transactions_ = 0;
  std::string transactionSalt_;
  Ref<GameObject> dialog_;
};

}  // namespace engine::services

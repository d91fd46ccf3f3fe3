#pragma once
// The game's one door to the app store (the billing client, engine/services/Billing): it
// registers the 24 products when it starts, buys a product for a caller, credits what the
// caller named exactly once, reports the outcome to that caller once, shows prices (the store's
// text, else the fallback list) and hands the shop's pack data to the shop cards. It also starts
// the install-attribution client and reports every completed purchase to it ("af_purchase").
//
// How a caller buys and credits (the purchase journal's exactly-once rule):
//
//   PurchaseCredit credit;                       // what the purchase gives, named up front
//   credit.items = {{ItemID::coin, 1200}, {ItemID::UnlimitedLive, 120}};
//   credit.grant = "membership"; credit.grantValue = 30;   // optional: a registered grant
//   credit.location = "MenuScene_PopupShop";
//   InAppManager::Instance()->PurchaseProduct("iappack1199", credit, [](bool ok) {
//     if (ok) { /* show what was credited: sounds, the received-items popup, analytics */ }
//     else    { /* the message popup */ }
//   });
//
// - The caller never credits a purchase itself: the store credits `credit` (the items through
//   GameManager::SaveItems, then the grant) in one commit of the profile store together with
//   the journal entry's removal, and only then calls back with true. A purchase still in the
//   journal at the next start (the game died before the credit) is credited the same way without
//   any caller, once; a purchase the store delivers again is recognised by its transaction id.
// - Anything beyond items (membership days, a piggy bank emptied, a shop flag) is a grant: a
//   `PurchaseGrant` registered once per run under its name with RegisterGrant before the store's
//   first frame (GameApp::Boot registers the game's own). A purchase naming a grant that is not
//   registered, or whose CanGrant says no, is refused before anything is paid.
// - Every request gets its own outcome, exactly once, on a frame in which the application has
//   the focus: true once credited; false when the store is not ready or the product cannot be
//   bought (a "Message/Purchase_Failed" toast is shown too), when another purchase is still
//   going on, when the player cancels, the payment fails or the receipt does not check out.
// - Nothing is consumed at the store before the file holds it: a request the data folder cannot
//   take is not started, and a purchase whose paid mark cannot be saved is answered false, kept
//   by the store and credited once a save reaches the file (this run or a later start); the
//   player is told in words (OutsideGrant).
// - Receipts are signed by the store; the signature (Ed25519 over the purchase data, with the
//   store's public key `storePublicKey`) and the product are checked before anything is
//   credited. A purchase whose receipt fails the check is not credited and not consumed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "economy/store/PurchaseCredit.h"
#include "economy/store/PurchaseJournal.h"
#include "economy/store/ShopTypes.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/services/Billing.h"

class InAppManager : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Templates/Flow/InAppManager";

  // ---- settings ----
  std::string iAP_Data = "Shop/IAP_Data";  // the pack data asset
  std::vector<std::string> ListUSD;        // fallback price texts by product number
  std::string adFlyerKey;                  // the install-attribution key
  std::string appId = "org.morvi.game";    // the application's identifier
  std::string attributionReceiver = "InAppManager";
  // The store's public key that signs receipts, 64 hex digits.
  std::string storePublicKey;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("iAP_Data", &InAppManager::iAP_Data),
                      Field("ListUSD", &InAppManager::ListUSD),
                      Field("adFlyerKey", &InAppManager::adFlyerKey),
                      Field("appId", &InAppManager::appId),
                      Field("attributionReceiver", &InAppManager::attributionReceiver),
                      Field("storePublicKey", &InAppManager::storePublicKey)};
  }

  // ---- runtime ----
  std::vector<std::string> ListSkuCurrent;  // the 24 product ids, rebuilt at start

  // The store of the run: found on first use, else made from its template on an object kept
  // across scenes.
  static InAppManager* Instance();
  static bool HasInstance();

  // Registers (or replaces) the grant of that name for the run.
  static void RegisterGrant(const std::string& name, std::shared_ptr<PurchaseGrant> grant);
  static void ClearGrants();

  bool IsInitialized() const;
  // Buys the product `sku` (the name of an EShopPack value) and credits `credit` (see above).
  void PurchaseProduct(const std::string& sku, const PurchaseCredit& credit, std::function<void(bool)> onPurchaseEnded);
  // The price to show: the store's text once it is ready and has the product, else ListUSD
  // (also while the developer's unlock-all switch is on); "" for a number outside the list.
  std::string GetPrice(EShopPack sku) const;
  // The first pack of the data with that id; an empty pack (no name, no items) when none.
  Shop::Pack GetDataPack(const Shop::PackId& packId) const;
  const Shop::IAP_Data& data() const { return data_; }
  const PurchaseJournal* journal() const { return journal_.get(); }
  // Requests still waiting for their outcome.
  int pendingRequests() const { return int(requests_.size()); }
  // True while a caller hears an answer the store has told the player about itself (a purchase
  // kept until it can be saved, one not started because nothing can be saved): the caller then
  // shows no failure message of its own.
  bool answerTold() const { return answerTold_; }
  // Paid purchases waiting for their paid mark to reach the file.
  int unstoredPurchases() const { return int(unstored_.size()); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Request {
    int journalId = 0;  // 0: never reached the journal
    std::string sku;
    std::function<void(bool)> callback;
    bool atStore = false;  // asked of the store, no answer yet
    // What the player is told with the answer (a message key and the log's line), if anything.
    std::string note, noteLog;
  };
  void Subscribe();
  void OnPurchaseCompleted(const engine::services::BillingPurchase& purchase);
  void OnPurchaseFailed(const std::string& productId, engine::services::PurchaseFailureReason reason);
  // Answers a request with `ok` once the application has the focus (crediting first when true).
  void Answer(int requestId, bool ok);
  engine::Routine AnswerRoutine(int requestId, bool ok);
  engine::Routine CreditRoutine(int journalId);
  // Credits a paid entry and removes it, in one commit; false when it stays in the journal.
  bool Credit(int journalId);
  bool CheckReceipt(const engine::services::BillingPurchase& purchase) const;
  void ReportAttribution(const engine::services::BillingPurchase& purchase, bool valid);
  void DropStaleRequests();
  bool IsUnstored(int journalId) const;
  // Consumes and credits the paid purchases whose mark has reached the file since.
  void ConfirmStored();
  int RequestOf(int journalId) const;
  void LoadData();

  Shop::IAP_Data data_;
  std::unique_ptr<PurchaseJournal> journal_;
  std::map<int, Request> requests_;
  int nextRequest_ = 1;
  bool started_ = false;
  bool dropStale_ = false;
  bool answerTold_ = false;
  std::vector<int> unstored_;  // journal ids
  static inline engine::Ref<InAppManager> instance_;
};

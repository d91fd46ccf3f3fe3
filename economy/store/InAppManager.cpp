/*
 * Carries a purchase from the buy request to the credited items, with the journal as the record
 * that outlives the run. PurchaseProduct writes a Requested entry and asks the store; the billing
 * callback marks it Paid, saves, and only then consumes the purchase; Credit hands out the
 * contents and closes the entry. Requests of this run wait in requests_ and are answered through
 * AnswerRoutine, while entries without one go through CreditRoutine. Update drives the billing
 * client, drops stale requests and picks up purchases whose paid mark was saved late.
 */
#include "economy/store/InAppManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "economy/ads/AdsManager.h"
#include "economy/store/OutsideGrant.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/services/Attribution.h"
#include "flow/manager/GameManager.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

using engine::Log;
using engine::services::Billing;
using engine::services::BillingPurchase;
using engine::services::PurchaseFailureReason;

namespace {

std::map<std::string, std::shared_ptr<PurchaseGrant>>& Grants() {
  static std::map<std::string, std::shared_ptr<PurchaseGrant>> grants;
  return grants;
}

PurchaseGrant* FindGrant(const std::string& name) {
  auto it = Grants().find(name);
  return it == Grants().end() ? nullptr : it->second.get();
}

void ToastPurchaseFailed() {
  if (GameManager* gm = GameManager::instance()) gm->OnShowToast("Message/Purchase_Failed", {0, 0, 0});
}

}  // namespace

void InAppManager::RegisterGrant(const std::string& name, std::shared_ptr<PurchaseGrant> grant) {
  Grants()[name] = std::move(grant);
}

void InAppManager::ClearGrants() { Grants().clear(); }

// Tries the cached reference, then an object of that name, then the template, and at last a bare
// object. A template that is absent or does not load leaves go null, so the game still gets a
// store, with the class's default settings.
InAppManager* InAppManager::Instance() {
  if (InAppManager* store = instance_.get()) return store;
  if (engine::GameObject* go = engine::GameObject::Find("InAppManager"))
    if (InAppManager* found = go->GetComponent<InAppManager>()) {
      instance_ = found;
      return found;
    }
  engine::GameObject* go = nullptr;
  if (engine::Resources::Exists(std::string(kTemplate) + ".json")) {
    try {
      go = engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load(kTemplate));
    } catch (const std::exception& e) {
      Log::Error("the store's template does not load: {}", e.what());
    }
  }
  if (!go) go = engine::GameObject::Create("InAppManager");
  go->name = "InAppManager";
  engine::GameObject::DontDestroyOnLoad(go);
  InAppManager* store = go->GetComponent<InAppManager>();
  if (!store) store = go->AddComponent<InAppManager>();
  instance_ = store;
  return store;
}

bool InAppManager::HasInstance() { return instance_.IsPresent(); }

void InAppManager::Awake() {
  if (!instance_.IsPresent()) instance_ = this;
  LoadData();
}

void InAppManager::LoadData() {
  data_ = {};
  const auto text = engine::Resources::LoadText(iAP_Data);
  std::string error;
  if (!text) Log::Error("the shop's pack data {} is missing", iAP_Data);
  else if (!Shop::IAP_Data::Parse(*text, data_, error)) Log::Error("the shop's pack data {}: {}", iAP_Data, error);
}

void InAppManager::Start() {
  // Update calls Start as well when it has not run yet; the guard keeps the journal, the
  // subscription and the credit routines from being set up twice.
  if (started_) return;
  started_ = true;
  ListSkuCurrent.clear();
  for (int i = 0; i < int(EShopPack::Pack_Count); ++i) ListSkuCurrent.push_back(ToString(EShopPack(i)));
  if (!ProfileManager::IsOpen()) Log::Error("the store starts before the profile store: purchases are not kept");
  // The journal must exist before Subscribe: OnPurchaseCompleted returns at once while journal_ is
  // null, so a purchase delivered during Initialize would be neither recorded nor confirmed.
  journal_ = std::make_unique<PurchaseJournal>();
  Subscribe();
  try {
    auto& attribution = engine::services::Attribution::Get();
    attribution.SetDevKey(adFlyerKey);
    attribution.SetAppId(appId);
    attribution.Init(adFlyerKey, attributionReceiver);
  } catch (const std::exception& e) {
    Log::Error("the attribution client does not start: {}", e.what());
  }
  // Purchases paid in an earlier run and never credited.
  for (const auto& e : journal_->entries())
    if (e.state == PurchaseJournal::State::Paid) StartCoroutine(CreditRoutine(e.id), "Credit");
}

void InAppManager::Subscribe() {
  engine::services::BillingListener l;
  engine::Ref<InAppManager> self = this;
  l.initialized = [self] {
    Log::Info("OnInitialized: PASS");
    // Only a flag is set here. Update drops the stale entries after the billing client's own
    // update has returned, so a purchase delivered in that update can still claim its Requested
    // entry.
    if (InAppManager* s = self.get()) s->dropStale_ = true;
  };
  l.initializeFailed = [](const std::string& reason) { Log::Info("OnInitializeFailed: {}", reason); };
  l.purchaseCompleted = [self](const BillingPurchase& purchase) {
    if (InAppManager* s = self.get()) s->OnPurchaseCompleted(purchase);
  };
  l.purchaseFailed = [self](const std::string& productId, PurchaseFailureReason reason) {
    if (InAppManager* s = self.get()) s->OnPurchaseFailed(productId, reason);
  };
  Billing::Get().Initialize(ListSkuCurrent, std::move(l));
}

bool InAppManager::IsInitialized() const { return Billing::Get().IsInitialized(); }

void InAppManager::PurchaseProduct(const std::string& sku, const PurchaseCredit& credit,
                                   std::function<void(bool)> onPurchaseEnded) {
  // The request is registered before the checks, so a refusal takes the same path as the other
  // outcomes: Answer finds it by id and AnswerRoutine runs its callback.
  const int requestId = nextRequest_++;
  requests_[requestId] = Request{0, sku, std::move(onPurchaseEnded), false, {}, {}};
  auto refuse = [&](const std::string& why) {
    Log::Info("{}", why);
    ToastPurchaseFailed();
    Answer(requestId, false);
  };
  if (!IsInitialized() || !journal_) return refuse("BuyProductID FAIL. Not initialized.");
  EShopPack pack{};
  const auto product = Billing::Get().Product(sku);
  if (!Shop::ProductNamed(sku, pack) || !product || !product->availableToPurchase)
    return refuse("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  // Asked before payment, because a grant that refuses afterwards leaves a paid entry that Credit
  // cannot finish. An empty grant name means the purchase gives items alone.
  if (!credit.grant.empty()) {
    const PurchaseGrant* grant = FindGrant(credit.grant);
    if (!grant || !grant->CanGrant(credit.grantValue))
      return refuse(fmt::format("BuyProductID: FAIL. {} cannot be granted now", credit.grant));
  }
  // One purchase is at the store at a time. The billing callbacks name a product, not a request,
  // so this lets them find the right one by sku. The new request does not block itself, as its
  // atStore is still false.
  for (const auto& [id, r] : requests_)
    if (r.atStore) return refuse(fmt::format("BuyProductID: FAIL. {} is still being bought", r.sku));
  Request& request = requests_[requestId];
  request.journalId = journal_->Add(sku, credit);
  // What the purchase credits is on the device before the store is asked. When the data folder
  // cannot be written, nothing is bought: a purchase the journal does not hold could not be
  // credited at a later start. (A file another process holds only for now is written later.)
  if (!engine::PlayerPrefs::Save() && engine::PlayerPrefs::SaveStatus() == engine::PlayerPrefs::Status::Failing) {
    journal_->Remove(request.journalId);
    request.journalId = 0;
    request.note = OutsideGrant::kPurchaseNotStarted;
    request.noteLog = fmt::format("the purchase of {} is not started: {}", sku, OutsideGrant::Reason());
    Answer(requestId, false);
    return;
  }
  // Set before the call, since a store that answers inside InitiatePurchase would otherwise find
  // no request waiting for the product.
  request.atStore = true;
  Log::Info("Purchasing product asychronously: '{}'", sku);
  Billing::Get().InitiatePurchase(sku);
}

// Gives 0 when no request of this run owns the entry; that is unambiguous because request ids
// start at 1.
int InAppManager::RequestOf(int journalId) const {
  for (const auto& [id, r] : requests_)
    if (r.journalId == journalId) return id;
  return 0;
}

// Sorts a delivery in a fixed order: paid but unsaved, known already, bad receipt, not asked for,
// new. A case that returns without ConfirmPendingPurchase leaves the purchase with the store, so
// confirming must stay behind the save that records the payment.
void InAppManager::OnPurchaseCompleted(const BillingPurchase& purchase) {
  if (!journal_) return;
  const std::string& txn = purchase.transactionId;
  // This test must come before the next one: FindPaid finds an unsaved entry too, and confirming
  // it there would consume a purchase that the file does not hold yet.
  if (const PurchaseJournal::Entry* paid = journal_->FindPaid(txn); paid && IsUnstored(paid->id)) {
    // Its paid mark is not in the file yet: the store keeps it until it is.
    Log::Info("the purchase {} of {} waits to be saved", txn, purchase.productId);
    return;
  }
  if (journal_->WasCredited(txn) || journal_->FindPaid(txn)) {
    // Delivered again: it was credited already, or its credit waits in the journal.
    Log::Info("the purchase {} of {} is known already", txn, purchase.productId);
    Billing::Get().ConfirmPendingPurchase(txn);
    return;
  }
  // The request of this run that waits for this product, else one an earlier run asked for.
  int requestId = 0;
  for (const auto& [id, r] : requests_)
    if (r.atStore && r.sku == purchase.productId) {
      requestId = id;
      break;
    }
  const PurchaseJournal::Entry* entry =
      requestId ? journal_->Find(requests_[requestId].journalId) : journal_->FirstRequested(purchase.productId);
  const int journalId = entry ? entry->id : 0;
  // The store is done with this request, so another purchase can start while the answer still
  // waits for the focus.
  if (requestId) requests_[requestId].atStore = false;
  const bool valid = CheckReceipt(purchase);
  if (!valid) {
    Log::Error("the receipt of {} ({}) does not check out: nothing is credited", purchase.productId, txn);
    if (journalId) journal_->Remove(journalId);
    ReportAttribution(purchase, false);
    if (requestId) Answer(requestId, false);
    return;
  }
  if (!journalId) {
    Log::Error("a purchase of {} ({}) that nothing asked for: it stays with the store", purchase.productId, txn);
    return;
  }
  int total = 0;
  {
    // The block bounds the commit group, which must have ended before Saved is asked below. The
    // paid mark and the profile's count are written together: a player with 2 purchases gets a
    // total of 3. Without a profile the reported total stays 0.
    engine::PlayerPrefs::CommitGroup group;
    journal_->MarkPaid(journalId, txn);
    if (UserProfile* user = ProfileManager::userProfile.get()) {
      total = user->TotalIAPPurchased() + 1;
      user->SetTotalIAPPurchased(total);
      user->SetIsBuyIAP(true);
    }
    engine::PlayerPrefs::Save();
  }
  FirebaseAnalyticsManager::instance().Props_totalIAPPurchased(total);
  ReportAttribution(purchase, true);
  if (!engine::PlayerPrefs::Saved()) {
    // Paid, but the file does not hold it: not consumed and not credited now. The store keeps it
    // and delivers it again at the next start, where the journal credits it; once a save of this
    // run reaches the file, Update consumes and credits it.
    unstored_.push_back(journalId);
    const std::string line = fmt::format(
        "the purchase of {} ({}) is paid but not saved: {}; the store keeps it and it is credited once it is saved",
        purchase.productId, txn, OutsideGrant::Reason());
    if (requestId) {
      // The request is answered false although it is paid, because nothing is credited yet. The
      // note makes answerTold true during the callback, so the caller can leave out its own
      // failure message.
      requests_[requestId].note = OutsideGrant::kPurchaseKept;
      requests_[requestId].noteLog = line;
      Answer(requestId, false);
    } else {
      OutsideGrant::Tell(OutsideGrant::kPurchaseKept, line);
    }
    return;
  }
  // Consumed only once the journal holds it.
  Billing::Get().ConfirmPendingPurchase(txn);
  // A waiting request is credited inside its own answer, so its callback can report the result; an
  // entry without a request is credited by the routine alone.
  if (requestId) Answer(requestId, true);
  else StartCoroutine(CreditRoutine(journalId), "Credit");
}

bool InAppManager::IsUnstored(int journalId) const {
  return std::find(unstored_.begin(), unstored_.end(), journalId) != unstored_.end();
}

void InAppManager::ConfirmStored() {
  if (unstored_.empty() || !engine::PlayerPrefs::Saved() || !journal_) return;
  // The list is emptied before the loop, so IsUnstored is already false for these ids if the store
  // calls back in, and each listed id is taken up once.
  for (int id : std::exchange(unstored_, {})) {
    const PurchaseJournal::Entry* entry = journal_->Find(id);
    if (!entry || entry->state != PurchaseJournal::State::Paid) continue;
    Log::Info("the purchase {} ({}) is saved now", entry->sku, entry->transactionId);
    Billing::Get().ConfirmPendingPurchase(entry->transactionId);
    StartCoroutine(CreditRoutine(id), "Credit");
  }
}

void InAppManager::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
  Log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", productId,
            engine::services::ToString(reason));
  for (auto& [id, r] : requests_)
    if (r.atStore && r.sku == productId) {
      r.atStore = false;
      if (journal_ && r.journalId) journal_->Remove(r.journalId);
      if (reason == PurchaseFailureReason::ProductUnavailable || reason == PurchaseFailureReason::PurchasingUnavailable)
        ToastPurchaseFailed();
      Answer(id, false);
      // The loop must end here, because the answer erases the request from the map being walked.
      return;
    }
}

void InAppManager::Answer(int requestId, bool ok) { StartCoroutine(AnswerRoutine(requestId, ok), "Answer"); }

engine::Routine InAppManager::AnswerRoutine(int requestId, bool ok) {
  co_await engine::Until([] { return AdsManager::applicationHasFocus; });
  auto it = requests_.find(requestId);
  if (it == requests_.end()) co_return;
  // Moved out and erased before the callback runs, so the callback can start a new purchase, and a
  // second answer for the same id finds nothing to call.
  Request request = std::move(it->second);
  requests_.erase(it);
  // An ok answer still turns false when Credit cannot finish; the entry then stays Paid, and Start
  // takes it up in a later run.
  const bool result = ok && Credit(request.journalId);
  answerTold_ = !request.note.empty();
  if (request.callback) request.callback(result);
  answerTold_ = false;
  // Over whatever the caller opened.
  if (!request.note.empty()) OutsideGrant::Tell(request.note, request.noteLog);
}

engine::Routine InAppManager::CreditRoutine(int journalId) {
  co_await engine::Until(
      [] { return AdsManager::applicationHasFocus && GameManager::instance() && CurrentUser::main(); });
  // A request of this run answers for itself.
  if (!RequestOf(journalId)) Credit(journalId);
}

// Works in two passes: the first only asks whether each item would be accepted, the second hands
// out the grant and the items. With 1200 coins and 120 of UnlimitedLive, a refusal of the second
// item in the first pass ends the call before any coins are given. Only a Paid entry gets through.
bool InAppManager::Credit(int journalId) {
  const PurchaseJournal::Entry* entry = journal_ ? journal_->Find(journalId) : nullptr;
  if (!entry || entry->state != PurchaseJournal::State::Paid) return false;
  GameManager* gm = GameManager::instance();
  if (!gm || !CurrentUser::main()) {
    Log::Error("the purchase {} waits for the player record", entry->sku);
    return false;
  }
  // Copied because entry points into the journal, and sku and txn are still logged after
  // MarkCredited has closed the entry.
  const PurchaseCredit credit = entry->credit;
  const std::string sku = entry->sku, txn = entry->transactionId;
  // Every item must go in (no life over full lives, no unlimited lives before the clock has its
  // time): a purchase that cannot be credited whole is credited not at all and stays in the
  // journal, for a later credit.
  auto grantOf = [&credit](const Shop::PackItem& item) {
    return Grant{item.item, item.value, credit.action, credit.location, ItemID::None};
  };
  for (const Shop::PackItem& item : credit.items)
    if (CurrentUser::main()->Check(grantOf(item)) != GrantOutcome::Credited) {
      Log::Error("the purchase {} ({}) cannot be credited now ({}): it stays in the journal", sku, txn,
                 ToString(item.item));
      return false;
    }
  // The grant, the items and the journal reach the device in one commit.
  engine::PlayerPrefs::CommitGroup group;
  if (!credit.grant.empty()) {
    PurchaseGrant* grant = FindGrant(credit.grant);
    if (!grant || !grant->Grant(credit.grantValue, sku)) {
      Log::Error("the purchase {} ({}) could not be granted ({}): it stays in the journal", sku, txn, credit.grant);
      return false;
    }
  }
  for (const Shop::PackItem& item : credit.items)
    if (!gm->Credit(grantOf(item), {credit.showFx, std::nullopt})) {
      Log::Error("the purchase {} ({}) could not be credited ({}): it stays in the journal", sku, txn,
                 ToString(item.item));
      return false;
    }
  // Must stay inside the group: if the items were saved apart from this mark, a crash in between
  // would leave a Paid entry to be credited again.
  journal_->MarkCredited(journalId);
  engine::PlayerPrefs::Save();
  Log::Info("the purchase {} ({}) is credited", sku, txn);
  // The group's end commits; a credit that does not reach the file is no loss: the file still
  // holds the paid entry, which a later start credits.
  return true;
}

// A receipt passes when its transaction id is the purchase's, the signature fits the signed text,
// and that text names the same product and order. The last comparison ties the signature to this
// very purchase. Malformed json, a missing key or a wrong type throws and counts as a failed
// check.
bool InAppManager::CheckReceipt(const BillingPurchase& purchase) const {
  const RecieptIap receipt = RecieptIap::Parse(purchase.receipt);
  if (receipt.TransactionID.empty() || receipt.TransactionID != purchase.transactionId) return false;
  try {
    const auto payload = nlohmann::json::parse(receipt.Payload);
    const std::string json = payload.at("json").get<std::string>();
    const auto signature = engine::crypto::Base64Decode(payload.at("signature").get<std::string>());
    const auto key = engine::crypto::FromHex(storePublicKey);
    // The signature covers the exact bytes of the json string, so it is verified on the string as
    // received and parsed only afterwards.
    if (!signature || !key || !engine::crypto::Ed25519Verify(*key, engine::crypto::ToBytes(json), *signature))
      return false;
    const auto data = nlohmann::json::parse(json);
    return data.at("productId").get<std::string>() == purchase.productId &&
           data.at("orderId").get<std::string>() == purchase.transactionId;
  } catch (const std::exception&) {
    return false;
  }
}

// Runs before the purchase is confirmed and answered, so an exception must not escape and skip
// those steps. A product the store does not list is reported with revenue 0 and no currency.
void InAppManager::ReportAttribution(const BillingPurchase& purchase, bool valid) {
  try {
    const auto product = Billing::Get().Product(purchase.productId);
    GameManager* gm = GameManager::instance();
    engine::services::Attribution::Get().TrackRichEvent(
        "af_purchase", {{"af_revenue", product ? fmt::format("{}", product->localizedPrice) : std::string("0")},
                        {"af_content_id", purchase.productId},
                        {"af_currency", product ? product->isoCurrencyCode : std::string()},
                        {"af_quantity", "1"},
                        {"af_transaction_id", RecieptIap::Parse(purchase.receipt).TransactionID},
                        {"af_valid", valid ? "True" : "False"},
                        {"af_user_id", gm ? gm->IDPlayFab : std::string()}});
  } catch (...) {
    Log::Info("the attribution client failed on af_purchase");
  }
}

void InAppManager::DropStaleRequests() {
  if (!journal_) return;
  // The ids are collected first, as removing entries while walking them would disturb the loop.
  // RequestOf spares the entries that requests of this run still wait for.
  std::vector<int> stale;
  for (const auto& e : journal_->entries())
    if (e.state == PurchaseJournal::State::Requested && !RequestOf(e.id)) stale.push_back(e.id);
  for (int id : stale) journal_->Remove(id);
}

std::string InAppManager::GetPrice(EShopPack sku) const {
  const int n = int(sku);
  GameManager* gm = GameManager::instance();
  if (IsInitialized() && !(gm && gm->isUnlockAll))
    if (const auto product = Billing::Get().Product(ToString(sku))) return product->localizedPriceString;
  // The enum value is the index: with three texts, 0 to 2 give a price and 3 gives an empty
  // string. The test for n >= 0 comes before the cast, which would turn a negative number into a
  // huge index.
  return n >= 0 && size_t(n) < ListUSD.size() ? ListUSD[size_t(n)] : std::string();
}

Shop::Pack InAppManager::GetDataPack(const Shop::PackId& packId) const {
  for (const Shop::Pack& p : data_.packs)
    if (p.packId == packId) return p;
  return {};
}

void InAppManager::Update() {
  if (!started_) Start();
  Billing::Get().Update(engine::Time::unscaledDeltaTime);
  if (std::exchange(dropStale_, false)) DropStaleRequests();
  ConfirmStored();
}

void InAppManager::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

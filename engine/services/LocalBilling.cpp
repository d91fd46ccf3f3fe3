/*
 * Simulates a store in which requests are queued and answered later. InitiatePurchase settles an
 * outcome, or opens a dialog whose buttons settle it, and puts it in answers_; Update drains that
 * queue through Finish, which calls the listener. Initialize likewise only marks work for Update,
 * so products are unavailable until an Update has run. Completed purchases sit in pending_ until
 * ConfirmPendingPurchase removes them, and each successful initialisation delivers the remaining
 * ones again.
 */
#include "engine/services/LocalBilling.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/Crypto.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace engine::services {

// Forged has no name here, so it can be chosen only from code. Matching is exact, and an unknown
// name gives nothing.
std::optional<LocalBilling::Outcome> LocalBilling::OutcomeNamed(const std::string& name) {
  if (name == "ok") return Outcome::Ok;
  if (name == "cancel") return Outcome::Cancel;
  if (name == "fail") return Outcome::Fail;
  if (name == "unavailable") return Outcome::Unavailable;
  return std::nullopt;
}

LocalBilling::LocalBilling() {
  std::random_device device;
  // The transaction counter starts from zero in each instance; this random part keeps its ids
  // apart from those of other instances.
  transactionSalt_ = fmt::format("{:08x}{:08x}", device(), device());
  const auto text = Resources::LoadText("Config/TestStore");
  if (!text) {
    Log::Warn("the test store has no catalogue (Config/TestStore)");
    return;
  }
  try {
    const auto j = nlohmann::json::parse(*text);
    // A missing seed reads as an empty string and fails the length check, which leaves
    // signingSeed_ empty while the products are still loaded.
    if (auto seed = crypto::FromHex(j.value("signingSeed", std::string())); seed && seed->size() == 32)
      signingSeed_ = *seed;
    else Log::Warn("the test store's signing seed is not 32 bytes of hex: its receipts are unsigned");
    // A missing "products" or a price that is not a number throws to the handler below; entries
    // read before the bad one stay in the catalogue.
    for (const auto& [id, price] : j.at("products").items()) catalogue_[id] = price.get<double>();
  } catch (const std::exception& e) {
    Log::Warn("the test store's catalogue does not read: {}", e.what());
  }
}

void LocalBilling::SetPrice(const std::string& id, double usd) { catalogue_[id] = usd; }

void LocalBilling::Initialize(const std::vector<std::string>& consumableIds, BillingListener listener) {
  ++initCount;
  listener_ = std::move(listener);
  registered_ = consumableIds;
  // Products become unavailable again until Update completes the new initialisation, even if the
  // store was ready before.
  initialized_ = false;
  initPending_ = true;
}

// A product has to be both registered through Initialize and priced in the catalogue. A price of
// 1.5 is shown as "US$1.50".
std::optional<BillingProduct> LocalBilling::Product(const std::string& id) const {
  if (!initialized_) return std::nullopt;
  if (std::find(registered_.begin(), registered_.end(), id) == registered_.end()) return std::nullopt;
  auto it = catalogue_.find(id);
  if (it == catalogue_.end()) return std::nullopt;
  BillingProduct p;
  p.id = id;
  p.localizedPrice = it->second;
  p.localizedPriceString = fmt::format("US${:.2f}", it->second);
  p.isoCurrencyCode = "USD";
  return p;
}

void LocalBilling::InitiatePurchase(const std::string& id) {
  ++purchasesStarted;
  Request request{id, next_.value_or(Outcome::Ok)};
  const bool asked = next_.has_value();
  // Used up by this request even if it ends as Unavailable or is turned down below, so it cannot
  // leak into a later purchase.
  next_.reset();
  if (!initialized_) request.outcome = Outcome::Unavailable;
  // Overrides a requested outcome too: an unknown product cannot complete, nor be reported as
  // cancelled.
  if (!Product(id)) request.outcome = Outcome::Unavailable;
  // The dialog on screen keeps its purchase; the newcomer is declined whatever outcome it had.
  if (asking_) {
    // One purchase at a time.
    answers_.push_back({id, Outcome::Fail});
    return;
  }
  // The dialog opens only if no outcome was asked for and the product can be bought. An Ok set
  // through SetNextOutcome therefore completes without it.
  if (windowed_ && !asked && request.outcome == Outcome::Ok) {
    asking_ = id;
    ShowDialog(id);
    return;
  }
  answers_.push_back(request);
}

// Only queues the answer; the listener hears of it in Update. Clearing asking_ makes a second
// press do nothing and lets the next purchase begin.
void LocalBilling::Buy() {
  if (!asking_) return;
  answers_.push_back({*asking_, Outcome::Ok});
  asking_.reset();
  HideDialog();
}

void LocalBilling::Cancel() {
  if (!asking_) return;
  answers_.push_back({*asking_, Outcome::Cancel});
  asking_.reset();
  HideDialog();
}

// The first id ends in "-0001". Four digits is a minimum width, so the 10000th simply gets longer.
std::string LocalBilling::NewTransactionId() { return fmt::format("MTS.{}-{:04d}", transactionSalt_, ++transactions_); }

// Builds three nested layers: the order data as JSON text, a payload holding that text with its
// signature, and a receipt holding the payload as text.
std::string LocalBilling::MakeReceipt(const std::string& productId, const std::string& transactionId,
                                      bool forged) const {
  nlohmann::ordered_json data;
  data["orderId"] = transactionId;
  data["productId"] = productId;
  data["purchaseState"] = 0;
  const std::string json = data.dump();
  // The signature covers the exact bytes stored under "json". A check must use that string as it
  // stands, since parsing and dumping it again could change the bytes.
  crypto::Bytes signature = crypto::Ed25519Sign(signingSeed_, crypto::ToBytes(json));
  // XOR with a nonzero value is certain to change the byte, for example 0xff to 0xa5, while the
  // signature keeps its length.
  if (forged && !signature.empty()) signature[0] ^= 0x5a;
  nlohmann::ordered_json payload;
  payload["json"] = json;
  payload["signature"] = crypto::Base64Encode(signature);
  nlohmann::ordered_json receipt;
  receipt["Store"] = kStoreName;
  receipt["TransactionID"] = transactionId;
  receipt["Payload"] = payload.dump();
  return receipt.dump();
}

void LocalBilling::Finish(const Request& request) {
  switch (request.outcome) {
    case Outcome::Ok:
    case Outcome::Forged: {
      BillingPurchase purchase;
      purchase.productId = request.productId;
      purchase.transactionId = NewTransactionId();
      purchase.receipt = MakeReceipt(purchase.productId, purchase.transactionId, request.outcome == Outcome::Forged);
      // Added before the listener is called, so that the listener can confirm the purchase from
      // inside its callback.
      pending_.push_back(purchase);
      if (listener_.purchaseCompleted) listener_.purchaseCompleted(purchase);
      return;
    }
    case Outcome::Cancel:
      if (listener_.purchaseFailed) listener_.purchaseFailed(request.productId, PurchaseFailureReason::UserCancelled);
      return;
    case Outcome::Fail:
      if (listener_.purchaseFailed) listener_.purchaseFailed(request.productId, PurchaseFailureReason::PaymentDeclined);
      return;
    case Outcome::Unavailable:
      if (listener_.purchaseFailed)
        listener_.purchaseFailed(request.productId, PurchaseFailureReason::ProductUnavailable);
      return;
  }
}

// Unknown or already confirmed ids are ignored. If Redeliver has added the same purchase twice,
// one call removes only the first entry.
void LocalBilling::ConfirmPendingPurchase(const std::string& transactionId) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const BillingPurchase& p) { return p.transactionId == transactionId; });
  if (it == pending_.end()) return;
  confirmed.push_back(transactionId);
  pending_.erase(it);
}

void LocalBilling::Update(float /*dt*/) {
  // Initialisation is handled before the answers, so the listener learns that the store is ready
  // before it hears of purchases queued meanwhile.
  if (initPending_) {
    initPending_ = false;
    if (failInitialize) {
      // The failure applies once; a later Initialize succeeds unless it is set again.
      failInitialize = false;
      if (listener_.initializeFailed) listener_.initializeFailed("PurchasingUnavailable");
    } else {
      initialized_ = true;
      if (listener_.initialized) listener_.initialized();
      // What an earlier run bought and never confirmed.
      const std::vector<BillingPurchase> again = pending_;
      // Walks a copy because a listener may confirm at once, which erases from pending_ and would
      // invalidate the iteration.
      for (const BillingPurchase& p : again)
        if (listener_.purchaseCompleted) listener_.purchaseCompleted(p);
    }
  }
  while (!answers_.empty()) {
    const Request request = answers_.front();
    // Removed before Finish runs, so a callback may start another purchase; its answer joins the
    // queue and is handled in this same loop.
    answers_.pop_front();
    Finish(request);
  }
}

void LocalBilling::ShowDialog(const std::string& productId) {
  HideDialog();
  auto* root = GameObject::Create("TestStoreDialog");
  // Keeps the dialog through a scene change, as asking_ would otherwise block purchases with no
  // button left to press.
  GameObject::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->sortingOrder = 10001;
  // No rect of its own on the canvas: its children stretch over the canvas, the whole screen.

  // The game's popup backdrop: black at the same alpha over everything behind.
  auto* shade = GameObject::Create("Shade", root->transform());
  auto* sr = shade->AddComponent<UIRect>();
  sr->anchorMin = {0, 0};
  sr->anchorMax = {1, 1};
  sr->sizeDelta = {0, 0};
  shade->AddComponent<Image>()->color = {0, 0, 0, 0.859375f};

  auto* box = GameObject::Create("Box", root->transform());
  auto* br = box->AddComponent<UIRect>();
  br->sizeDelta = {600, 560};
  box->AddComponent<Image>()->color = {0.96f, 0.96f, 0.98f, 1};

  auto label = [&](const char* name, const std::string& text, float y, float size, Color color) {
    auto* go = GameObject::Create(name, box->transform());
    auto* r = go->AddComponent<UIRect>();
    r->anchoredPosition = {0, y};
    r->sizeDelta = {560, size * 1.6f};
    auto* l = go->AddComponent<Label>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    // Labels do not take taps, so the text on top of a button does not keep a press from reaching
    // it.
    l->raycastTarget = false;
  };
  auto* band = GameObject::Create("Band", box->transform());
  auto* bandRect = band->AddComponent<UIRect>();
  bandRect->anchoredPosition = {0, 235};
  bandRect->sizeDelta = {600, 90};
  band->AddComponent<Image>()->color = {0.85f, 0.45f, 0.1f, 1};
  label("Title", "TEST STORE", 245, 44, {1, 1, 1, 1});
  label("Note", "no real payment is made", 170, 28, {0.45f, 0.3f, 0.1f, 1});
  label("Product", productId, 110, 34, {0.1f, 0.1f, 0.15f, 1});
  const auto product = Product(productId);
  label("Price", product ? product->localizedPriceString : std::string("?"), 30, 56, {0.1f, 0.45f, 0.2f, 1});

  // Each button gets a member function to call on this store, so a tap runs the same Buy or Cancel
  // that a test can call directly.
  auto button = [&](const char* name, const char* text, float x, Color color, void (LocalBilling::*press)()) {
    auto* go = GameObject::Create(name, box->transform());
    auto* r = go->AddComponent<UIRect>();
    r->anchoredPosition = {x, -170};
    r->sizeDelta = {240, 110};
    go->AddComponent<Image>()->color = color;
    go->AddComponent<Button>()->onClick.AddListener([this, press] { (this->*press)(); });
    auto* t = GameObject::Create("Text", go->transform());
    auto* tr = t->AddComponent<UIRect>();
    tr->sizeDelta = {240, 110};
    auto* l = t->AddComponent<Label>();
    l->text = text;
    l->fontSize = 44;
    l->color = {1, 1, 1, 1};
    l->raycastTarget = false;
  };
  // At 240 wide and centred on 140 and -140, the buttons leave a gap of 40 between them.
  button("Buy", "Buy", 140, {0.15f, 0.6f, 0.3f, 1}, &LocalBilling::Buy);
  button("Cancel", "Cancel", -140, {0.6f, 0.2f, 0.25f, 1}, &LocalBilling::Cancel);
  dialog_ = root;
}

// Harmless when no dialog exists, which lets ShowDialog call it first to avoid leaving two on
// screen.
void LocalBilling::HideDialog() {
  if (GameObject* root = dialog_.get()) GameObject::Destroy(root);
  dialog_ = nullptr;
}

}  // namespace engine::services

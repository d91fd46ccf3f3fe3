/*
 * Checks the form of typed gift codes, has the backend redeem them and turns the answer into
 * stored items. Redeem holds `busy_` from the request to its answer, so one redemption runs at a
 * time. On success it remembers the code first and then calls CreditItems, whose closing Save
 * covers both. Redeem itself looks at neither the code's form nor the local list, so a caller goes
 * through CheckTypedCode and ExistLocalGiftCode beforehand.
 */
#include "online/giftcode/ReceiveGiftCodeManager.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/backend/GameBackend.h"
#include "flow/manager/GameManager.h"
#include "kit/values/EnumText.h"
#include "online/inbox/InboxManager.h"
#include "online/services/backend/PlayfabManager.h"
#include "server/core/Messages.h"

using engine::Log;
using engine::services::GameBackend;

ReceiveGiftCodeManager& ReceiveGiftCodeManager::Instance() {
  engine::GameObject* services = FirebaseAnalyticsManager::ServicesObject();
  if (auto* m = services->GetComponent<ReceiveGiftCodeManager>()) return *m;
  return *services->AddComponent<ReceiveGiftCodeManager>();
}

FirebaseStartable& ReceiveGiftCodeManager::Starter() {
  struct Start : FirebaseStartable {
    void Init() override { ReceiveGiftCodeManager::Instance().Init(); }
  };
  static Start start;
  return start;
}

std::optional<std::string> ReceiveGiftCodeManager::CheckTypedCode(const std::string& typed) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t b = 0, e = typed.size();
  while (b < e && blank(typed[b])) ++b;
  while (e > b && blank(typed[e - 1])) --e;
  const std::string code = typed.substr(b, e - b);
  // The length is tested before code[0] is read, so an empty text ends here. " A1234567890 " trims
  // to 11 characters and passes; "a1234567890" fails below, because lower case is refused, not
  // raised.
  if (code.size() != 11) return std::nullopt;
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!(code[0] == '0' || code[0] == '1' || upper(code[0]))) return std::nullopt;
  for (size_t i = 1; i < code.size(); ++i)
    if (!upper(code[i]) && !digit(code[i])) return std::nullopt;
  return code;
}

bool ReceiveGiftCodeManager::ExistLocalGiftCode(const std::string& code) const {
  const std::string list = engine::PlayerPrefs::GetString(kLocalGiftCodes, "");
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    // Compares a whole entry, so a code that is only part of a longer entry does not match.
    if (list.compare(start, comma - start, code) == 0 && comma - start == code.size()) return true;
    start = comma + 1;
  }
  return false;
}

void ReceiveGiftCodeManager::AddLocalGiftCode(const std::string& code) {
  // The first code added to an empty list gives ",A1234567890"; the empty entry before the comma
  // cannot equal an 11-character code. This call does not save: Redeem does so itself or through
  // CreditItems.
  engine::PlayerPrefs::SetString(kLocalGiftCodes, engine::PlayerPrefs::GetString(kLocalGiftCodes, "") + "," + code);
}

bool ReceiveGiftCodeManager::CreditItems(const ItemData& items) {
  bool ok = true;
  // Lives are summed and handed over once, so the inbox rebuilds its items once: pairs of 2 and 1
  // lives give a single call with 3.
  int lives = 0;
  GameManager* gm = GameManager::instance();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto id = ItemID(items.IDItems[i]);
    const int amount = items.ValueItems[i];
    if (amount <= 0) continue;
    if (id == ItemID::life) {
      lives += amount;
      continue;
    }
    // Without a game manager the other items are reported as not stored, but the lives are still
    // added below.
    if (!gm) {
      ok = false;
      continue;
    }
    gm->SaveItems(
        id, amount, std::string("ReceiveGiftCode") + ToString(id), "PopupReceiveGiftCode",
        [&ok](bool saved) {
          if (!saved) ok = false;
        },
        false);
  }
  if (lives > 0) {
    // The inbox's ciphered counter; the inbox makes one entry a life from it.
    InboxManager::Instance().AddGiftCodeLives(lives);
  }
  if (!engine::PlayerPrefs::Save()) ok = false;
  return ok;
}

void ReceiveGiftCodeManager::Redeem(const std::string& code,
                                    std::function<void(Outcome, const GiftCodeData&)> callback) {
  if (!IsInit || busy_) return;
  PlayfabManager* pm = PlayfabManager::Instance();
  if (!pm) {
    if (callback) callback(Outcome::Failed, {});
    return;
  }
  busy_ = true;
  auto task = GameBackend::Get().Send("RedeemGiftCode", nlohmann::ordered_json{{"code", code}});
  engine::Ref<ReceiveGiftCodeManager> self(this);
  pm->OnAnswer(task, [self, code, callback = std::move(callback)](const GameBackend::Task& t) {
    if (!self.IsPresent()) return;
    ReceiveGiftCodeManager& m = *self.get();
    // Cleared before any callback runs, so a callback may start the next redemption.
    m.busy_ = false;
    if (!t.IsCompleted()) {
      Log::Info("Redeem gift code {}: {}", code, t.error);
      Outcome o = Outcome::Failed;
      if (t.error == server::errors::kNotFound) o = Outcome::NotFound;
      else if (t.error == server::errors::kExpired) o = Outcome::Expired;
      else if (t.error == server::errors::kAlreadyRedeemed) o = Outcome::AlreadyReceived;
      // The backend already holds this player's marker, so the code is remembered here too and a
      // later try can be refused locally.
      if (o == Outcome::AlreadyReceived) {
        m.AddLocalGiftCode(code);
        engine::PlayerPrefs::Save();
      }
      if (callback) callback(o, {});
      return;
    }
    auto data = GiftCodeData::FromJson(t.result);
    if (!data) {
      Log::Error("gift code {}: the backend answered items that do not read", code);
      if (callback) callback(Outcome::Failed, {});
      return;
    }
    m.giftCodeData = *data;
    m.AddLocalGiftCode(code);
    if (!CreditItems(data->items)) Log::Error("gift code {}: the items could not all be stored", code);
    Log::Info("Start claim");
    if (callback) callback(Outcome::Redeemed, *data);
  });
}

/*
 * Keeps the open purchases in memory and writes the whole list as one JSON text after each change.
 * The constructor reads that text back, so its keys and those in Write must stay the same. An
 * entry is made by Add, turned Paid by MarkPaid and dropped by MarkCredited, which moves its
 * transaction id to the list WasCredited searches. The find methods return pointers into entries_,
 * which a later Add or Remove can invalidate.
 */
#include "economy/store/PurchaseJournal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace {

nlohmann::json CreditJson(const PurchaseCredit& c) {
  nlohmann::json items = nlohmann::json::array();
  // Each item becomes a pair of its ItemID as a number and its value, so 20 coins are stored as
  // [int(ItemID::coin), 20]. Renumbering ItemID would change what a stored purchase credits.
  for (const auto& i : c.items) items.push_back({int(i.item), i.value});
  return {{"items", items},     {"grant", c.grant},       {"grantValue", c.grantValue},
          {"action", c.action}, {"location", c.location}, {"showFx", c.showFx}};
}

// A missing key or a wrong type throws, and the constructor catches it. A new field read with at()
// would therefore make journals stored without it unreadable.
PurchaseCredit CreditFrom(const nlohmann::json& j) {
  PurchaseCredit c;
  for (const auto& i : j.at("items")) c.items.push_back({ItemID(i.at(0).get<int>()), i.at(1).get<int>()});
  c.grant = j.at("grant").get<std::string>();
  c.grantValue = j.at("grantValue").get<int>();
  c.action = j.at("action").get<std::string>();
  c.location = j.at("location").get<std::string>();
  c.showFx = j.at("showFx").get<bool>();
  return c;
}

}  // namespace

PurchaseJournal::PurchaseJournal() {
  const std::string text = stored_.Data();
  if (text.empty()) return;
  try {
    const auto j = nlohmann::json::parse(text);
    // Collected in a local list first, so an entry that throws partway leaves entries_ untouched.
    std::vector<Entry> entries;
    for (const auto& e : j.at("entries")) {
      Entry entry;
      entry.id = e.at("id").get<int>();
      // Any text other than "paid" reads as Requested.
      entry.state = e.at("state").get<std::string>() == "paid" ? State::Paid : State::Requested;
      entry.sku = e.at("sku").get<std::string>();
      entry.transactionId = e.at("transactionId").get<std::string>();
      entry.credit = CreditFrom(e.at("credit"));
      entries.push_back(std::move(entry));
    }
    entries_ = std::move(entries);
    credited_ = j.at("credited").get<std::vector<std::string>>();
    nextId_ = j.at("next").get<int>();
  } catch (const std::exception& e) {
    // Nothing is credited from it, but it may hold a paid purchase: it is kept aside, where the
    // next write of the journal does not reach, for support to credit by hand.
    engine::Log::Error("the purchase journal does not read ({}); kept as \"{}\": {}", e.what(), kUnreadableKey, text);
    StringProfileData aside{kUnreadableKey, ""};
    const std::string before = aside.Data();
    aside.setValue(before.empty() ? text : before + "\n" + text);
  }
}

void PurchaseJournal::Write() {
  nlohmann::json entries = nlohmann::json::array();
  for (const Entry& e : entries_)
    entries.push_back({{"id", e.id},
                       {"state", e.state == State::Paid ? "paid" : "requested"},
                       {"sku", e.sku},
                       {"transactionId", e.transactionId},
                       {"credit", CreditJson(e.credit)}});
  stored_.setValue(nlohmann::json{{"entries", entries}, {"credited", credited_}, {"next", nextId_}}.dump());
}

int PurchaseJournal::Add(const std::string& sku, const PurchaseCredit& credit) {
  Entry e;
  // nextId_ is stored along with the entries, so numbering goes on after a restart instead of
  // reusing the id of an open purchase.
  e.id = nextId_++;
  e.sku = sku;
  e.credit = credit;
  entries_.push_back(std::move(e));
  Write();
  return entries_.back().id;
}

PurchaseJournal::Entry* PurchaseJournal::Find(int id) {
  for (Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

PurchaseJournal::Entry* PurchaseJournal::FindPaid(const std::string& transactionId) {
  for (Entry& e : entries_)
    if (e.state == State::Paid && e.transactionId == transactionId) return &e;
  return nullptr;
}

PurchaseJournal::Entry* PurchaseJournal::FirstRequested(const std::string& sku) {
  // Add appends and Remove keeps the order, so the first match is the oldest.
  for (Entry& e : entries_)
    if (e.state == State::Requested && e.sku == sku) return &e;
  return nullptr;
}

void PurchaseJournal::MarkPaid(int id, const std::string& transactionId) {
  if (Entry* e = Find(id)) {
    e->state = State::Paid;
    e->transactionId = transactionId;
    Write();
  }
}

void PurchaseJournal::Remove(int id) {
  auto it = std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return;
  entries_.erase(it, entries_.end());
  Write();
}

void PurchaseJournal::MarkCredited(int id) {
  Entry* e = Find(id);
  if (!e) return;
  // An entry without a transaction id leaves nothing to remember. The id has to be copied before
  // Remove, which destroys the entry and then writes both lists together.
  if (!e->transactionId.empty()) credited_.push_back(e->transactionId);
  // Drops the oldest ids: with 65 held, the first goes and the newest 64 stay.
  if (credited_.size() > kCreditedKept) credited_.erase(credited_.begin(), credited_.end() - kCreditedKept);
  Remove(id);
}

bool PurchaseJournal::WasCredited(const std::string& transactionId) const {
  return std::find(credited_.begin(), credited_.end(), transactionId) != credited_.end();
}

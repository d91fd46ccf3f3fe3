/*
 * Holds the wheel's prize tables and draws from them by weight. Shared loads the data on first use
 * and keeps that one instance, whose itemId carries the last draw from the spin's start to its
 * payment. Table chooses the active table for both the draw and GetItem, so the two agree on what
 * an index means. Bad or absent data does not stop the wheel, because each step has a fallback.
 */
#include "retention/spin/SpinData.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "flow/manager/GameManager.h"

namespace {
std::unique_ptr<SpinData> shared;
}

const SpinData::SpinItemArray* SpinData::Table() const {
  if (spinItemArrays.empty()) return nullptr;
  if (spinArrayId < 0 || size_t(spinArrayId) >= spinItemArrays.size()) {
    // Remembering the id keeps the same bad index from filling the log on each call.
    if (warnedId_ != spinArrayId)
      engine::Log::Info("spin table {} does not exist: the first table is used", spinArrayId);
    warnedId_ = spinArrayId;
    return &spinItemArrays.front();
  }
  return &spinItemArrays[size_t(spinArrayId)];
}

Item SpinData::GetItem(int i) const {
  const SpinItemArray* t = Table();
  // Ten coins stand in for any index without a prize.
  if (!t || i < 0 || size_t(i) >= t->spinItems.size()) return {ItemID::coin, 10};
  const Item& e = t->spinItems[size_t(i)].item;
  const GameManager* gm = GameManager::instance();
  const int coins = gm ? gm->CheckItemData(e.id, e.value) : -1;
  // A positive answer replaces the prize with that many coins; otherwise the table's own entry
  // stands.
  if (coins <= 0) return e;
  return {ItemID::coin, coins};
}

int SpinData::RandomItemId(int dayOfMonth) {
  if (dayOfMonth != spinDay) {
    spinDay = dayOfMonth;
    if (spinItemArrays.size() < 2) spinArrayId = 0;
  }
  itemId = 0;
  const SpinItemArray* t = Table();
  if (!t || t->spinItems.empty()) return itemId;
  float sum = 0;
  for (const SpinItem& e : t->spinItems) sum += e.rate > 0 ? e.rate : 0;
  const float r = engine::Random::Range(0.0f, sum);
  float running = 0;
  // Walks the running sum until it passes r. Rates 1, 3, 0, 6 sum to 10: r = 3.5 stops at index 1
  // (sum 4), and r = 4 at index 3, since 4 is not above 4. If all rates are zero nothing passes
  // and index 0 stays.
  for (size_t j = 0; j < t->spinItems.size() && int(j) < kSectors; ++j) {
    const float rate = t->spinItems[j].rate > 0 ? t->spinItems[j].rate : 0;
    running += rate;
    if (running > r && rate != 0) {
      itemId = int(j);
      break;
    }
  }
  return itemId;
}

std::optional<SpinData> SpinData::FromJson(const std::string& text, std::string& error) {
  // With exceptions off, broken text comes back as a discarded value; missing keys or wrong types
  // further down throw and are caught below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the wheel data is not a JSON object";
    return std::nullopt;
  }
  try {
    SpinData data;
    for (const auto& table : j.at("spinItemArrays")) {
      SpinItemArray t;
      for (const auto& e : table.at("spinItems")) {
        SpinItem item;
        item.item.id = ItemID(e.at("item").at("id").get<int>());
        item.item.value = e.at("item").at("value").get<int>();
        item.rate = e.at("rate").get<float>();
        t.spinItems.push_back(item);
      }
      // Extra entries are cut so that the draw's weights cover only sectors the wheel has.
      if (t.spinItems.size() > size_t(kSectors)) t.spinItems.resize(size_t(kSectors));
      data.spinItemArrays.push_back(std::move(t));
    }
    data.spinTime = j.value("spinTime", 5.0f);
    data.rounds = j.value("rounds", 5);
    data.spinArrayId = j.value("spinArrayId", 0);
    if (data.spinItemArrays.empty()) {
      error = "the wheel data holds no prize table";
      return std::nullopt;
    }
    return data;
  } catch (const nlohmann::json::exception& e) {
    error = std::string("the wheel data does not read: ") + e.what();
    return std::nullopt;
  }
}

SpinData& SpinData::Shared() {
  if (!shared) {
    std::string error;
    std::optional<SpinData> read;
    if (const auto text = engine::Resources::LoadText(kPath)) read = FromJson(*text, error);
    else error = std::string("no resource ") + kPath;
    if (!read) {
      engine::Log::Error("the lucky spin's wheel: {}", error);
      read = SpinData{};
      // One empty table makes each draw 0 and each prize ten coins. The result is kept, so loading
      // is not tried again until Drop.
      read->spinItemArrays.push_back({});
    }
    shared = std::make_unique<SpinData>(std::move(*read));
  }
  return *shared;
}

// References obtained from Shared earlier dangle after this, and the last draw is lost with the
// instance.
void SpinData::Drop() { shared.reset(); }

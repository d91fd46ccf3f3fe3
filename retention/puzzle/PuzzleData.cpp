/*
 * Turns the puzzle table into one static PuzzleData and serves pictures and rewards from it. Load
 * parses with FromJson and hands the result to Use, which drops the old cut, replaces the data and
 * gives the profile its new schedule, in that order. Lookups with an id outside the lists fall
 * back to the first entry, and pictures are cached per path on first use.
 */
#include "retention/puzzle/PuzzleData.h"

#include <algorithm>

#include "engine/Log.h"
#include "flow/data/DataLoader.h"
#include "kit/profile/ProfileManager.h"
#include "retention/puzzle/PuzzleCutCache.h"
#include "retention/puzzle/PuzzleGenerator.h"

namespace {
std::optional<PuzzleData>& Slot() {
  static std::optional<PuzzleData> data;
  return data;
}

// A missing key succeeds and leaves `out` at its default; only a value of the wrong type is an
// error.
bool ReadInt(const nlohmann::ordered_json& j, const char* key, int& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number_integer()) {
    error = std::string("\"") + key + "\" is not a whole number";
    return false;
  }
  out = it->get<int>();
  return true;
}

// The item itself must be there, but a missing id or value inside it reads as 0.
bool ReadItem(const nlohmann::ordered_json& j, const char* key, Item& out, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_object()) {
    error = std::string("a reward set has no \"") + key + "\"";
    return false;
  }
  int id = 0, value = 0;
  if (!ReadInt(*it, "id", id, error) || !ReadInt(*it, "value", value, error)) return false;
  out = {ItemID(id), value};
  return true;
}
}  // namespace

std::optional<PuzzleData> PuzzleData::FromJson(const nlohmann::ordered_json& j, std::string& error) {
  if (!j.is_object()) {
    error = "the puzzle data is not an object";
    return std::nullopt;
  }
  PuzzleData d;
  if (auto it = j.find("_subTexture"); it != j.end() && it->is_string()) d._subTexture = it->get<std::string>();
  if (!ReadInt(j, "_pixelsPerUnit", d._pixelsPerUnit, error) || !ReadInt(j, "_cols", d._cols, error) ||
      !ReadInt(j, "_rows", d._rows, error))
    return std::nullopt;
  // Clamped before the pictures are read, because Size() below needs the final grid: 40 x 1
  // becomes 35 x 2.
  const int cols = std::clamp(d._cols, PuzzleGenerator::kMinCells, PuzzleGenerator::kMaxCells);
  const int rows = std::clamp(d._rows, PuzzleGenerator::kMinCells, PuzzleGenerator::kMaxCells);
  if (cols != d._cols || rows != d._rows)
    engine::Log::Warn("puzzle grid {} x {} is cut as {} x {}", d._cols, d._rows, cols, rows);
  d._cols = cols;
  d._rows = rows;
  const auto targets = j.find("_targets");
  if (targets == j.end() || !targets->is_array() || targets->empty()) {
    error = "the puzzle data has no pictures (\"_targets\")";
    return std::nullopt;
  }
  for (const auto& t : *targets) {
    TargetPuzzle target;
    if (!t.is_object() || !ReadInt(t, "starLevel", target.starLevel, error) ||
        !ReadInt(t, "endLevel", target.endLevel, error)) {
      // ReadInt has set its own reason; only an entry that is not an object leaves `error` empty.
      if (error.empty()) error = "a puzzle picture is not an object";
      return std::nullopt;
    }
    if (auto it = t.find("texture"); it != t.end() && it->is_string()) target.texture = it->get<std::string>();
    // A 4 x 3 grid needs 12 - 2 = 10 levels strictly between start and end: 14-28 gives 13 and
    // passes, 14-24 gives 9 and is reported but kept.
    if (target.endLevel - target.starLevel - 1 < d.Size() - 2)
      engine::Log::Warn("puzzle picture '{}' spans levels {}-{}, too few for {} pieces", target.texture,
                        target.starLevel, target.endLevel, d.Size());
    d._targets.push_back(std::move(target));
  }
  const auto items = j.find("_items3");
  if (items == j.end() || !items->is_array() || items->empty()) {
    error = "the puzzle data has no reward set (\"_items3\")";
    return std::nullopt;
  }
  for (const auto& s : *items) {
    Item3 set;
    if (!s.is_object() || !ReadItem(s, "item1", set.item1, error) || !ReadItem(s, "item2", set.item2, error) ||
        !ReadItem(s, "item3", set.item3, error)) {
      if (error.empty()) error = "a reward set is not an object";
      return std::nullopt;
    }
    d._items3.push_back(set);
  }
  return d;
}

PuzzleData* PuzzleData::Loaded() { return Slot() ? &*Slot() : nullptr; }

void PuzzleData::Use(std::optional<PuzzleData> data) {
  // New data lands at the same static address, so the cache's key could not tell it from the old
  // by its pointer; the cut is dropped first.
  PuzzleCutCache::Clear();
  Slot() = std::move(data);
  CollectPuzzleProfile::UseSchedule(Loaded());
}

// A failed read still goes through Use, so data loaded earlier is dropped rather than kept.
bool PuzzleData::Load() {
  const std::optional<nlohmann::ordered_json> j = DataLoader::ReadTable(kPath);
  std::string error;
  std::optional<PuzzleData> d = j ? FromJson(*j, error) : std::nullopt;
  if (j && !d) engine::Log::Error("{}: {}", kPath, error);
  Use(std::move(d));
  return Loaded() != nullptr;
}

const PuzzleData::TargetPuzzle& PuzzleData::Target(int id) const {
  static const TargetPuzzle none;
  if (_targets.empty()) return none;
  if (id < 0 || size_t(id) >= _targets.size()) id = 0;
  return _targets[size_t(id)];
}

// Failures are cached too, as an empty picture, so a bad path is loaded and logged once. The map
// is changed without a lock from a const method, so calls must stay on one thread.
const engine::Picture& PuzzleData::Picture(const std::string& path) const {
  auto& slot = pictures_[path];
  if (!slot) {
    std::string error;
    std::optional<engine::Picture> p = path.empty() ? std::nullopt : engine::Picture::Load(path, &error);
    if (!p) engine::Log::Error("puzzle: {}", path.empty() ? std::string("a picture has no path") : error);
    slot = std::make_shared<engine::Picture>(p ? std::move(*p) : engine::Picture());
  }
  return *slot;
}

const engine::Picture& PuzzleData::SubTexture() const { return Picture(_subTexture); }
const engine::Picture& PuzzleData::TargetTexture(int id) const { return Picture(Target(id).texture); }

Item3 PuzzleData::RewarItem() const {
  if (_items3.empty()) return {};
  const CollectPuzzleProfile* profile = ProfileManager::puzzleProfile.get();
  // -1 sends a missing profile to the first set.
  const int id = profile ? profile->RewardId() : -1;
  if (id < 0 || size_t(id) >= _items3.size()) return _items3.front();
  return _items3[size_t(id)];
}

/*
 * Keeps one cut of the running puzzle picture in a single static slot, under the key it was made
 * from. Prepare and Take both work out the current key and start a worker when it differs from the
 * slot's; Take then blocks on the shared future, while Prepare returns without waiting for the new
 * cut. The slot has no lock and the worker does not touch it, so these methods belong on one
 * thread.
 */
#include "retention/puzzle/PuzzleCutCache.h"

#include <algorithm>
#include <future>
#include <optional>

#include "engine/Log.h"
#include "engine/Random.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/profile/ProfileManager.h"
#include "retention/puzzle/PuzzleData.h"

namespace {

// What a cut depends on.
struct Key {
  const PuzzleData* data = nullptr;
  int targetId = 0;
  std::string stored;  // the stored matrix text
  bool operator==(const Key&) const = default;
};

struct Slot {
  std::optional<Key> key;
  std::shared_future<std::shared_ptr<const PuzzleCutCache::Cut>> task;
};

Slot& State() {
  static Slot slot;
  return slot;
}

std::optional<Key> Current() {
  const PuzzleData* data = PuzzleData::Loaded();
  const CollectPuzzleProfile* profile = ProfileManager::puzzleProfile.get();
  if (!data || !profile || !profile->Enable()) return std::nullopt;
  return Key{data, profile->TargetId(), profile->StrPuzzleMatrix()};
}

void Start(const Key& key) {
  const PuzzleData& data = *key.data;
  PuzzleGenerator::PuzzleMatrix matrix;
  bool fresh = true;
  if (!key.stored.empty()) {
    std::string error;
    if (auto m = PuzzleGenerator::PuzzleMatrix::FromJson(key.stored, &error)) {
      matrix = std::move(*m);
      fresh = false;
    } else {
      engine::Log::Warn("puzzle: the stored cut does not read ({}); the picture is cut anew", error);
    }
  }
  // The pictures are read on the main thread; the worker gets copies.
  engine::Picture picture = data.TargetTexture(key.targetId);
  engine::Picture knob = data.SubTexture();
  const int cols = std::clamp(data.Cols(), PuzzleGenerator::kMinCells, PuzzleGenerator::kMaxCells);
  const int rows = std::clamp(data.Rows(), PuzzleGenerator::kMinCells, PuzzleGenerator::kMaxCells);
  // The cutter's own generator; only a fresh cut draws from it.
  const std::uint32_t seed = std::uint32_t(engine::Random::Engine()());
  const int targetId = key.targetId;
  // Replacing a task that still runs blocks here until it ends, as the last future of std::async
  // waits when released.
  State().key = key;
  State().task = std::async(std::launch::async, [=, matrix = std::move(matrix), picture = std::move(picture),
                                                 knob = std::move(knob)]() mutable {
                   auto cut = std::make_shared<PuzzleCutCache::Cut>();
                   cut->targetId = targetId;
                   cut->cols = cols;
                   cut->rows = rows;
                   cut->matrix = std::move(matrix);
                   const size_t before = cut->matrix.notes.size();
                   cut->pieces = PuzzleGenerator::GenerateFragmentPieces(cols, rows, picture, knob, cut->matrix, seed);
                   // A stored matrix of the wrong size counts as fresh too: with 12 notes stored
                   // and a 5 x 3 grid the generator redraws 15, and the changed size shows it.
                   cut->fresh = fresh || before != cut->matrix.notes.size();
                   // A failed cut stays in the slot as null, so it is not tried again until the
                   // key changes or Clear runs.
                   if (cut->pieces.empty()) return std::shared_ptr<const PuzzleCutCache::Cut>();
                   return std::shared_ptr<const PuzzleCutCache::Cut>(std::move(cut));
                 }).share();
}

}  // namespace

void PuzzleCutCache::Prepare() {
  const std::optional<Key> key = Current();
  if (!key || State().key == key) return;
  Start(*key);
}

std::shared_ptr<const PuzzleCutCache::Cut> PuzzleCutCache::Take() {
  const std::optional<Key> key = Current();
  if (!key) return nullptr;
  if (State().key != key || !State().task.valid()) Start(*key);
  return State().task.get();
}

void PuzzleCutCache::MarkStored(const std::string& matrixJson) {
  // Without this the newly stored text would differ from the key, and the next Prepare would cut
  // the same picture again.
  if (State().key) State().key->stored = matrixJson;
}

void PuzzleCutCache::Clear() {
  if (State().task.valid()) State().task.wait();
  State() = {};
}

/*
 * Decides which slot a chip falls into next, through two strategies kept in a shared map under
 * names derived from their classes. Both answer GetFallingSlot: the straight one picks at random
 * among the free targets of the slot's falling map, while the realistic one takes the first target
 * there and tries the diagonals when it is occupied. The realistic one also consults a list of
 * slots reachable from generators, rebuilt when the playing mode turns to Gravity, so Initialize
 * has to run before that change.
 */
#include "board/contents/IChipPhysic.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "board/contents/ContentKinds.h"
#include "board/contents/IBigObject.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/ISlotModifier.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "kit/Utils.h"
#include "kit/content/Project.h"
#include "kit/values/PlayRandom.h"

namespace {
bool HasLiveBlock(const Slot* slot) { return slot && slot->block.IsPresent(); }
IChip* LiveChip(const Slot* slot) { return slot && engine::IsPresent(slot->chip()) ? slot->chip() : nullptr; }

void Register(std::map<std::string, std::unique_ptr<IChipPhysic>>& map, std::unique_ptr<IChipPhysic> physic) {
  // The name is read before the pointer is moved into the map.
  std::string name = IChipPhysic::GetName(physic.get());
  map.emplace(std::move(name), std::move(physic));
}
}  // namespace

// ---- IChipPhysic ----

std::map<std::string, std::unique_ptr<IChipPhysic>>& IChipPhysic::physics() {
  static std::map<std::string, std::unique_ptr<IChipPhysic>> map = [] {
    std::map<std::string, std::unique_ptr<IChipPhysic>> m;
    Register(m, std::make_unique<StraightChipPhysic>());
    Register(m, std::make_unique<RealisticChipPhysic>());
    return m;
  }();
  return map;
}

IChipPhysic* IChipPhysic::defaultPhysic() {
  static IChipPhysic* chosen = [] {
    auto& all = physics();
    // The map is sorted by name, so the first IDefault in that order wins, and without one the
    // first entry does. The choice is made once and kept.
    for (auto& [name, physic] : all)
      if (dynamic_cast<IDefault*>(physic.get())) return physic.get();
    return all.empty() ? static_cast<IChipPhysic*>(nullptr) : all.begin()->second.get();
  }();
  return chosen;
}

IChipPhysic* IChipPhysic::Get(const std::string& name) {
  auto& all = physics();
  auto it = all.find(name);
  // An unknown name, the empty one included, gets the default physic instead of null.
  return it == all.end() ? defaultPhysic() : it->second.get();
}

bool IChipPhysic::IsAvailableForFalling(Slot* slot) { return slot && !LiveChip(slot) && !HasLiveBlock(slot); }

std::string IChipPhysic::GetName(const IChipPhysic* physic) {
  if (!physic) return {};
  const char* raw = typeid(*physic).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string className = status == 0 && demangled ? demangled : raw;
  // The demangled buffer comes from malloc and is already copied into className; free also accepts
  // the null left by a failed demangling, where the raw name is used.
  std::free(demangled);
  return Utils::NameFormat(className, "", "ChipPhysic");
}

bool IChipPhysic::IsAnyChipFalling() { return FallingFlag::set() > 0; }

// ---- StraightChipPhysic ----

Slot* StraightChipPhysic::GetFallingSlot(Slot* currentSlot) {
  if (!currentSlot) return nullptr;
  // One modifier of the falling-block kind holds the chip, whatever lies below.
  for (const auto& m : currentSlot->modifiers)
    if (const ISlotModifier* modifier = m.get(); modifier && modifier->IsKind(kBlockFallingKind)) return nullptr;
  ISlotContent* content = currentSlot->GetCurrentContent();
  if (!content || !content->IsKind(kChipKind) || content->IsKind(kCharacterChipKind)) return nullptr;
  if (auto* big = content->IsKind(kBigObjectKind) ? ILiveContent::Cast<IBigObject>(content) : nullptr) {
    // Every cell under the object must be free (or the object's own).
    std::vector<Slot*> own = big->GetSlots();
    // One occupied target holds the whole object. In a 2 x 2 chip falling down, the upper cells
    // lead into the object's own lower cells, which pass, so the two cells below decide.
    for (Slot* s : own) {
      if (!s) continue;
      for (const auto& [side, target] : s->falling) {
        Slot* t = target.get();
        if (std::find(own.begin(), own.end(), t) == own.end() && !IsAvailableForFalling(t)) return nullptr;
      }
    }
  }
  std::vector<Slot*> targets;
  for (const auto& [side, target] : currentSlot->falling)
    if (IsAvailableForFalling(target.get())) targets.push_back(target.get());
  if (targets.empty()) return nullptr;
  // The draw comes after the empty check, so a held chip uses up no random number.
  return targets[size_t(PlayRandom::Range(0, int(targets.size())))];
}

// Looks only at the targets, not at the slot's content or modifiers, and draws nothing;
// GetFallingSlot may still refuse after a true answer.
bool StraightChipPhysic::MayFall(Slot* currentSlot) {
  if (!currentSlot) return false;
  for (const auto& [side, target] : currentSlot->falling)
    if (IsAvailableForFalling(target.get())) return true;
  return false;
}

// ---- RealisticChipPhysic ----

void RealisticChipPhysic::Initialize() {
  // The instance is shared by every board: one listener at a time.
  Project::onPlayingModeChanged.Remove(listenerId);
  listenerId = Project::onPlayingModeChanged.Add([this](PlayingMode mode) { OnStartFalling(mode); });
}

// A breadth-first walk from the unblocked generator slots along the falling maps. It collects the
// slots that chips can reach by falling straight, and a live block ends a branch.
void RealisticChipPhysic::OnStartFalling(PlayingMode mode) {
  if (mode != PlayingMode::Gravity) return;
  straightSlots.clear();
  closed.clear();
  opened.clear();
  auto isGenerator = [](ISlotModifier* m) {
    return dynamic_cast<SlotGenerator*>(m) != nullptr || dynamic_cast<SlotGeneratorExtended*>(m) != nullptr;
  };
  for (auto& [pos, ref] : Slot::all) {
    Slot* s = ref.get();
    if (!s || HasLiveBlock(s) || !s->CheckModifier(isGenerator)) continue;
    opened.emplace_back(s);
  }
  straightSlots = opened;
  auto listed = [this](const Slot* s) {
    auto in = [s](const std::vector<engine::Ref<Slot>>& list) {
      return std::any_of(list.begin(), list.end(), [s](const engine::Ref<Slot>& r) { return r.get() == s; });
    };
    return in(straightSlots) || in(closed) || in(opened);
  };
  while (!opened.empty()) {
    // Copied, because the erase on the next line would leave a reference to the front element
    // dangling.
    engine::Ref<Slot> first = opened.front();
    opened.erase(opened.begin());
    closed.push_back(first);
    Slot* s = first.get();
    if (!s) continue;
    for (auto& [side, target] : s->falling) {
      Slot* t = target.get();
      // Skipping listed slots keeps each slot to one visit, so the walk ends even where falling
      // paths join or loop.
      if (!t || HasLiveBlock(t) || listed(t)) continue;
      straightSlots.emplace_back(t);
      opened.emplace_back(t);
    }
  }
}

// Answers from the list as last built: a block removed since then does not add the slots behind
// it.
bool RealisticChipPhysic::IsStraightSlot(const Slot* slot) const {
  return std::any_of(straightSlots.begin(), straightSlots.end(),
                     [slot](const engine::Ref<Slot>& r) { return r.get() == slot; });
}

Slot* RealisticChipPhysic::GetFallingSlot(Slot* currentSlot) {
  if (!currentSlot) return nullptr;
  Side direction = Side::Null;
  Slot* below = nullptr;
  // Only the first existing target in map order counts as below; further entries are ignored.
  for (auto& [side, target] : currentSlot->falling)
    if (Slot* t = target.get()) {
      direction = side;
      below = t;
      break;
    }
  if (!below) return nullptr;
  if (IsAvailableForFalling(below)) return below;
  // Null when a block without a chip fills the slot below; the diagonals are then still tried.
  IChip* belowChip = LiveChip(below);
  if (belowChip && belowChip->falling) return nullptr;  // it waits for the chip below

  const bool belowResting = belowChip && !HasLiveBlock(below) && !belowChip->falling;
  Slot* above = (*currentSlot)[Utils::MirrorSide(direction)];
  IChip* aboveChip = LiveChip(above);
  const bool aboveResting = aboveChip && !HasLiveBlock(above) && !aboveChip->falling;
  // True when the chips below and above both rest, neither under a block; CheckTarget then refuses
  // a diagonal whose side cell is open and empty.
  const bool locked = belowResting && aboveResting;

  // Picks which diagonal is asked first, so that slides do not favour one side; with d = 1 the
  // order is k = -1, then k = 1.
  const int d = PlayRandom::value() > 0.5f ? 1 : -1;
  Slot* target = nullptr;
  if (CheckTarget(currentSlot, locked, direction, -d, target)) return target;
  if (CheckTarget(currentSlot, locked, direction, d, target)) return target;
  return nullptr;
}

// The sign of k picks the side: one turn step from the falling direction gives the diagonal, two
// give the cell beside. The target is written even on refusal, so it counts only when the answer
// is true.
bool RealisticChipPhysic::CheckTarget(Slot* slot, bool locked, Side direction, int k, Slot*& target) {
  const Side diagonal = Utils::RotateSide(direction, k);
  const Side side = Utils::RotateSide(direction, 2 * k);
  target = (*slot)[diagonal];
  if (!target || !IsAvailableForFalling(target)) return false;
  Slot* beside = (*slot)[side];
  if (beside && !HasLiveBlock(beside) && LiveChip(beside)) return false;  // that chip falls into the diagonal first
  // With no cell or a blocked one beside, no chip can drop from there into the diagonal, so the
  // slide is allowed even when locked.
  if (!beside || HasLiveBlock(beside)) return true;
  if (locked) return false;
  // The cell beside is open and empty here. A diagonal on the straight list is left to be filled
  // by chips falling straight; one off the list has to be filled by sliding.
  return !IsStraightSlot(target);
}

#include "content/contract/ContentReaction.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using RT = ReactionType;

// In the running order of kinds of equal priority (the board's fixed order of kinds).
const std::vector<ReactionEntry> kEntries = {
    {"WaterReaction", RT::Move, -50},
    {"LavaChipReaction", RT::Move, 0},
    {"RocketChipStackCleaner", RT::Match, 0},
    {"SodaGoalReaction", RT::Move, 0},
    {"RiverReaction", RT::Move, 0},
    {"HangRaoReaction", RT::Match, 1},
    {"IceReaction", RT::Move, 1},
    {"ConMucReaction", RT::Move, 1},
    {"LaBanReaction", RT::Match, 1},
    {"NgocTraiReaction", RT::Move, 1},
    {"RatReaction", RT::Move, 1},
    {"ReuReaction", RT::Move, 1},
    {"TransformStoneReaction", RT::Match, 1},
    {"TreeReaction", RT::Move, 1},
    {"VachDaReaction", RT::Move, 1},
    {"ChuotChuiReaction", RT::Move, 1},
    {"ConSuaReaction", RT::Move, 1},
    {"CharacterMovePathReaction", RT::Move, 1},
    {"DynamiteReaction", RT::Move, 200},
};

// The reactions that belong to the board, the tap rule and the level scripts: they take part in
// the order but are not the contents' to stand in for.
constexpr std::string_view kOthers[] = {"RocketChipStackCleaner", "SodaGoalReaction", "CharacterMovePathReaction"};

// Holds a content reaction's place until its content is built: never suitable, does nothing.
class PendingReaction : public Reaction {
 public:
  explicit PendingReaction(const ReactionEntry& entry) : entry_(entry) {}
  int GetPriority() override { return entry_.priority; }
  ReactionType GetReactionType() override { return entry_.type; }
  bool IsSuitable() override { return false; }
  engine::Routine React() override { co_return; }

 private:
  ReactionEntry entry_;
};

}  // namespace

namespace ReactionTable {

const std::vector<ReactionEntry>& Entries() { return kEntries; }

const ReactionEntry* Find(std::string_view name) {
  for (const ReactionEntry& e : kEntries)
    if (e.name == name) return &e;
  return nullptr;
}

void RegisterPlaceholders() {
  const std::vector<std::string> registered = Reaction::RegisteredNames();
  for (const ReactionEntry& e : kEntries) {
    if (std::find(std::begin(kOthers), std::end(kOthers), e.name) != std::end(kOthers)) continue;
    const std::string name(e.name);
    if (std::find(registered.begin(), registered.end(), name) != registered.end()) continue;
    Reaction::Register(name, [e] { return std::unique_ptr<Reaction>(new PendingReaction(e)); });
  }
}

}  // namespace ReactionTable

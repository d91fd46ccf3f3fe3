// The reactions of the board contents: every one of the catalogue takes its place in the running
// order, with its priority and type, the same way every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/Bootstrap.h"
#include "content/contract/ContentReaction.h"

namespace {

TEST(ReactionTable, EveryReactionOfTheContentsRunsInPriorityOrderWithItsTableType) {
  RegisterAllTypes();
  const std::vector<std::string> names = Reaction::RegisteredNames();
  for (const ReactionEntry& e : ReactionTable::Entries()) {
    if (e.name == "RocketChipStackCleaner" || e.name == "CharacterMovePathReaction") continue;  // not the board's
    EXPECT_NE(std::find(names.begin(), names.end(), std::string(e.name)), names.end())
        << e.name << " is not registered";
  }

  // The order the rule runs them in: priorities rising, the table's order among equals, the same
  // on every call.
  std::vector<std::pair<int, int>> first, again;
  for (const auto& r : Reaction::GetReactions()) first.emplace_back(r->GetPriority(), int(r->GetReactionType()));
  for (const auto& r : Reaction::GetReactions()) again.emplace_back(r->GetPriority(), int(r->GetReactionType()));
  EXPECT_EQ(first, again);
  EXPECT_TRUE(std::is_sorted(first.begin(), first.end(), [](auto a, auto b) { return a.first < b.first; }));

  std::vector<std::pair<int, int>> table;
  for (const ReactionEntry& e : ReactionTable::Entries())
    if (std::find(names.begin(), names.end(), std::string(e.name)) != names.end())
      table.emplace_back(e.priority, int(e.type));
  std::stable_sort(table.begin(), table.end(), [](auto a, auto b) { return a.first < b.first; });
  EXPECT_EQ(first, table) << "every registered reaction answers the priority and type of its table entry";
}

}  // namespace

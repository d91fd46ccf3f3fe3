/*
 * Finds the mix that serves a pair of bombs and weeds out entries that cannot work. Refuse filters
 * a table through Problem, while Find searches a table with Matches.
 */
#include "rule/bombs/BombMix.h"

#include "engine/Log.h"

namespace {
std::string NameOf(const engine::Object* templ, const engine::Component* c) {
  return templ && c ? c->gameObject()->name : std::string("(none)");
}
}  // namespace

std::pair<std::string, std::string> BombMix::pair() const {
  return {NameOf(firstBomb.get(), firstBomb.get()), NameOf(secondBomb.get(), secondBomb.get())};
}

bool BombMix::Matches(const IChip* first, const IChip* second) const {
  const IChip* a = firstBomb.get();
  const IChip* b = secondBomb.get();
  if (!a || !b || !first || !second) return false;
  // An entry for A and B accepts A with B and B with A, but not A with A. Comparing identifiers
  // lets live bombs match their templates.
  return (a->itemID == first->itemID && b->itemID == second->itemID) ||
         (a->itemID == second->itemID && b->itemID == first->itemID);
}

const BombMix* BombMix::Find(const std::vector<BombMix>& table, const IChip* first, const IChip* second) {
  // The result points into the table, so it is valid only while the table lives and is not
  // changed.
  for (const BombMix& entry : table)
    if (entry.Matches(first, second)) return &entry;
  return nullptr;
}

std::optional<std::string> BombMix::Problem() const {
  if (!firstBomb || !secondBomb) return "a bomb template is missing";
  if (!mix) return "the mix template is missing";
  if (!mix->CanMix(firstBomb.get(), secondBomb.get()))
    return "the mix \"" + mix->gameObject()->name + "\" cannot mix \"" + firstBomb->gameObject()->name + "\" with \"" +
           secondBomb->gameObject()->name + "\"";
  return std::nullopt;
}

std::vector<BombMix> BombMix::Refuse(const std::vector<BombMix>& table, const std::string& templateName) {
  std::vector<BombMix> kept;
  for (size_t i = 0; i < table.size(); ++i) {
    if (auto problem = table[i].Problem()) {
      // The index is the position in the incoming table, so the message still fits the template's
      // list after earlier refusals.
      engine::Log::Error("{}: bombMixes[{}] refused: {}", templateName, i, *problem);
      continue;
    }
    kept.push_back(table[i]);
  }
  return kept;
}

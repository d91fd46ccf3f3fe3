#pragma once
// One entry of the tap rule's table of bomb mixes: two bomb templates and the mix template that
// serves them. An entry matches two live bombs by the item identifiers of its templates, in
// either order; the first matching entry of the table wins.
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/contents/IChip.h"
#include "engine/Fields.h"
#include "rule/bombs/IChipMix.h"

class BombMix {
 public:
  engine::Ref<IChip> firstBomb;
  engine::Ref<IChip> secondBomb;
  engine::Ref<IChipMix> mix;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("firstBomb", &BombMix::firstBomb), Field("secondBomb", &BombMix::secondBomb),
                      Field("mix", &BombMix::mix)};
  }

  // The two templates' names, and the two templates.
  std::pair<std::string, std::string> pair() const;
  std::pair<IChip*, IChip*> refPair() const { return {firstBomb.get(), secondBomb.get()}; }

  // Equal when the name pairs are equal.
  struct Comparer {
    bool operator()(const BombMix& a, const BombMix& b) const { return a.pair() == b.pair(); }
  };

  // Whether the entry serves these two bombs, in either order.
  bool Matches(const IChip* first, const IChip* second) const;
  // The first entry of the table that serves the two bombs, or none.
  static const BombMix* Find(const std::vector<BombMix>& table, const IChip* first, const IChip* second);

  // Why the entry cannot work (a template missing, or a mix that cannot run these bombs); none
  // when it can.
  std::optional<std::string> Problem() const;
  // The table without the entries that cannot work; each refused entry is logged as an error of
  // the template it came from, so the rule never waits for a mix that will not finish.
  static std::vector<BombMix> Refuse(const std::vector<BombMix>& table, const std::string& templateName);
};

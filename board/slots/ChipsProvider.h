#pragma once
// A turn in every move's reactions for something that adds chips (the pearl booster's provider):
// AddChips places chips of its templates on free slots; its turn itself only takes one frame.
#include <vector>

#include "board/contents/Reaction.h"
#include "engine/Object.h"
#include "kit/values/IntRange.h"

class IChip;

class ChipsProvider : public IReactionProvider {
 public:
  int moves = 0;
  IntRange movesPeriod;
  IntRange chipsCount;
  std::vector<engine::Ref<IChip>> templates;

  ChipsProvider() = default;
  // `moves` is drawn from the period by the kit's shared generator.
  ChipsProvider(IntRange movesPeriod, IntRange chipsCount, std::vector<engine::Ref<IChip>> templates);

  // Places `count` chips (a negative count is drawn from chipsCount), 0.05 s apart.
  engine::Routine AddChips(int count);
  // One frame, nothing else.
  engine::Routine Reaction();

  std::function<engine::Routine()> GetReactorLogic() override;
  // Attributes "moves", "period", "count" and "templates" (the template names joined by ",").
  void Serialize(pugi::xml_node xml) override;
  void Deserizalie(pugi::xml_node xml) override;
};

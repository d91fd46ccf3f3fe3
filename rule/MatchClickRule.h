#pragma once
// The tap-to-match rule, the rule every level plays. A tap on a group of two or more touching
// chips of one colour destroys the group and spends a move; a group as large as one of the
// rule's combinations leaves that combination's bomb on the tapped slot. A tapped bomb goes off,
// or mixes with a touching bomb as the rule's mix table says. Between taps the rule marks the
// groups that would make a bomb, highlights touching bombs and, after 5 s without a tap, shows a
// hint.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ItemColor.h"
#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/view/SlotHighlight.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "kit/time/WaitWithDelay.h"
#include "kit/values/ItemID.h"
#include "kit/values/int2.h"
#include "rule/bombs/BombMix.h"

class ISlotContent;
class Slot;

class MatchClickRule : public LevelRule, public IDefault {
 public:
  // A bomb that large groups make: the group must hold at least `minCount` contents and span at
  // least `minVCount` rows and `minHCount` columns (spans are differences: one row spans 0).
  // When the two spans differ, `vert` asks for a group at least as tall as wide, otherwise for
  // one strictly wider than tall.
  struct Combination {
    engine::Ref<IChip> bomb;
    int minCount = 4;
    int minVCount = 1;
    int minHCount = 1;
    bool vert = false;

    static auto Fields() {
      using engine::Field;
      return std::tuple{Field("bomb", &Combination::bomb), Field("minCount", &Combination::minCount),
                        Field("minVCount", &Combination::minVCount), Field("minHCount", &Combination::minHCount),
                        Field("vert", &Combination::vert)};
    }

    bool IsSuitable(const std::vector<ISlotContent*>& content) const;
    // Why the entry cannot work; none when it can.
    std::optional<std::string> Problem() const;
  };

  // Template data: the bombs of large groups, by priority; the mixes of touching bombs.
  std::vector<Combination> combinations;
  std::vector<BombMix> bombMixes;

  // A tapped group or a bomb mix is being resolved.
  static inline bool matching = false;
  // Until nothing is matching and no live slot content is being destroyed.
  WaitWithDelay waitMatching;
  // The last tap's point test.
  SlotHit hit;
  bool isRunningMatchRoutine = false;
  engine::RoutineHandle highlightRoutine;
  // The slots the pending or shown hint marks; none when there is none.
  std::optional<std::vector<int2>> suggestion;
  // The hint delay in seconds.
  float waitToShowFxGlassShadow = 5;
  // The touching bombs highlighted now, and the positions handed to the highlight.
  std::vector<engine::Ref<Slot>> showingBombGroup;
  std::vector<int2> bombSuggestion;
  engine::RoutineHandle bombHighlightRoutine;
  // Marks the touching bombs; made on first use.
  engine::Ref<SlotHighlight> bombHighlight;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(LevelRule::Fields(), std::tuple{Field("combinations", &MatchClickRule::combinations),
                                                          Field("bombMixes", &MatchClickRule::bombMixes)});
  }

  MatchClickRule();

  // ---- groups and moves ----
  // Adds the group reachable from `first` to `all`, depth first in the neighbour order; a slot
  // without coloured content adds nothing.
  static std::vector<Slot*>& Matcher(std::vector<Slot*>& all, Slot* first);
  // Adds the bombs touching `first`, transitively, to `all` (first itself only when it touches
  // another bomb).
  static std::vector<Slot*>& BombMatcher(std::vector<Slot*>& all, Slot* first);
  // A cluster by combine priority, highest first (discovery order among equals).
  static void SortByPriority(std::vector<Slot*>& cluster);
  // Every tappable group of two or more slots.
  static std::vector<std::vector<Slot*>> FindMoves();
  // The first combination suitable for the contents, or none.
  const Combination* FindCombination(const std::vector<ISlotContent*>& content) const;

  bool IsThereAnyMoves() override;
  bool IsThereAnySolutions() override { return false; }
  std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                        const std::map<Side, ItemColor>& nears,
                                                        GenerationType type) override;
  void GetCombinationsByLevel() override {}
  void GetBombMixesByLevel() override {}

  // ---- taps ----
  void Control(bool isBegan, bool isPress, bool IsOverUI, engine::Vector2 point) override;
  // Starts the tap routine for a slot.
  void Match(Slot* slot);
  engine::Routine SessionModes(PlayingMode mode) override;

  // ---- helpers and hints ----
  void ShowHelpers() override;
  void ShowSuggestion() override;
  void HideSuggestion() override;
  void ShowCombineBombHelper();
  void ShowBombSuggestion(const std::vector<int2>& positions);
  void HideBombSuggestion() override;
  // Sets the bomb icon of one content (none: the plain look); nothing is done when the rule gave
  // it that icon already while it has stood in the live list.
  static void ShowHelper(ISlotContent* chip, const std::optional<std::string>& helper);
  void HideHelpers();

 private:
  engine::Routine MatchRoutine(engine::Ref<Slot> slot);
  engine::Routine BombTap(engine::Ref<Slot> slot);
  engine::Routine GroupTap(engine::Ref<Slot> slot);
  engine::Routine HintRoutine();
  engine::Routine BombHighlightRoutine(std::vector<int2> positions);
};

// The rule's tables as its template gives them, read as any list; once the template's references
// are resolved, an entry that cannot work is refused with an error naming the template file and
// the entry, so the rule never makes a bomb of nothing nor waits for a mix that cannot finish.
void ReadValue(std::vector<MatchClickRule::Combination>& table, const engine::Json& json, engine::FieldReader& reader);
void ReadValue(std::vector<BombMix>& table, const engine::Json& json, engine::FieldReader& reader);

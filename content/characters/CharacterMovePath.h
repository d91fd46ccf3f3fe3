#pragma once
// The path stepping of path levels, as far as the characters and flags need it: a level
// extension whose slot records link a slot to its neighbour on each side flagged "Right",
// "Top", "Left" or "Bottom". Every character standing on a path slot at set-up follows the
// linked slots from there. A character steps to the next slot of its path only when that slot
// holds neither a chip nor a block (a flag is a block: the character stops before it, and the
// flag collects it). All characters step once per spent move (CharacterMovePathReaction, a Move
// reaction of priority 1), once more when the rule waits for a tap, and again whenever a flag
// is destroyed.
#include <unordered_map>
#include <vector>

#include "board/contents/Reaction.h"
#include "board/design/ILevelExtension.h"
#include "content/characters/CharacterChipBase.h"
#include "kit/values/Side.h"
#include "kit/values/int2.h"

class CharacterMovePath : public ILevelExtension {
 public:
  struct Walker {
    engine::Ref<CharacterChipBase> character;
    std::vector<int2> path;  // from the start slot
    size_t at = 0;           // index of the slot it stands on
  };

  // Slot -> the sides it is linked to.
  std::unordered_map<int2, std::vector<Side>> links;
  std::vector<Walker> walkers;

  void Setup(LevelExtensionInfo& info) override;
  void OnKill() override;

  // Steps every character whose next slot is free; the number that stepped.
  int StepAll();
  // The path that starts at `from` and follows the links, never visiting a slot twice.
  std::vector<int2> PathFrom(int2 from) const;
};

class CharacterMovePathReaction : public Reaction {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  bool IsSuitable() override;
  engine::Routine React() override;
};

#pragma once
// The destination flag: a block that only a character's arrival removes. From its creation it
// watches its four straight neighbours; when one holds a character it waits 0.2 s and hits
// itself with a CollectDestinationFlag context (500 points); every other hit leaves it whole. At
// the end of its destruction the character walks into the flag's slot.
#include <tuple>

#include "board/contents/IBlock.h"
#include "content/characters/CharacterChipBase.h"
#include "content/contract/BoardContent.h"

class DestinationFlag : public BoardContent<IBlock> {
 public:
  // The character found next to the flag, the one that moves in when the flag is gone.
  engine::Ref<CharacterChipBase> character;
  float wait = 0.2f;

  static auto Fields() { return ISlotContent::Fields(); }

  bool ListensToMatches() const override { return false; }
  void Initialize() override;
  void OnEndDestroying() override;
  int Hit(HitContextPtr context) override;
  bool CanItContainChip() override { return false; }

  // The character on a straight neighbour slot, or none.
  CharacterChipBase* NearCharacter() const;

 private:
  engine::Routine CheckNearCharacter();
};

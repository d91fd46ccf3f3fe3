#pragma once
// Characters of path levels: chips that never fall and that no hit affects (they are neither
// destroyable nor coloured, so no group takes them in). Only the path stepping moves them
// (CharacterMovePath). CharacterGau and CharacterHeo differ only in their templates.
#include <tuple>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/IChip.h"

class CharacterChipBase : public IChip, public ICharacterChip, public INeedToBeSetup {
 public:
  static auto Fields() { return ISlotContent::Fields(); }

  // The base initialisation, then the falling routine stops: a character stays where it is put.
  void Initialize() override;
  void OnEnable() override;
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
  void OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) override {}
  void OnSetup(Slot* /*slot*/) override {}
};

class CharacterGau : public CharacterChipBase {};
class CharacterHeo : public CharacterChipBase {};

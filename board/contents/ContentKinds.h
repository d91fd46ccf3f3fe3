#pragma once
// The kinds a board content carries (ILiveContent::IsKind), for the type questions the falling
// and the rule ask every frame.
#include <cstdint>

enum ContentKind : std::uint32_t {
  kChipKind = 1u << 0,           // IChip
  kCharacterChipKind = 1u << 1,  // ICharacterChip
  kBigObjectKind = 1u << 2,      // IBigObject
  kBlockFallingKind = 1u << 3,   // IBlockFalling
  kGeneratorKind = 1u << 4,      // SlotGenerator
  kDestroyableKind = 1u << 5,    // IDestroyable
  kHoldsSettlingKind = 1u << 6,  // IHoldsSettling
};

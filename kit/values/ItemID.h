/*
 * Builds the enumeration and its name table from one macro list, so that a number and its text
 * cannot drift apart. The list is expanded twice, each time with a small helper macro that turns
 * an entry into the form needed: first an enumerator, then a {name, value} pair. ToString and
 * FromString search the resulting table. The helpers and the list are undefined after use, so
 * including code sees only the enumeration and its names.
 */
#pragma once
// The identifier of every countable or collectable thing: inventory keys, goal and reward items,
// boosters, bombs and mixes, shop goods. The player record stores the integer value; keys and
// reports use the name text (ToString / FromString from kit/EnumText.h). Both are fixed.
//
// A value that has no name (a newer item read from a record) is kept as its integer.
#include <cstdint>
#include <string_view>
#include <utility>

#include "kit/values/EnumText.h"

// Each entry is X(name, number), and the name is also the text, exact in case and underscore:
// "STAR" is found, "star" is not. Names such as `_15MinuteLive` start with an underscore because
// an identifier cannot start with a digit. A repeated name does not compile, but a repeated number
// does, and ToString then gives the first name listed for both. The ordinary items run from 0 to
// 104 without a gap; 999, 9999 and 10000 stand apart. Notes inside the list must use the block
// form, since a line comment would run on through the backslash and swallow the next entries.
#define MORVI_ITEM_IDS(X)                                                                                              \
  X(coin, 0)                                                                                                           \
  X(life, 1) X(RocketStartBooster, 2) X(BombStartBooster, 3) X(LightningBombStartBooster, 4) X(BreakNChips, 5) X(      \
      BreakCrossLineBooster, 6) X(BreakSquareBooster, 7) X(RandomPaintBooster, 8) X(OpenAllFragmentBooster, 9)         \
      X(OpenRandomFragmentBooster, 10) X(Green_SimpleChip, 11) X(Orange_SimpleChip, 12) X(Yellow_SimpleChip, 13) X(    \
          Red_SimpleChip, 14) X(Blue_SimpleChip, 15) X(Purple_SimpleChip, 16) X(SimpleCamera, 17) X(CrossGrayBomb, 18) \
          X(GrayBomb, 19) X(LightningBomb, 20) X(CrossExplosionMix, 21) X(BigExplosionMix, 22) X(AllExplosionMix, 23)  \
              X(CrossBigExplosionMix, 24) X(IMixableChipMix_Rocket, 25) X(IMixableChipMix_Bomb, 26) X(Dirt, 27)        \
                  X(StoneChip, 28) X(GocCay, 29) X(CoffeeCup, 30) X(Cacao, 31) X(Rat, 32) X(Reu, 33) X(Clock, 34)      \
                      X(WrappedCandy, 35) X(Tree, 36) X(VachDa, 37) X(STAR, 38) X(noads, 39) X(extramoves, 40) X(      \
                          paint, 41) X(surprise, 42) X(pearl, 43) X(spin, 44) X(glove, 45) X(firework, 46)             \
                          X(tornado, 47) X(_15MinuteLive, 48) X(_30MinuteLive, 49) X(_1HourLive, 50) X(                \
                              _2HourLive, 51) X(_4HourLive, 52) X(_8HourLive, 53) X(_12HourLive, 54)                   \
                              X(_24HourLive, 55) X(GateLevelPass, 56) X(AdditionMoves, 57) X(vali, 58) X(              \
                                  AdditionChange, 59) X(DailyQuestPass, 60)                                            \
                                  X(PuzzleBox, 61) X(ColorWoodBox, 62) X(MonkeyStatue, 63) X(BigBlockWoodBox, 64) X(   \
                                      BigBlockWoodBoxItem, 65) X(SpiderThread,                                         \
                                                                 66) X(Teleport,                                       \
                                                                       67) X(BigCollectibleObject, 68)                 \
                                      X(ColorTransChip, 69) X(Donus, 70) X(BigFloatUnicorn, 71) X(ThungTao, 72)        \
                                          X(Apple, 73) X(NgocTrai, 74) X(Glass, 75) X(CollectBear, 76) X(              \
                                              DestinationFlag, 77) X(CharacterHeo, 78)                                 \
                                              X(BuiHoa, 79) X(CharacterGau, 80) X(CoconutTree, 81) X(                  \
                                                  Coconut, 82) X(BaiCat, 83)                                           \
                                                  X(XuongRong, 84) X(StoneBlock, 85) X(BigCollectBear, 86) X(Gato, 87) \
                                                      X(BigBlockFridge, 88) X(BigBlockIceCreamItem, 89) X(             \
                                                          LoNuong, 90) X(BanhNuong, 91)                                \
                                                          X(ChuotChui, 92) X(TrungKhungLong, 93) X(HomKhoBau, 94) X(   \
                                                              Cloud, 95) X(HangRao, 96)                                \
                                                              X(LaBan, 97) X(TransformStone, 98) X(                    \
                                                                  Cui, 99) X(BigBlockBeCa, 100)                        \
                                                                  X(BigBlockFishItem, 101) X(ConMuc, 102) X(           \
                                                                      Muc, 103) X(ConSua, 104)                         \
                                                                      X(UnlimitedLive,                                 \
                                                                        999) /* unlimited lives, counted in minutes */ \
      X(lifeslot, 9999) /* the lives maximum, held as an inventory count */                                            \
      X(None, 10000)    /* no item */

// The fixed 32-bit type lets the enumeration hold numbers that have no enumerator, so 105 can be
// cast to ItemID and back without loss. A switch over ItemID must therefore expect values outside
// the list.
enum class ItemID : std::int32_t {
// Turns X(coin, 0) into `coin = 0,`; the comma left after the last entry is allowed in an
// enumeration.
#define MORVI_ITEM_ID_VALUE(name, value) name = value,
  MORVI_ITEM_IDS(MORVI_ITEM_ID_VALUE)
#undef MORVI_ITEM_ID_VALUE
};

// This specialisation must come before the first use of ItemID as a named enumeration.
template <>
struct engine::EnumNames<ItemID> {
  // Satisfies the NamedEnum concept, without which ToString and FromString do not accept ItemID.
  static constexpr bool defined = true;
  // The pairs keep the order of the list: X(coin, 0) gives {"coin", ItemID::coin}.
  static constexpr std::pair<std::string_view, ItemID> names[] = {
#define MORVI_ITEM_ID_NAME(name, value) {#name, ItemID::name},
      MORVI_ITEM_IDS(MORVI_ITEM_ID_NAME)
#undef MORVI_ITEM_ID_NAME
  };
};

#undef MORVI_ITEM_IDS

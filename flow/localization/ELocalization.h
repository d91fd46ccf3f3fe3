/*
 * Keeps one list of text keys and expands it twice, once into the enum and once into a table of
 * names, so the two cannot drift apart. The place of a key in the list is its number, counted from
 * 0, and must match the order of the language tables.
 */
#pragma once
// The first 61 entries of every language table, addressed by position.
#include <string_view>
#include <utility>

#include "kit/values/EnumText.h"

// Inserting, removing or moving a key shifts the values after it, and with them the table rows
// they address. Name_Game is 0 and Completed is 60. From 1 to 32 the keys come in pairs, an
// achievement at the odd number and its task at the next even one: Achievement_King_Traveler is 1
// and Complete_Level_X is 2. Each line but the last must end in its backslash, and a line comment
// inside would swallow the rest of the list.
#define MORVI_ELOCALIZATION(X)                                                                                         \
  X(Name_Game)                                                                                                         \
  X(Achievement_King_Traveler) X(Complete_Level_X) X(Achievement_Score_Leader) X(Score_X_Point_InGame)                 \
      X(Achievement_Star_Collect) X(Collect_X_star) X(Achievement_Sticking_Chair) X(Fail_Same_Level_X_Times) X(        \
          Achievement_Travel_Life) X(Complete_X_DailyQuest) X(Achievement_TV_Addict) X(Watch_X_Ads_For_Coins_Booster)  \
          X(Achievement_A_Friendly_Travel) X(Send_X_Keys) X(Achievement_Helpful_Hand) X(Receive_X_Keys)                \
              X(Achievement_Warm_Heart) X(Send_X_Lives) X(Achievement_Doctor_Pass_By) X(Receive_X_Lives)               \
                  X(Achievement_Little_Help_From_Booster) X(User_X_Booster) X(Achievement_Lucky)                       \
                      X(Complete_One_Level_Last_Vrome_Move) X(Achievement_Little_Saving) X(Open_Piggy_Bank_One_Times)  \
                          X(Achievement_Easy_Peasy) X(Complete_A_Level_In_Less_15_Moves) X(Achievement_First_Peasy)    \
                              X(Getting_1st_Place_In_The_Leaderboard_Star_Challang_Event) X(Achievement_Solo_Traveler) \
                                  X(Get_Through_One_Gate_Without_Help_Or_Spend_Gem_For_Keys)                           \
                                      X(DailyQuest_Match_X_Green_Candies) X(DailyQuest_Match_X_Orange_Candies) X(      \
                                          DailyQuest_Match_X_Yellow_Candies) X(DailyQuest_Match_X_Red_Candies)         \
                                          X(DailyQuest_Match_X_Blue_Candies) X(DailyQuest_Match_X_Pink_Candies) X(     \
                                              DailyQuest_Match_X_Picture_Candies) X(DailyQuest_Creat_X_Rocket_Candies) \
                                              X(DailyQuest_Creat_X_Bomb_Candies) X(DailyQuest_Creat_X_Rainbow_Candies) \
                                                  X(DailyQuest_Clear_X_Bubble_Objects)                                 \
                                                      X(DailyQuest_Clear_X_Stone_Objects)                              \
                                                          X(DailyQuest_Clear_X_Stump_Objects)                          \
                                                              X(DailyQuest_Collect_X_Star) X(Reset_In) X(Achievement)  \
                                                                  X(Daily_Quest) X(Leaderboard) X(World) X(Friends)    \
                                                                      X(Achievement_Complete) X(DailyQuest_Complete)   \
                                                                          X(Challenge) X(Daily_Quest_Available_In)     \
                                                                              X(Claim) X(Go) X(Done) X(Completed)

// No enumerator has an explicit value, so the compiler counts up from 0 in list order.
enum class ELocalization : int {
// This X turns a key into an enumerator with a comma; it is undefined straight after use, as the
// list needs another X below.
#define MORVI_ELOC_VALUE(name) name,
  MORVI_ELOCALIZATION(MORVI_ELOC_VALUE)
#undef MORVI_ELOC_VALUE
};

// The specialization must be seen before code that uses EnumNames for this enum, so include this
// header there and do not rely on a forward declaration of the enum.
template <>
struct engine::EnumNames<ELocalization> {
  static constexpr bool defined = true;
  // The array length follows from the list, one pair per key. The text is the key's own spelling,
  // so renaming a key also changes its string. As both expansions share one order, the index
  // equals the enum value: names[2] holds "Complete_Level_X".
  static constexpr std::pair<std::string_view, ELocalization> names[] = {
#define MORVI_ELOC_NAME(name) {#name, ELocalization::name},
      MORVI_ELOCALIZATION(MORVI_ELOC_NAME)
#undef MORVI_ELOC_NAME
  };
};

#undef MORVI_ELOCALIZATION

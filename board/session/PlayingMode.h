/*
 * Defines the states of the mode machine as int-backed values and pairs each with its text for
 * code that reads engine::EnumNames.
 */
#pragma once
// The modes of a level session's mode machine.
#include <string_view>
#include <utility>

#include "kit/values/EnumText.h"

enum class PlayingMode : int {
  NA = 0,
  Wait = 1,
  Matching = 2,
  Gravity = 3,
  Reaction = 4,
  TargetChecking = 5,
  Shuffle = 6,
  ResourceChecking = 7,
  Bonus = 8,
  YouWin = 9,
  YouLose = 10,
  Booster = 11,
};

template <>
struct engine::EnumNames<PlayingMode> {
  static constexpr bool defined = true;
  // Nothing ties this table to the enum: a mode added above without a row here still compiles but
  // has no name in the table.
  static constexpr std::pair<std::string_view, PlayingMode> names[] = {
      {"NA", PlayingMode::NA},
      {"Wait", PlayingMode::Wait},
      {"Matching", PlayingMode::Matching},
      {"Gravity", PlayingMode::Gravity},
      {"Reaction", PlayingMode::Reaction},
      {"TargetChecking", PlayingMode::TargetChecking},
      {"Shuffle", PlayingMode::Shuffle},
      {"ResourceChecking", PlayingMode::ResourceChecking},
      {"Bonus", PlayingMode::Bonus},
      {"YouWin", PlayingMode::YouWin},
      {"YouLose", PlayingMode::YouLose},
      {"Booster", PlayingMode::Booster},
  };
};

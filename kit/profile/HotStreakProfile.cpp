/*
 * Runs a cycle of timed periods and rests on stored values. SetEnable(true) opens a period by
 * zeroing the counter and setting its end; SetEnable(false) goes through Reset, which sets the
 * next draw time and draws the type that decides how the rest can end. OnSecond drives the changes
 * due by time, and the two result handlers start periods early. The level and the bar fill are
 * computed from the counter on demand, not stored.
 */
#include "kit/profile/HotStreakProfile.h"

#include "engine/Random.h"
#include "kit/GameConfig.h"
#include "kit/time/LocalClock.h"

namespace {
HotStreakProfile::Type TypeOf(int id) {
  return id >= 0 && id <= 2 ? HotStreakProfile::Type(id) : HotStreakProfile::Type::None;
}
}  // namespace

// type_ is declared after _typeId, so the id is already constructed when it is read here.
HotStreakProfile::HotStreakProfile() : type_(TypeOf(_typeId.Data())) {}

void HotStreakProfile::SetUnlock(bool value) {
  _unlock.setValue(value);
  if (!value) return;
  SetEnable(true);
  SetTypeId(int(Type::ContinuousWins));
}

void HotStreakProfile::SetEnable(bool value) {
  _enable.setValue(value);
  if (value) {
    // Clears the count left by the previous period, since ending a period does not touch it.
    _winStreak.setValue(0);
    _time.setValue(LocalClock::NowSeconds() + GameConfig::TimeHotStreak);
  } else {
    Reset();
  }
}

void HotStreakProfile::SetTypeId(int value) {
  _typeId.setValue(value);
  type_ = TypeOf(value);
}

void HotStreakProfile::Reset() {
  _timeReset.setValue(LocalClock::NowSeconds() + GameConfig::TimeResetHotStreak);
  SetTypeId(engine::Random::Range(0, 3));
}

void HotStreakProfile::SetWinStreak(int value) {
  if (!Enable()) return;
  if (value > WinStreak()) {
    _winStreak.setValue(value);
    return;
  }
  // With thresholds 1, 3 and 6, a counter of 4 is level 1 and drops to levels[0] = 1; a counter of
  // 2 is level 0 and drops to 0.
  const int g = GetLevel();
  const auto& levels = GameConfig::HotStreakLevels;
  _winStreak.setValue(g - 1 < 0 || std::size_t(g - 1) >= levels.size() ? 0 : levels[std::size_t(g - 1)]);
}

int HotStreakProfile::GetLevel() const {
  if (!Enable()) return -1;
  const auto& levels = GameConfig::HotStreakLevels;
  // Searches from the top, so the first threshold reached is the highest one.
  for (int i = int(levels.size()) - 1; i >= 0; --i)
    if (WinStreak() >= levels[std::size_t(i)]) return i;
  return -1;
}

float HotStreakProfile::GetRate() const {
  if (!Enable()) return 0;
  const auto& levels = GameConfig::HotStreakLevels;
  const int n = int(levels.size());
  if (n == 0 || GetLevel() == n - 1) return 1;
  const int counter = WinStreak();
  for (int i = 0; i < n; ++i) {
    const int top = levels[std::size_t(i)];
    if (counter >= top) continue;
    const int p = i > 0 ? levels[std::size_t(i - 1)] : 0;
    // With thresholds 1, 3 and 6, a counter of 4 lies between 3 and 6, so i is 2 and the fill is
    // 2/3 + 1/3 * 1/3, about 0.78.
    return float(i) / float(n) + (1.0f / float(n)) * float(counter - p) / float(top - p);
  }
  return 1;
}

void HotStreakProfile::OnSecond(std::int64_t nowSeconds) {
  if (!Unlock()) return;
  if (Enable()) {
    if (nowSeconds >= Time()) SetEnable(false);
  } else if (nowSeconds >= TimeReset()) {
    // Also moves the draw time forward, so the next second does not draw again.
    Reset();
  }
}

void HotStreakProfile::OnWinsInARow(int winsInARow) {
  // The Enable test keeps further wins from restarting a running period, which would zero its
  // counter and push back its end.
  if (Unlock() && TypeId() == int(Type::ContinuousWins) && winsInARow > 1 && !Enable()) SetEnable(true);
}

void HotStreakProfile::OnLossesInARow(int lossesInARow) {
  if (Unlock() && TypeId() == int(Type::ContinuousLoss) && lossesInARow > 2 && !Enable()) SetEnable(true);
}

std::int64_t HotStreakProfile::SecondsLeft(std::int64_t nowSeconds) const {
  if (!Enable()) return 0;
  const std::int64_t left = Time() - nowSeconds;
  return left > 0 ? left : 0;
}

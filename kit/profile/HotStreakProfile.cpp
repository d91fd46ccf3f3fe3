#include "kit/profile/HotStreakProfile.h"

#include "kit/GameConfig.h"

void HotStreakProfile::SetWinStreak(int value) {
  if (!Enable()) return;
  if (value > WinStreak()) {
    _winStreak.setValue(value);
    return;
  }
  const int g = GetLevel();
  const auto& levels = GameConfig::HotStreakLevels;
  _winStreak.setValue(g - 1 < 0 || std::size_t(g - 1) >= levels.size() ? 0 : levels[std::size_t(g - 1)]);
}

int HotStreakProfile::GetLevel() const {
  if (!Enable()) return -1;
  const auto& levels = GameConfig::HotStreakLevels;
  for (int i = int(levels.size()) - 1; i >= 0; --i)
    if (WinStreak() >= levels[std::size_t(i)]) return i;
  return -1;
}

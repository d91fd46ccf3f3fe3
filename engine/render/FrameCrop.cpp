/*
 * Cuts one axis of a scaled drawing down to the texels that touch the frame, without changing
 * their size on screen.
 */
#include "engine/render/FrameCrop.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool CropAxis(float& at, float& extent, int& first, int& count, bool flip, float size) {
  if (count <= 0 || !(extent > 0)) return false;
  if (at >= 0 && at + extent <= size) return true;
  const float low = std::max(at, 0.f), high = std::min(at + extent, size);
  if (high <= low) return false;
  // With at -25, extent 100, count 10 and size 100, a texel covers 10 pixels and k0 is 2, k1 is
  // 10. That leaves at -5, extent 80 and count 8; first grows by 2, or by 0 when flipped.
  const float perTexel = extent / float(count);
  const int k0 = std::clamp(int(std::floor((low - at) / perTexel)), 0, count);
  const int k1 = std::clamp(int(std::ceil((high - at) / perTexel)), k0, count);
  if (k1 <= k0) return false;
  at += float(k0) * perTexel;
  extent = float(k1 - k0) * perTexel;
  first += flip ? count - k1 : k0;
  count = k1 - k0;
  return true;
}

}  // namespace engine

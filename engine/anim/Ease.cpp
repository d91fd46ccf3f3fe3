/*
 * Computes each curve in closed form on 0 to 1. The ends are answered before the switch because
 * some formulas miss them slightly: InExpo would give 2^-10, about 0.001, at t = 0.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;  // overshoot of the back curves (about 10 %)
// Each half of InOutBack is scaled by 0.5, so its curve must dip about 0.2 to keep the 10 %
// overshoot; the factor 1.525 brings that.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // The halves meet at 0.5; t = 0.75 gives -1 + 2.5 * 0.75 = 0.875.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InExpo:
      return std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10) : 1 - 0.5f * std::pow(2.f, -20 * t + 10);
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
      u -= 2;
      return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
    }
    case Ease::InElastic: {
      float u = t - 1;
      // The quarter-period shift makes the sine -1 at u = 0, so the curve arrives at 1.
      return -std::pow(2.f, 10 * u) * std::sin((u - kElasticPeriod / 4) * (2 * Mathf::PI) / kElasticPeriod);
    }
    case Ease::OutElastic:
      return std::pow(2.f, -10 * t) * std::sin((t - kElasticPeriod / 4) * (2 * Mathf::PI) / kElasticPeriod) + 1;
  }
  return t;
}

}  // namespace engine

/*
 * Covers the three-part coordinate, in both text directions, and the colour held as hue,
 * saturation and brightness. Hue is a fraction of a full turn, which is why blending has to treat
 * it as a circle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/codec/FormatException.h"
#include "kit/values/HSBColor.h"
#include "kit/values/int3.h"

TEST(SmallTypesTest, Int3ReadsAndWritesItsTextForm) {
  EXPECT_EQ(int3(1, -2, 30).ToString(), "(1, -2, 30)");
  EXPECT_EQ(int3::Parse("at (4,5, -6) here"), int3(4, 5, -6));
  // Too few parts, no text, a letter and a number beyond 32 bits must end in the same error.
  for (const char* bad : {"(1, 2)", "", "(1, 2, x)", "(1, 2, 99999999999)"}) {
    try {
      int3::Parse(bad);
      ADD_FAILURE() << bad;
    } catch (const FormatException& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("Can't to parse \"") + bad + "\" to int3 format. It must have next format: (int,int,int)");
    }
  }
}

TEST(SmallTypesTest, HsbColorConvertsBothWaysAndBlendsTheShortWayRound) {
  struct Case {
    engine::Color rgb;
    float h, s, b;
  } cases[] = {
      {{1, 0, 0, 1}, 0, 1, 1},           {{0, 1, 0, 1}, 1.f / 3, 1, 1},
      {{0, 0, 1, 1}, 2.f / 3, 1, 1},     {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
      {{1, 0, 1, 0.25f}, 5.f / 6, 1, 1},
  };
  for (const auto& c : cases) {
    HSBColor hsb = HSBColor::FromColor(c.rgb);
    EXPECT_NEAR(hsb.h, c.h, 1e-5f);
    EXPECT_NEAR(hsb.s, c.s, 1e-5f);
    EXPECT_NEAR(hsb.b, c.b, 1e-5f);
    engine::Color back = hsb.ToColor();
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5f);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5f);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5f);
    EXPECT_EQ(back.a, c.rgb.a);
  }
  // From magenta-red (0.9) to orange-red (0.1): through red (0), not through green.
  HSBColor mid = HSBColor::Lerp({0.9f, 1, 1}, {0.1f, 1, 1}, 0.5f);
  // The short way from 0.9 to 0.1 is 0.2 long, so the middle is at 1.0, the same hue as 0. Taking
  // the smaller of h and 1 - h accepts a result on either side of the wrap.
  EXPECT_LT(std::min(mid.h, 1 - mid.h), 1e-5f);
  // A grey end takes the other end's hue.
  EXPECT_NEAR(HSBColor::Lerp({0, 0, 0.5f}, {0.6f, 1, 1}, 0.5f).h, 0.6f, 1e-5f);
}

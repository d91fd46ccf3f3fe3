// The part of a scaled picture a backend draws of a sprite that reaches out of the frame: whole
// texels, at the places they would have had, mirrored for a flipped picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/FrameCrop.h"

namespace {

struct Crop {
  const char* what;
  float at, extent;  // destination, pixels
  int first, count;  // source texels
  bool flip;
  bool drawn;
  float atAfter, extentAfter;
  int firstAfter, countAfter;
};

TEST(FrameCrop, OnlyTheTexelsInsideTheFrameAreDrawnWhereTheyWouldHaveBeen) {
  // A frame 100 pixels across; 10 texels of 40 pixels each unless said.
  const Crop cases[] = {
      {"inside: untouched", 10, 80, 0, 10, false, true, 10, 80, 0, 10},
      {"wider both ways", -150, 400, 0, 10, false, true, -30, 160, 3, 4},
      {"wider both ways, flipped", -150, 400, 0, 10, true, true, -30, 160, 3, 4},
      {"off the right, from texel 5", 60, 400, 5, 10, false, true, 60, 40, 5, 1},
      {"off the right, flipped", 60, 400, 5, 10, true, true, 60, 40, 14, 1},
      {"off the left", -390, 400, 0, 10, false, true, -30, 40, 9, 1},
      {"off the left, flipped", -390, 400, 0, 10, true, true, -30, 40, 0, 1},
      {"wholly left of the frame", -500, 400, 0, 10, false, false, 0, 0, 0, 0},
      {"wholly right of the frame", 100, 40, 0, 10, false, false, 0, 0, 0, 0},
      {"nothing to draw", 10, 0, 0, 10, false, false, 0, 0, 0, 0},
  };
  for (const Crop& c : cases) {
    SCOPED_TRACE(c.what);
    float at = c.at, extent = c.extent;
    int first = c.first, count = c.count;
    ASSERT_EQ(engine::CropAxis(at, extent, first, count, c.flip, 100), c.drawn);
    if (!c.drawn) continue;
    EXPECT_FLOAT_EQ(at, c.atAfter);
    EXPECT_FLOAT_EQ(extent, c.extentAfter);
    EXPECT_EQ(first, c.firstAfter);
    EXPECT_EQ(count, c.countAfter);
    // What is drawn covers the frame's part of the picture.
    EXPECT_LE(at, std::max(c.at, 0.f));
    EXPECT_GE(at + extent, std::min(c.at + c.extent, 100.f));
  }
}

}  // namespace

// The heart gauge: which hearts of a row are full, filling or empty.
#include <gtest/gtest.h>

#include "economy/lives/Heart.h"

namespace {

struct HeartCase {
  int number, lives;
  bool full;
  float alpha;
};

class HeartTest : public testing::TestWithParam<HeartCase> {};

TEST_P(HeartTest, ShowsFullFillingOrEmpty) {
  EXPECT_FLOAT_EQ(Heart::Alpha(GetParam().number, GetParam().lives, GetParam().full, 0.25f), GetParam().alpha);
}

INSTANTIATE_TEST_SUITE_P(Hearts, HeartTest,
                         testing::Values(HeartCase{0, 3, false, 1}, HeartCase{2, 3, false, 1},
                                         HeartCase{3, 3, false, 0.25f},  // the next life refilling
                                         HeartCase{4, 3, false, 0}, HeartCase{4, 5, true, 1},
                                         HeartCase{4, 0, true, 1}));  // full: every heart shows

}  // namespace

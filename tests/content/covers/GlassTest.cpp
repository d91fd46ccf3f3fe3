// Glass under a chip in a real level: every hit of its slot takes a layer and the chip on it
// takes its own hit.
#include <gtest/gtest.h>

#include "content/covers/Glass.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Chip;
using content_test::ContentTest;
using content_test::Design;
using content_test::Modifier;

class GlassTest : public ContentTest {};

TEST_F(GlassTest, GlassTwoUnderAMatchedChipBecomesGlassOneThenBreaks) {
  // Glass of 2 under a 0 chip at (0, 0), another 0 above it; then 5 5 falls onto it.
  Start(Design({"41253", "42143", "51253", "52143", "01253", "g2343"},
               {{'g', Modifier("Glass", {{"layer", 2}}) + Chip(0)}}));
  Glass* glass = At<Glass>(0, 0);
  ASSERT_NE(glass, nullptr);
  ASSERT_EQ(glass->layer(), 2);
  EXPECT_EQ(glass->renderer->sprite, "content_glass_2");

  const int score = session().score;
  Tap(0, 1);
  EXPECT_EQ(At<Glass>(0, 0), glass) << "the glass stays";
  EXPECT_EQ(glass->layer(), 1);
  EXPECT_EQ(glass->renderer->sprite, "content_glass_1");
  EXPECT_EQ(glass->glass->sprite, "content_glassshine_1");
  EXPECT_EQ(session().score, score + 20) << "the chip on it was matched; the glass adds nothing yet";
  ASSERT_NE(At<IChip>(0, 0), nullptr) << "a chip fell onto the glass";

  Tap(0, 1);
  EXPECT_EQ(At<Glass>(0, 0), nullptr);
  EXPECT_EQ(session().score, score + 20 + 20 + 500);
  EXPECT_EQ(Live<Glass>(), 0);
}

}  // namespace

// The tutorial fox and its speech bubble as the game manager shows them: made on first use on
// the dialog canvas, shown 0.2 s later, the fox's states following its animations, hidden and
// destroyed on request.
#include <gtest/gtest.h>

#include "engine/ui/UIRect.h"
#include "flow/FlowFixture.h"

namespace {

using flow_test::FlowFixture;

class DialogTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot();
  }
  FoxTutorial* fox() { return gm()->fox(); }
  SpeechBubble* bubble() { return gm()->bubble(); }
  // Steps until the fox is in `state` or `seconds` have passed.
  bool UntilFox(FoxState state, double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (fox() && fox()->state == state) return true;
      Step();
    }
    return fox() && fox()->state == state;
  }
};

TEST_F(DialogTest, TheFoxAndItsBubbleShowAFifthOfASecondLaterWhereTheyWereAsked) {
  gm()->ShowDialog("Tap here to use it", {5.2f, -0.75f}, {20, 14});
  ASSERT_TRUE(fox() && bubble());
  EXPECT_FALSE(fox()->gameObject()->activeSelf());
  EXPECT_FALSE(bubble()->gameObject()->activeSelf());
  StepSeconds(0.1);
  EXPECT_FALSE(fox()->gameObject()->activeSelf()) << "not before 0.2 s";
  StepSeconds(0.15);
  EXPECT_TRUE(fox()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(bubble()->gameObject()->activeInHierarchy());
  EXPECT_EQ(bubble()->label->text, "Tap here to use it");

  engine::Transform* canvas = gm()->DialogCanvas->transform();
  for (engine::Component* part : {static_cast<engine::Component*>(fox()), static_cast<engine::Component*>(bubble())})
    EXPECT_EQ(part->transform()->parent(), canvas) << part->gameObject()->name;
  auto* foxRect = fox()->GetComponent<engine::UIRect>();
  EXPECT_EQ(foxRect->anchorMin, engine::Vector2(0, 0));
  EXPECT_EQ(foxRect->anchoredPosition, engine::Vector2(5.2f, -0.75f));
  EXPECT_FLOAT_EQ(fox()->transform()->localScale.x, 0.15f);
  EXPECT_EQ(bubble()->GetComponent<engine::UIRect>()->anchoredPosition, engine::Vector2(20, 14));

  // A second dialog reuses both and says the new text.
  FoxTutorial* first = fox();
  gm()->ShowDialogKey("Button/Help", {1, 1}, {2, 2});
  EXPECT_EQ(fox(), first);
  EXPECT_EQ(bubble()->label->text, gm()->GetTextLocalization("Button/Help"));
}

TEST_F(DialogTest, TheFoxEntersLoopsItsIdleAndLeavesHoldingItsLastPose) {
  gm()->ShowDialog("Hello", {5, 5}, {20, 14});
  ASSERT_TRUE(UntilFox(FoxState::start2, 1)) << "start1 is followed by start2";
  ASSERT_TRUE(UntilFox(FoxState::idle_1, 1));
  StepSeconds(4);  // two and more loops of the idle
  EXPECT_EQ(fox()->state, FoxState::idle_1);

  fox()->SetState(FoxState::idle_2);  // the pointing pose loops until another state is set
  StepSeconds(3);
  EXPECT_EQ(fox()->state, FoxState::idle_2);

  gm()->HideDiaglog();
  EXPECT_EQ(fox()->state, FoxState::end1);
  ASSERT_TRUE(UntilFox(FoxState::end2, 1));
  StepSeconds(1);
  EXPECT_EQ(fox()->state, FoxState::end2) << "end2 has no successor";
  EXPECT_FALSE(fox()->picture->activeSelf()) << "the last pose of end2 is the fox out of view";
  EXPECT_FALSE(bubble()->gameObject()->activeSelf()) << "the bubble hides after its clip";

  // Shown again, the fox enters again.
  gm()->ShowDialog("Again", {5, 5}, {20, 14});
  StepSeconds(0.25);
  EXPECT_TRUE(fox()->picture->activeSelf());
  EXPECT_TRUE(fox()->state == FoxState::start1 || fox()->state == FoxState::start2);
}

TEST_F(DialogTest, AStateSetBeforeTheFoxHasStartedIsOnlyKept) {
  gm()->ShowDialog("Hello", {5, 5}, {20, 14});
  fox()->SetState(FoxState::idle_2);  // still hidden: no skeleton read yet
  EXPECT_FALSE(fox()->IsInit);
  EXPECT_EQ(fox()->state, FoxState::idle_2);
  fox()->SetState(static_cast<FoxState>(9));  // beyond the animations: no crash
  StepSeconds(0.3);
  EXPECT_TRUE(fox()->IsInit);
}

TEST_F(DialogTest, DestroyedPartsAreMadeAfreshByTheNextDialog) {
  gm()->ShowDialog("Hello", {5, 5}, {20, 14});
  StepSeconds(0.3);
  gm()->DestroyDialog();
  EXPECT_EQ(fox(), nullptr);
  EXPECT_EQ(bubble(), nullptr);
  Step();
  gm()->ShowDialogKeyTut("Tutorial/Tap_Group", {5, 5}, {20, 14});
  ASSERT_TRUE(fox() && bubble());
  StepSeconds(0.3);
  EXPECT_TRUE(fox()->gameObject()->activeInHierarchy());
  EXPECT_EQ(bubble()->label->text, DataLoader::GetLocalizationTutorial("Tutorial/Tap_Group"));
  EXPECT_FALSE(bubble()->label->text.empty());
}

}  // namespace

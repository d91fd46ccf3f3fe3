// The scene's popup stack driven through the real opener, closer and back key.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/popups/PopupMessage.h"
#include "flow/scenes/BaseScene.h"

namespace {

using flow_test::FlowFixture;

// Opens and closes popups through the scene and checks that its names, live popups and darkening
// panels stay in step. A request is answered at once but the popup is built in later frames, so
// the tests step frames before looking at the result. Several of them make a second request, or
// close a popup, at the moment when these lists could drift apart.
class PopupStackTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot();
  }
  std::vector<std::string> Names() { return scene()->currentName(); }
  // Returns null if no popup was built within the three frames; a refused request fails the test
  // here.
  Popup* Open(const std::string& name, bool darken = true) {
    Popup* opened = nullptr;
    EXPECT_TRUE(scene()->OpenPopupAny(
        name, [&](Popup* p) { opened = p; }, darken));
    Step(3);
    return opened;
  }
};

TEST_F(PopupStackTest, SecondRequestForAnOpenPopupIsRefusedOnce) {
  CaptureLog();
  int made = 0;
  EXPECT_TRUE(scene()->OpenPopup<PopupMessage>([&](PopupMessage*) { ++made; }));
  // No frame has run yet, so the first popup does not exist. The refusal has to rest on the
  // pending request, not on a built popup.
  EXPECT_FALSE(scene()->OpenPopup<PopupMessage>([&](PopupMessage*) { ++made; }));
  Step(3);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(scene()->currentPopups().size(), 1u);
  EXPECT_EQ(CountLogged("Da co popup nay roi"), 1);
}

TEST_F(PopupStackTest, ClosingOutOfOrderKeepsTheStillOpenPopupsName) {
  Popup* message = Open("Popups/PopupMessage");
  Popup* help = Open("Popups/PopupHelp");
  ASSERT_TRUE(message && help);
  message->Close();  // the lower one first
  StepSeconds(1);
  // Dropping the last name instead of the closed popup's own would leave PopupMessage here.
  EXPECT_EQ(Names(), std::vector<std::string>{"Popups/PopupHelp"});
  ASSERT_EQ(scene()->currentPopups().size(), 1u);
  EXPECT_EQ(scene()->currentPopups()[0], help);
  help->Close();
  StepSeconds(1);
  EXPECT_TRUE(Names().empty());
  // Every panel went with its popup.
  EXPECT_EQ(engine::GameObject::Find("Panel"), nullptr);
}

TEST_F(PopupStackTest, PanelAndPopupOfOverlappingRequestsStayPaired) {
  ASSERT_TRUE(scene()->OpenPopupAny("Popups/PopupMessage", {}, true));
  // Asked for before the first is built, and with the opposite darken value, so a panel paired
  // with the wrong popup shows up below.
  ASSERT_TRUE(scene()->OpenPopupAny("Popups/PopupHelp", {}, false));
  Step(3);
  const auto& records = scene()->popups();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].popup->PopupName(), "PopupMessage");
  EXPECT_TRUE(records[0].panel->activeSelf());   // darkened
  EXPECT_FALSE(records[1].panel->activeSelf());  // not darkened, but made
  EXPECT_EQ(records[1].popup->PopupName(), "PopupHelp");
}

TEST_F(PopupStackTest, BackKeyClosesTheTopPopupAfterATenthOfASecond) {
  Open("Popups/PopupMessage");
  Popup* top = Open("Popups/PopupHelp");
  engine::Input::InjectKey(engine::Key::Escape);
  Step(1);
  EXPECT_FALSE(top->closing());  // waits 0.1 s
  StepSeconds(0.15);
  EXPECT_TRUE(top->closing());
  StepSeconds(1);
  EXPECT_EQ(Names(), std::vector<std::string>{"Popups/PopupMessage"});
}

TEST_F(PopupStackTest, BackKeyNeverClosesTheWinPopup) {
  Popup* win = Open("Popups/PopupMessage");
  // Set by hand on a plain message popup: the flag decides, not the kind of popup.
  win->isPopupGameWin = true;
  engine::Input::InjectKey(engine::Key::Escape);
  StepSeconds(1);
  EXPECT_FALSE(win->closing());
  EXPECT_EQ(Names().size(), 1u);
}

TEST_F(PopupStackTest, BackKeyWithNoPopupAsksToQuit) {
  engine::Input::InjectKey(engine::Key::Escape);
  Step(3);
  EXPECT_EQ(Names(), std::vector<std::string>{"Popups/PopupQuitMenu"});
}

TEST_F(PopupStackTest, MissingTemplateLeavesNoName) {
  CaptureLog();
  // Accepted, because the missing template only comes to light when the popup is built. The name
  // taken for the request must then be given up again.
  EXPECT_TRUE(scene()->OpenPopupAny("Popups/PopupNotBuiltYet", {}, true));
  Step(3);
  EXPECT_TRUE(Names().empty());
  EXPECT_GE(CountLogged("PopupNotBuiltYet"), 1);
}

}  // namespace

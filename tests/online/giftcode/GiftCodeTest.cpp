// Gift codes on the player's side: the typed code's check, the device list, and the popup over
// the scene redeeming through the local backend.
#include <gtest/gtest.h>

#include "kit/profile/InboxProfile.h"
#include "kit/profile/ProfileManager.h"
#include "engine/services/backend/LocalGameBackend.h"
#include "flow/FlowFixture.h"
#include "online/giftcode/PopupReceiveGiftCode.h"
#include "online/giftcode/ReceiveGiftCodeManager.h"
#include "server/core/Backend.h"

using namespace engine::services;
using Json = nlohmann::ordered_json;

namespace {

// Blanks around the code are cut off before the check. What remains must have 11 characters,
// capitals rather than small letters, and a permitted first character: 0, 1 and Z pass here, 2
// does not.
TEST(GiftCodeCheck, TypedCodes) {
  struct Case {
    const char* typed;
    const char* code;  // "" for refused
  };
  for (const Case& c :
       {Case{"1ABCDEFGHIJ", "1ABCDEFGHIJ"}, Case{"  0ABCDEFGHI9\t", "0ABCDEFGHI9"}, Case{"ZABCDEFGHIJ", "ZABCDEFGHIJ"},
        Case{"1abcdefghij", ""}, Case{"2ABCDEFGHIJ", ""}, Case{"1ABCDEFGHI", ""}, Case{"1ABCDEFGHIJK", ""},
        Case{"../x", ""}, Case{"a/b", ""}, Case{"1ABCDE/GHIJ", ""}, Case{"1ABC DEFGHIJ", ""}, Case{"", ""}})
    EXPECT_EQ(ReceiveGiftCodeManager::CheckTypedCode(c.typed).value_or(""), c.code) << c.typed;
}

// Runs the popup with a logged-in player who is far enough to use gift codes.
class GiftCodePopupTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // The local backend and its files have to be in place before Boot and the login, which already
    // work against it.
    backend = UseLocal<GameBackend, LocalGameBackend>();
    backend->SetFiles(dir + "/backend.db", dir + "/social.db");
    Boot();
    auto login = GameBackend::Get().LoginWithCustomId("device-1", "", true);
    Step(2);
    ASSERT_TRUE(login->IsCompleted()) << login->error;
    ReceiveGiftCodeManager::Instance().Init();
    // Comes last, because it writes to the player record that exists only after Boot.
    Reach(6);
  }
  // The player stands at `level` (the levels below it count as won).
  void Reach(int level) {
    // Reach(6) marks levels 1 to 5 as won. The larger of the two scores is kept, so a better
    // result already there is not lowered.
    for (int i = 1; i < level; ++i)
      user()->UpdateLevelStatistic(i, [](User::LevelStatistic& st) { st.bestScore = std::max(st.bestScore, 1); });
  }
  // Publishes through a second server object over the same storage as the game's own backend, so
  // the player's calls find the code. The ids and values are parallel lists: {0, 1, 2} with {40,
  // 3, 1} means 40 coins, 3 lives and one of item 2.
  void Publish(const std::string& code, Json ids, Json values) {
    server::BackendSettings settings;
    settings.operatorCredential = "op";
    server::Backend op(backend->backend()->storage(), nullptr, settings);
    ASSERT_TRUE(op.Handle({"Operator.PublishGiftCode", "",
                           Json{{"operatorKey", "op"},
                                {"code", code},
                                {"record",
                                 {{"items", {{"IDItems", ids}, {"ValueItems", values}}}, {"expireDate", "2999/1/1"}}}}})
                    .ok);
  }
  // Counts the redeem calls that arrived at the backend. A code refused on the device leaves the
  // count unchanged.
  int Redemptions() const {
    const auto& h = backend->Handled();
    return int(std::count(h.begin(), h.end(), std::string("RedeemGiftCode")));
  }
  LocalGameBackend* backend = nullptr;
};

TEST_F(GiftCodePopupTest, CreditsOnceWhenRedeemedAndRefusesOnTheDevice) {
  Publish("1SHARED0000", {0, 1, 2}, {40, 3, 1});
  PopupReceiveGiftCode* p = Open<PopupReceiveGiftCode>();
  ASSERT_NE(p, nullptr);
  // The amounts are noted beforehand, so the checks measure only what the code adds.
  const int coins = user()->Item(ItemID::coin), lives = user()->Item(ItemID::life);
  const int boosters = user()->Item(ItemID(2));
  p->input->SetText(" 1SHARED0000 ");
  p->OnClaim();
  p->OnClaim();  // a double press while the claim is under way
  Step(3);
  EXPECT_EQ(Redemptions(), 1);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 40);  // credited now, before any popup closes
  EXPECT_EQ(user()->Item(ItemID(2)), boosters + 1);
  EXPECT_EQ(user()->Item(ItemID::life), lives);  // lives wait in the inbox
  ASSERT_TRUE(ProfileManager::inboxProfile);
  EXPECT_EQ(ProfileManager::inboxProfile->Lives(InboxLifeSource::GiftCode), 3) << "in the inbox's ciphered counter";
  EXPECT_EQ(scene()->currentName().back(), "Popups/PopupVipDetail");

  // The redeemed code is now on the device's list, and the second claim is answered from there:
  // the count stays at 1. The list compares whole codes, so a shortened one is not found.
  ASSERT_TRUE(ReceiveGiftCodeManager::Instance().ExistLocalGiftCode("1SHARED0000"));
  EXPECT_FALSE(ReceiveGiftCodeManager::Instance().ExistLocalGiftCode("1SHARED000"));
  p->input->SetText("1SHARED0000");
  p->OnClaim();
  Step(3);
  EXPECT_EQ(Redemptions(), 1);
  EXPECT_EQ(gm()->lastToastKey, "Message/GiftCodeReceived");
  // These fail the form check on the device; the count after the loop confirms that no call was
  // made for them.
  for (const char* typed : {"../x", "a/b", "1shared0000"}) {
    p->input->SetText(typed);
    p->OnClaim();
    Step(2);
    EXPECT_EQ(gm()->lastToastKey, "Message/GiftCodeInvalid") << typed;
  }
  p->input->SetText("   ");
  p->OnClaim();
  EXPECT_EQ(gm()->lastToastKey, "Message/GiftCodeIsEmpty");
  EXPECT_EQ(Redemptions(), 1);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 40);
}

TEST_F(GiftCodePopupTest, FailuresAreNotShownAsReceived) {
  Publish("1SHARED0000", {0}, {40});
  PopupReceiveGiftCode* p = Open<PopupReceiveGiftCode>();
  ASSERT_NE(p, nullptr);
  const int coins = user()->Item(ItemID::coin);
  // Makes the redeem call itself fail. The code must then stay off the device's list, or the
  // player could not try it again.
  backend->faults()->Set("RedeemGiftCode", {FaultOutcome::Fail});
  p->input->SetText("1SHARED0000");
  p->OnClaim();
  Step(3);
  EXPECT_EQ(gm()->lastToastKey, "Message/GiftCodeFailed");
  EXPECT_FALSE(ReceiveGiftCodeManager::Instance().ExistLocalGiftCode("1SHARED0000"));
  // Without the fault the backend answers for itself, so an unknown code is told apart from a
  // failed call.
  backend->faults()->Clear();
  p->input->SetText("1UNKNOWN000");
  p->OnClaim();
  Step(3);
  EXPECT_EQ(gm()->lastToastKey, "Message/GiftCodeNotExist");
  // The code is still there for a later try.
  p->input->SetText("1SHARED0000");
  p->OnClaim();
  Step(3);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 40);
}

class GiftCodeLockedTest : public GiftCodePopupTest {
 protected:
  // Calls FlowFixture::SetUp directly and leaves out the login and Reach(6), so the player is
  // still below the required level.
  void SetUp() override {
    FlowFixture::SetUp();
    backend = UseLocal<GameBackend, LocalGameBackend>();
    backend->SetFiles(dir + "/backend.db", dir + "/social.db");
    Boot();
    ReceiveGiftCodeManager::Instance().Init();
  }
};

TEST_F(GiftCodeLockedTest, LockedBelowItsLevel) {
  PopupReceiveGiftCode* p = Open<PopupReceiveGiftCode>();
  ASSERT_NE(p, nullptr);
  p->input->SetText("1SHARED0000");
  p->OnClaim();
  // Checked without a step in between: the refusal comes within the press itself, before any call
  // to the backend.
  EXPECT_EQ(gm()->lastToastKey, "Message/Lock_Feature");
  EXPECT_EQ(Redemptions(), 0);
}

}  // namespace

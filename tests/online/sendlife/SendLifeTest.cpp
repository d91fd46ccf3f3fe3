// The send-lives popup over the menu's scene, on the local backend and social network with real
// friends: sends, coins, refusals and the not-logged-in state.
#include <gtest/gtest.h>

#include "engine/services/backend/LocalGameBackend.h"
#include "engine/services/social/LocalSocialNetwork.h"
#include "flow/FlowFixture.h"
#include "online/sendlife/PopupSendLife.h"
#include "online/services/backend/PlayfabManager.h"
#include "server/core/Backend.h"
#include "server/social/SocialGraph.h"

using namespace engine::services;
using Json = nlohmann::ordered_json;

namespace {

// Checks who receives a life, what the sender is paid and which message is shown. SetUp puts the
// local backend and the local social network on the same social.db before Boot. Friends then fills
// that database, logs ann in and loads her list, so it has to run before the popup is opened.
class SendLifeTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    backend = UseLocal<GameBackend, LocalGameBackend>();
    backend->SetFiles(dir + "/backend.db", dir + "/social.db");
    auto* social = UseLocal<SocialNetwork, LocalSocialNetwork>();
    social->SetFiles(dir + "/social.db", dir + "/social_login.json");
    Boot();
  }
  // `count` friends of ann with backend accounts; ann logged in with her social account.
  void Friends(int count) {
    // A second handle on the file the backend got in SetUp: the tokens issued here are accepted by
    // its logins because both read the same database.
    server::SocialGraph graph(dir + "/social.db");
    graph.PutUser("ann", "Ann");
    for (int i = 0; i < count; ++i) {
      const std::string id = "friend" + std::to_string(i);
      graph.PutUser(id, "Friend number " + std::to_string(i) + " of Ann");
      graph.MakeFriends("ann", id);
      ASSERT_TRUE(
          backend->backend()
              ->Handle({"LoginWithSocial", "", Json{{"accessToken", graph.IssueToken(id)}, {"createAccount", true}}})
              .ok);
    }
    auto login = GameBackend::Get().LoginWithSocialToken(graph.IssueToken("ann"), true);
    Step(2);
    ASSERT_TRUE(login->IsCompleted()) << login->error;
    gm()->SetBackendPlayerId(login->result.value("playerId", ""));
    gm()->ETypeLogin = TypeLogin::Facebook;
    PlayfabManager::Instance()->OnLoadFriendsList();
    Step(3);
    ASSERT_EQ(int(PlayfabManager::Instance()->_UserData->ListFriends.size()), count);
  }
  PopupSendLife* Popup() { return Open<PopupSendLife>(); }
  void SendAll(PopupSendLife* p) {
    p->OnSend();
    // The limit of 600 frames makes a walk that never ends fail the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 600 && p->sending(); ++i) Step();
    ASSERT_FALSE(p->sending());
  }
  LocalGameBackend* backend = nullptr;
};

TEST_F(SendLifeTest, SevenTickedFriendsGetFiveLivesAndTheRestAMessage) {
  Friends(7);
  const int coins = user()->Item(ItemID::coin);
  PopupSendLife* p = Popup();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->btnLogin->gameObject()->activeSelf());
  ASSERT_EQ(p->_data.size(), 8u);  // the invitation row, then the friends
  EXPECT_EQ(p->_data[0], nullptr);
  SendAll(p);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 5);  // one coin a send the backend took
  EXPECT_EQ(gm()->lastToastKey, PlayfabManager::kSendLimitMessage);
  int senders = 0;
  for (int i = 0; i < 7; ++i) {
    auto f = backend->backend()->storage().AccountBySocialId("friend" + std::to_string(i));
    // A life is recorded in the receiver's own data, so a missing or empty value counts 0 and a
    // filled one 1. The sum is 5 whichever five friends were served.
    senders += !backend->backend()->storage().DataValue(f->playerId, "Free_Lives_From_Friends").value_or("").empty();
  }
  EXPECT_EQ(senders, 5);
  // Both marks are cleared for the two refused friends as well, which is why the second press
  // finds nothing ticked and pays no coin.
  for (const FriendData& f : PlayfabManager::Instance()->_UserData->ListFriends) {
    EXPECT_FALSE(f.isTick);
    EXPECT_FALSE(f.isWaitToRemove);
  }
  // Nothing ticked now: the walk says so.
  SendAll(p);
  EXPECT_EQ(gm()->lastToastKey, "Message/You_Have_Not_Selected_Any_Friend");
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 5);
}

TEST_F(SendLifeTest, FailedSendPaysNothingAndIsShown) {
  Friends(2);
  const int coins = user()->Item(ItemID::coin);
  // Set after Friends, so the fault meets the sends and not the logins before them.
  backend->faults()->Set("ExecuteFunction", {FaultOutcome::Fail});
  PopupSendLife* p = Popup();
  ASSERT_NE(p, nullptr);
  SendAll(p);
  EXPECT_EQ(user()->Item(ItemID::coin), coins);
  EXPECT_EQ(gm()->lastToastKey, PlayfabManager::kSendFailedMessage);
}

TEST_F(SendLifeTest, WithoutTheSocialLoginOnlyTheLoginButtonShows) {
  gm()->ETypeLogin = TypeLogin::Custom;
  PopupSendLife* p = Popup();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->btnLogin->gameObject()->activeSelf());
  EXPECT_FALSE(p->btnSend->gameObject()->activeSelf());
  EXPECT_TRUE(p->_data.empty());
  p->OnSend();
  EXPECT_EQ(gm()->lastToastKey, "Message/You_Are_Not_Logged_In_Facebook");
  // Cleared so the next check can't pass on the key OnSend left behind.
  gm()->lastToastKey.clear();
  p->OnSelectAll();
  EXPECT_EQ(gm()->lastToastKey, "Message/You_Are_Not_Logged_In_Facebook");
}

TEST(SendLifeRow, ShownNames) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // Spaces at the ends go first, and up to 15 characters stay whole. Longer names are cut to 15,
  // and spaces left at the cut are dropped: "Fourteen char  xyz" keeps 13 letters and spaces
  // before the dots. The Å case shows that characters are counted, not UTF-8 bytes.
  for (const Case& c : {Case{"", "Friend"}, Case{"  Ann  ", "Ann"}, Case{"Twenty characters ab", "Twenty characte..."},
                        Case{"Fifteen chars 1", "Fifteen chars 1"}, Case{"Fourteen char  xyz", "Fourteen char..."},
                        Case{"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ..."}})
    EXPECT_EQ(Morvi::SendLifeUI::ShownName(c.name), c.shown) << c.name;
}

}  // namespace

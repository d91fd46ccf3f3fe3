// The chest animation and the face-down gift card as the chest popups and the daily gift use
// them: the chest's states, follow-ups, named events and completions through its skeleton; the
// card's dealing, its turns by itself, by a tap and by a rewarded video, and the taps it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/services/LocalAdNetwork.h"
#include "flow/FlowFixture.h"
#include "retention/cards/GiftCard.h"
#include "retention/cards/StarChestAnim.h"

namespace {

// Drives chests and gift cards built from their templates on the menu scene's canvas, with the
// game's frames stepped by hand. Make builds the object; MakeChest and Deal wrap it and wire
// callbacks that write into the test's own locals, so those must outlive the stepping. A call or a
// click starts an animation, and much of the outcome arrives through that animation's events, so
// the tests step frames before they read the flags, counters and shown objects. The ad network
// found in SetUp lets a test choose how a video ends.
class ChestAndCardTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot("MenuScene");
    // The scene initialises over several frames. The bound of 600 steps makes a scene that never
    // gets ready fail at the assertion below instead of hanging the run.
    for (int i = 0; i < 600 && !scene()->isInit; ++i) Step();
    ASSERT_TRUE(scene()->isInit);
    // SetNextOutcome belongs to the local network, so the cast must succeed; a fatal failure here
    // in SetUp keeps the test body from running with a null pointer.
    ads = dynamic_cast<engine::services::LocalAdNetwork*>(&engine::services::AdNetwork::Get());
    ASSERT_NE(ads, nullptr);
  }
  // Gives null when no object could be made or it lacks the component, so callers check the result
  // before use.
  template <class T>
  T* Make(const std::string& templ) {
    engine::GameObject* go =
        engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load(templ), scene()->canvas->transform());
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The callbacks keep the raw vector pointers. The wait for IsInit ends after ten frames and the
  // chest is returned either way.
  StarChestAnim* MakeChest(std::vector<std::string>* events, std::vector<std::string>* completed) {
    auto* chest = Make<StarChestAnim>("Templates/Rewards/StarChest");
    if (!chest) return nullptr;
    chest->OnEventCallback = [events](const std::string& e) { events->push_back(e); };
    chest->OnCompleteCallback = [completed](const std::string& c) { completed->push_back(c); };
    for (int i = 0; i < 10 && !chest->IsInit; ++i) Step();
    return chest;
  }
  // Reads track 0 and gives an empty string when nothing plays there, so a comparison fails
  // cleanly instead of dereferencing null.
  static std::string Playing(StarChestAnim* chest) {
    auto entry = chest->skeleton->GetCurrent(0);
    return entry ? entry->name() : std::string();
  }
  // The counters are optional: a null pointer means that the callback counts nothing. The frame
  // stepped before Init lets the new card start before it is dealt.
  GiftCard* Deal(ItemID item, int count, int* picked = nullptr, int* tapped = nullptr) {
    auto* card = Make<GiftCard>("Templates/Rewards/GiftCard");
    if (!card) return nullptr;
    Step();
    card->Init(
        nullptr, item, count,
        [picked](GiftCard*) {
          if (picked) ++*picked;
        },
        [tapped](GiftCard*) {
          if (tapped) ++*tapped;
        });
    return card;
  }
  static bool FaceShown(GiftCard* card) { return card->boneFollower->activeSelf() && card->objIcon->activeSelf(); }
  engine::services::LocalAdNetwork* ads = nullptr;
};

TEST_F(ChestAndCardTest, TheChestStartsThenIdlesAndHandsOnItsEventsAndCompletions) {
  std::vector<std::string> events, completed;
  StarChestAnim* chest = MakeChest(&events, &completed);
  ASSERT_NE(chest, nullptr);
  ASSERT_EQ(chest->anims.size(), 6u);
  chest->SetState(StarChestAnim::State::start);
  Step();
  EXPECT_EQ(Playing(chest), "start");
  StepSeconds(1);  // start lasts 0.8 s; its follow-up is idle
  EXPECT_EQ(completed, (std::vector<std::string>{"start"}));
  EXPECT_EQ(chest->state, StarChestAnim::State::idle);
  EXPECT_EQ(Playing(chest), "idle");
  // The owner's handler runs first: a state it sets decides the follow-up (open2 has none).
  chest->OnCompleteCallback = [&](const std::string& name) {
    completed.push_back(name);
    if (name == "open1") chest->SetState(StarChestAnim::State::open2);
  };
  chest->SetState(StarChestAnim::State::open1);
  StepSeconds(1.2);
  // After 1.2 s open1 has completed and the handler has already moved the state to open2, but
  // open2's own event has not fired yet; it joins the list during the next 2 s.
  EXPECT_EQ(events, (std::vector<std::string>{"open1"}));
  EXPECT_EQ(chest->state, StarChestAnim::State::open2);
  StepSeconds(2);
  EXPECT_EQ(events, (std::vector<std::string>{"open1", "open2"}));
  EXPECT_EQ(chest->state, StarChestAnim::State::open2);  // no follow-up: it holds its last pose
  EXPECT_EQ(Playing(chest), "open2");
  EXPECT_EQ(chest->image->sprite, "chest_open");
}

TEST_F(ChestAndCardTest, TwoStateChangesInOneFrameApplyInCallOrderAtItsEnd) {
  std::vector<std::string> events, completed;
  StarChestAnim* chest = MakeChest(&events, &completed);
  ASSERT_NE(chest, nullptr);
  chest->SetState(StarChestAnim::State::idle_full);
  Step();
  // A known animation is put on the track first, so that "unchanged until the frame ends" can be
  // compared by name.
  const std::string before = Playing(chest);
  chest->SetState(StarChestAnim::State::idle_open);
  chest->SetState(StarChestAnim::State::open1);
  EXPECT_EQ(chest->state, StarChestAnim::State::open1);  // at once
  EXPECT_EQ(Playing(chest), before);                     // the animations wait for the frame's end
  Step();
  // Applied in call order, idle_open goes first and open1 replaces it. In the reverse order
  // idle_open would be left playing.
  EXPECT_EQ(Playing(chest), "open1");
  EXPECT_FALSE(chest->skeleton->GetCurrent(0)->loop);
}

TEST_F(ChestAndCardTest, ATappedCardTurnsOnceAndTellsItsOwner) {
  int picked = 0, tapped = 0;
  GiftCard* card = Deal(ItemID::coin, 0, &picked, &tapped);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->txtValue->text, "x0");
  EXPECT_EQ(card->imgIcon->sprite, gm()->GetSpriteItems(ItemID::coin));
  EXPECT_FALSE(FaceShown(card));
  card->button->onClick.Invoke();
  EXPECT_EQ(tapped, 1);
  // The tap sets both flags at once, while the picked callback waits for the animation, so a
  // second tap is already refused during the turn.
  EXPECT_TRUE(card->isSelect && card->isWatchVideo);
  StepSeconds(1);
  EXPECT_EQ(picked, 1);  // the pick animation's "open-click"
  EXPECT_TRUE(FaceShown(card));
  EXPECT_EQ(card->skeleton->GetCurrent(1)->name(), "endOpen");
  // A tap on the turned card must change neither counter: both stay at 1 after another second.
  card->button->onClick.Invoke();
  StepSeconds(1);
  EXPECT_EQ(tapped, 1);
  EXPECT_EQ(picked, 1);
}

TEST_F(ChestAndCardTest, ACardTurnedByTheRevealCannotBeTappedToAddItselfAgain) {
  int picked = 0, tapped = 0;
  GiftCard* card = Deal(ItemID::coin, 5, &picked, &tapped);
  ASSERT_NE(card, nullptr);
  // AutoOpen shows the face without selecting the card, so the later tap has an unselected card to
  // refuse and both counters stay at 0.
  card->AutoOpen();
  StepSeconds(1);
  EXPECT_TRUE(FaceShown(card));  // its "open" event
  EXPECT_FALSE(card->isSelect);
  card->button->onClick.Invoke();
  StepSeconds(1);
  EXPECT_EQ(tapped, 0);
  EXPECT_EQ(picked, 0);
  EXPECT_FALSE(card->isSelect);
}

TEST_F(ChestAndCardTest, ACardWithTheVideoMarkOffersOnlyTheVideo) {
  int picked = 0, tapped = 0;
  GiftCard* card = Deal(ItemID::BreakNChips, 2, &picked, &tapped);
  ASSERT_NE(card, nullptr);
  card->OnShowVideo();
  EXPECT_TRUE(card->objVideo->activeSelf());
  EXPECT_FALSE(card->objIcon->activeSelf());
  // No video: the toast, and the mark stays for another tap.
  ads->SetNextOutcome(engine::services::LocalAdNetwork::Outcome::Closed);
  // The closed outcome set above holds for one video; the second tap below sets none and its video
  // is rewarded.
  card->button->onClick.Invoke();
  StepSeconds(1);
  EXPECT_EQ(tapped, 0);
  EXPECT_FALSE(card->isSelect);
  EXPECT_TRUE(card->objVideo->activeSelf());
  EXPECT_EQ(scene()->toast->txtToast->text, gm()->GetTextLocalization("Message/Video_Reward_Not_Ready"));
  // Watched: the card turns as picked, and the tap still never ran OnClick.
  card->button->onClick.Invoke();
  StepSeconds(1);
  EXPECT_EQ(tapped, 0);
  // The flags and the picked callback come from the rewarded video here, which is why tapped is
  // still 0.
  EXPECT_TRUE(card->isSelect && card->isWatchVideo);
  EXPECT_EQ(picked, 1);
  EXPECT_FALSE(card->objVideo->activeSelf());
}

TEST_F(ChestAndCardTest, ACardNeverDealtCannotBeTurnedAsPicked) {
  // Make is used without Deal, so Init never runs and the card has neither an item nor callbacks
  // when the three calls below reach it.
  auto* card = Make<GiftCard>("Templates/Rewards/GiftCard");
  ASSERT_NE(card, nullptr);
  Step();
  card->OpenClick();
  card->OnShowVideo();
  card->OnWatchVideo();
  StepSeconds(1);
  EXPECT_FALSE(card->isSelect);
  EXPECT_FALSE(card->isWatchVideo);
}

}  // namespace

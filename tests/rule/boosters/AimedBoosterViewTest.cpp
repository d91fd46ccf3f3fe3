// What an aimed booster shows and sounds on the level screen, built without a window from the
// shipped templates: while it aims, the slots it will hit are lifted above the spotlight's shade
// and no other slot is; Accept puts them back where they were and plays the booster's animation
// picture over the board and its sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/common/GameSceneBuilder.h"
#include "board/contents/SimpleChip.h"
#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRect.h"
#include "kit/profile/CurrentUser.h"
#include "kit/ui/ItemCounter.h"
#include "kit/values/EnumText.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterButton.h"
#include "rule/boosters/BoosterPanel.h"
#include "rule/boosters/BoosterUI.h"
#include "support/ScreenFixture.h"

namespace {

struct AimedCase {
  ItemID item;
  const char* picture;  // the animation's picture
  const char* clip;     // the recording of its sound (the random paint has none of its own)
};

void PrintTo(const AimedCase& c, std::ostream* os) { *os << ToString(c.item); }

class AimedBoosterView : public morvi_test::ScreenTest, public testing::WithParamInterface<AimedCase> {
 protected:
  AimedBoosterView() : ScreenTest(21) {}
  void SetUp() override {
    ScreenTest::SetUp();
    engine::PlayerPrefs::DeleteAll();
    silent = &engine::Audio::UseSilentBackend();
  }
  static bool Waiting() {
    auto s = SessionInfo::current;
    return s && s->isPlaying && s->rule && s->rule->GetMode() == PlayingMode::Wait;
  }
  static bool Aiming() {
    return ControlAssistant::HasMain() && ControlAssistant::main()->GetMode() == ControlMode::Click;
  }
  static engine::Vector2 ScreenCentre(engine::GameObject* go) {
    return go->GetComponent<engine::UIRect>()->GetScreenRect().center();
  }
  static engine::Vector2 SlotOnScreen(Slot* s) {
    return ControlAssistant::main()->WorldToScreen(s->transform()->position());
  }
  // The layers of every shown renderer below each active slot, by slot.
  static std::map<const Slot*, std::vector<std::string>> Layers() {
    std::map<const Slot*, std::vector<std::string>> out;
    for (const auto& [p, ref] : Slot::allActive)
      if (Slot* s = ref.get()) {
        std::vector<engine::Renderer*> renderers;
        s->gameObject()->GetComponentsInChildren(renderers, false);
        for (engine::Renderer* r : renderers) out[s].push_back(r->sortingLayerName);
      }
    return out;
  }
  int Drawn(const std::string& sprite) const {
    return int(std::count_if(backend.calls().begin(), backend.calls().end(),
                             [&](const engine::DrawCall& c) { return c.sprite == sprite; }));
  }

  engine::SilentAudioBackend* silent = nullptr;
};

// The slots each booster hits from `aim`, by the board's geometry alone.
bool WillHit(ItemID item, const Slot* aim, const Slot* s) {
  const int dx = std::abs(s->x() - aim->x()), dy = std::abs(s->y() - aim->y());
  switch (item) {
    case ItemID::BreakNChips:
      return s == aim;
    case ItemID::BreakSquareBooster:
      return dx <= 1 && dy <= 1;
    case ItemID::BreakCrossLineBooster:
      return dx == 0 || dy == 0;
    default:  // the random paint spotlights every plain chip it may repaint
      return dynamic_cast<SimpleChip*>(const_cast<Slot*>(s)->GetCurrentContent()) != nullptr;
  }
}

TEST_P(AimedBoosterView, TheSpotlightLiftsTheSlotsToBeHitAndAcceptPlaysThePictureAndTheSound) {
  const AimedCase c = GetParam();
  ASSERT_TRUE(GameSceneBuilder::Build({1, "Levels"}));
  ASSERT_TRUE(
      StepUntil([] { return BoosterPanel::main.get() && !BoosterPanel::main.get()->buttons().empty() && Waiting(); }));
  CurrentUser::main()->SetItem(c.item, 3);
  ItemCounter::RefreshAll();
  BoosterButton* button = nullptr;
  for (auto& ref : BoosterPanel::main.get()->buttons())
    if (BoosterButton* b = ref.get(); b && b->boosterTemplate.get()->gameObject()->name == ToString(c.item)) button = b;
  ASSERT_NE(button, nullptr);
  const auto before = Layers();
  EXPECT_EQ(Drawn("shade"), 0);

  engine::Input::InjectTap(ScreenCentre(button->gameObject()));
  ASSERT_TRUE(StepUntil(Aiming, 600));
  // Aim at a plain chip inside the board, away from its edges.
  Slot* aim = nullptr;
  for (const auto& [p, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && s->x() == 3 && s->y() == 3 && dynamic_cast<SimpleChip*>(s->GetCurrentContent()))
      aim = s;
  ASSERT_NE(aim, nullptr);
  engine::Input::InjectTap(SlotOnScreen(aim));
  Step(3);

  // The shade is drawn; the slots to be hit, tile and piece, are on the spotlight's layer above it,
  // every other slot stays below.
  EXPECT_EQ(Drawn("shade"), 1);
  int lifted = 0;
  for (const auto& [slot, layers] : Layers()) {
    SCOPED_TRACE("slot " + std::to_string(slot->x()) + "," + std::to_string(slot->y()));
    const bool hit = WillHit(c.item, aim, slot);
    lifted += hit;
    for (const std::string& layer : layers)
      if (layer != "Effects") {
        EXPECT_EQ(layer == "UI", hit) << layer;
      }
  }
  EXPECT_GT(lifted, 0);

  silent->ClearRecord();
  engine::Input::InjectTap(ScreenCentre(BoosterUI::main.get()->accept.get()->gameObject()));
  // The animation's picture shows over the board (the bar's button draws the same picture once).
  bool pictured = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        pictured = pictured || Drawn(c.picture) >= 2;
        return !BoosterAssistant::main()->isRunning;
      },
      1200));
  EXPECT_TRUE(pictured);
  if (c.clip) {
    EXPECT_GE(silent->Count(c.clip), 1) << "no " << c.clip;
  }
  Step();
  EXPECT_EQ(Drawn("shade"), 0);
  EXPECT_EQ(Drawn(c.picture), 1);
  EXPECT_EQ(CurrentUser::main()->Item(c.item), 2);

  // Once the board settles every slot is back on the layers it had.
  ASSERT_TRUE(StepUntil(Waiting, 1800));
  for (const auto& [slot, layers] : Layers())
    for (const std::string& layer : layers) EXPECT_NE(layer, "UI");
  for (const auto& [slot, layers] : before)
    if (Layers().count(slot) && !layers.empty()) {
      EXPECT_EQ(Layers()[slot].front(), layers.front()) << "the tile";
    }
}

INSTANTIATE_TEST_SUITE_P(Aimed, AimedBoosterView,
                         testing::Values(AimedCase{ItemID::BreakNChips, "booster_BreakNChips", "Boosters/Hammer"},
                                         AimedCase{ItemID::BreakSquareBooster, "booster_BreakSquareBooster",
                                                   "Boosters/BombDestroying"},
                                         AimedCase{ItemID::BreakCrossLineBooster, "booster_BreakCrossLineBooster",
                                                   "Boosters/CrossBombDestroying"},
                                         AimedCase{ItemID::RandomPaintBooster, "booster_RandomPaintBooster", nullptr}),
                         [](const testing::TestParamInfo<AimedCase>& info) { return ToString(info.param.item); });

}  // namespace

// On a deep level the rows outside the played window are not shown: an aim at the window's bottom
// row lifts none of them, and a touch where one of them lies does not move the aim there.
class DeepAim : public morvi_test::ScreenTest {
 protected:
  DeepAim() : ScreenTest(8) {}
};

TEST_F(DeepAim, TheAimAndItsSpotlightStayInThePlayedWindow) {
  ASSERT_TRUE(GameSceneBuilder::Build({8, "Levels"}));
  auto waiting = [] {
    auto s = SessionInfo::current;
    return s && s->isPlaying && s->rule && s->rule->GetMode() == PlayingMode::Wait && BoosterPanel::main.get() &&
           !BoosterPanel::main.get()->buttons().empty();
  };
  ASSERT_TRUE(StepUntil(waiting));
  const ::area window = SessionInfo::current->activeArea();
  ASSERT_GT(window.down(), 0);
  CurrentUser::main()->SetItem(ItemID::BreakSquareBooster, 3);
  ItemCounter::RefreshAll();
  BoosterButton* button = nullptr;
  for (auto& ref : BoosterPanel::main.get()->buttons())
    if (BoosterButton* b = ref.get(); b && b->boosterTemplate.get()->gameObject()->name == "BreakSquareBooster")
      button = b;
  ASSERT_NE(button, nullptr);
  engine::Input::InjectTap(button->gameObject()->GetComponent<engine::UIRect>()->GetScreenRect().center());
  ASSERT_TRUE(StepUntil([] { return ControlAssistant::main()->GetMode() == ControlMode::Click; }, 600));

  auto onScreen = [](Slot* s) { return ControlAssistant::main()->WorldToScreen(s->transform()->position()); };
  auto lifted = [] {
    std::vector<const Slot*> out;
    for (const auto& [p, ref] : Slot::all) {
      Slot* s = ref.get();
      if (!s) continue;
      std::vector<engine::Renderer*> renderers;
      s->gameObject()->GetComponentsInChildren(renderers, false);
      if (std::any_of(renderers.begin(), renderers.end(),
                      [](engine::Renderer* r) { return r->sortingLayerName == "UI"; }))
        out.push_back(s);
    }
    return out;
  };
  Slot* aim = Slot::HasSlot(int2{3, window.down()});
  Slot* hidden = Slot::HasSlot(int2{3, window.down() - 1});
  ASSERT_TRUE(aim && hidden && !hidden->isActiveSlot);
  engine::Input::InjectTap(onScreen(aim));
  Step(3);
  std::vector<const Slot*> shown = lifted();
  EXPECT_EQ(shown.size(), 6u);  // the 3 x 3 around the aim, less the row below the window
  for (const Slot* s : shown) EXPECT_TRUE(s->isActiveSlot) << s->position.ToString() << " is outside the window";

  engine::Input::InjectTap(onScreen(hidden));
  Step(3);
  EXPECT_EQ(lifted(), shown) << "the aim moved out of the window";
}

// The game's sound as shipped: every sound name the game can play resolves through the level's
// audio assistant to a recording under Sounds/, and a real level plays its sounds through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/contents/ContentSound.h"
#include "board/contents/IChip.h"
#include "board/session/LevelRule.h"
#include "board/slots/Slot.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/Content.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

constexpr float kFrame = GameSceneLevel::kFrameTime;

// The sound names the game code plays by name (the board contents' short names are mapped by
// their templates' ContentSound and are collected from there).
const char* const kPlayedByCode[] = {
    "UIButton",  // every button
    "PopUp/Tazlet_ClosePopup",
    "Tazlet_PickupBooster",   // a booster taken from the bar
    "Hammer",                 // the hammer booster's blow
    "Tazlet_BombDestroying",  // the 3x3 booster's blast
    "CrossBomb/Destroying",   // each line pass of the row-and-column booster
    "Get_star_ingredient",    // a star flies off
    "Star",                   // and lands
    "Tazlet_Startlevel",
    "Tazlet_Warning_time",  // few moves or seconds left
    "Tazet_Victory2",
    "Tazlet_Lose",
    "Tazlet_UnlockedSolver",      // a goal reached
    "Swishe_banner_02",           // the goal banner
    "Tazlet_BreakStump",          // a stump, cactus or puzzle box loses a layer
    "Tazlet_BreakBubble",         // a cloud, dirt or a web loses a layer
    "Tazlet_BreakMoss",           // a mole is struck, a moss breaks
    "TazletVrome_Mouse_appears",  // a rat comes onto the board
    "TazletVrome_Mouse_Hit",      // a rat is hit or gets over its stun
    "TazletVrome_Mouse_Move",     // a rat runs
    "StoneThrow",                 // a cliff throws its stones
    "NgocTraiClose",              // an oyster shuts
    "Tazlet_GetCoin",             // coins are granted
    "Tazlet_IAPSuccess",          // a store purchase has arrived
};

class SoundTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("sound") + "/prefs.db");
    SeedRandomStreams(5);
    silent = &engine::Audio::UseSilentBackend();
    AudioAssistant::mixBuffer.clear();
  }
  void TearDown() override {
    game.reset();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }
  void MakeLevel() {
    game = std::make_unique<GameSceneLevel>();
    ASSERT_TRUE(game->ok()) << game->errors.front();
    ASSERT_TRUE(AudioAssistant::HasMain()) << "the level scene has no audio assistant";
  }
  // Steps until the rule takes a tap; false after `seconds`.
  bool UntilWait(float seconds = 30) {
    for (int i = 0; i * kFrame < seconds; ++i) {
      if (game->ReadyForTap()) return true;
      game->Step();
    }
    return false;
  }
  // The clips of a sound name's recordings that the backend started.
  int Plays(const std::string& sound) const {
    const AudioAssistant::Sound* s = AudioAssistant::main()->FindSound(sound);
    if (!s) return 0;
    int n = 0;
    for (const auto& clip : s->clips) n += silent->Count(clip);
    return n;
  }

  engine::SilentAudioBackend* silent = nullptr;
  std::unique_ptr<GameSceneLevel> game;
};

// Every ContentSound of a shipped template, on any object of its tree.
std::vector<const ContentSound*> TemplateSounds() {
  std::vector<const ContentSound*> out;
  for (const auto& item : Content::main()->cItems)
    if (engine::GameObject* templ = item.item.get()) {
      std::vector<ContentSound*> found;
      templ->GetComponentsInChildren(found, true);
      out.insert(out.end(), found.begin(), found.end());
    }
  return out;
}

// The sounds animation clips play through their "SoundShot" events.
std::set<std::string> AnimationSounds() {
  std::set<std::string> out;
  for (const std::string& name : engine::Resources::List("Animations")) {
    auto text = engine::Resources::LoadText("Animations/" + name);
    if (!text || text->find("\"SoundShot\"") == std::string::npos) continue;
    if (auto clip = engine::AnimationClip::Load(name))
      for (const auto& e : clip->events)
        if (e.functionName == "SoundShot") out.insert(e.stringParameter);
  }
  return out;
}

}  // namespace

TEST_F(SoundTest, EverySoundTheGamePlaysHasARecordingUnderSounds) {
  MakeLevel();
  const AudioAssistant& audio = *AudioAssistant::main();

  // name -> where it comes from, for the failure messages
  std::vector<std::pair<std::string, std::string>> names;
  for (const char* n : kPlayedByCode) names.emplace_back(n, "the game code");
  for (const ContentSound* s : TemplateSounds())
    for (const auto& c : s->clips)
      names.emplace_back(c.clip, "ContentSound \"" + c.name + "\" of " + s->gameObject()->name);
  for (const std::string& n : AnimationSounds()) names.emplace_back(n, "an animation event");
  if (LevelRule* rule = Content::GetTemplate<LevelRule>("MatchClickRule"))
    for (const auto& b : rule->scoreBonus) names.emplace_back(b.clip, "the praise \"" + b.name + "\"");
  else ADD_FAILURE() << "no MatchClickRule template";

  for (const auto& [name, from] : names) {
    SCOPED_TRACE(name + " (" + from + ")");
    const AudioAssistant::Sound* sound = audio.FindSound(name);
    ASSERT_NE(sound, nullptr) << "the audio assistant has no sound of that name";
    EXPECT_FALSE(sound->clips.empty());
    for (const auto& clip : sound->clips) {
      EXPECT_TRUE(engine::Resources::Exists("Sounds/" + clip)) << "no recording Sounds/" << clip;
      EXPECT_GT(engine::SilentAudioBackend::WavLength(clip), 0.f) << "Sounds/" << clip << " is not a readable .wav";
    }
  }

  // The music, which the music player loops: the in-level track is there, and no track is a
  // loop so short that its repeats are heard.
  bool music = false;
  for (const auto& t : audio.tracks) {
    SCOPED_TRACE(t.fullName);
    music = music || t.fullName == "Tazlet_InGame";
    EXPECT_GE(engine::SilentAudioBackend::WavLength(t.track), 30.f) << "Sounds/" << t.track;
  }
  EXPECT_TRUE(music) << "no track \"Tazlet_InGame\"";
  EXPECT_GE(audio.tracks.size(), 3u);
  ASSERT_TRUE(audio.music);
  EXPECT_TRUE(audio.music->loop);
}

TEST_F(SoundTest, PlainChipsAndBombsSoundWhenTheyAreDestroyed) {
  MakeLevel();
  for (const char* templ : {"SimpleChip", "GrayBomb", "CrossGrayBomb", "LightningBomb"}) {
    SCOPED_TRACE(templ);
    engine::GameObject* go = Content::GetTemplate(templ);
    ASSERT_NE(go, nullptr);
    const ContentSound* sound = go->GetComponent<ContentSound>();
    ASSERT_NE(sound, nullptr) << "no ContentSound";
    auto it =
        std::find_if(sound->clips.begin(), sound->clips.end(), [](const auto& c) { return c.name == "Destroying"; });
    ASSERT_NE(it, sound->clips.end()) << "no \"Destroying\" sound";
    EXPECT_NE(AudioAssistant::main()->FindSound(it->clip), nullptr) << it->clip;
  }
}

TEST_F(SoundTest, ALevelPlaysItsStartMusicAndOneChipPopForATappedGroup) {
  MakeLevel();
  ASSERT_TRUE(game->StartText(tap_test::ThreeInARow(), "test")) << game->errors.front();
  ASSERT_TRUE(UntilWait()) << "the level never waited for a tap";

  EXPECT_EQ(Plays("Tazlet_Startlevel"), 1);
  // The in-level music loops on the music player.
  auto music = std::find_if(silent->played().begin(), silent->played().end(),
                            [](const auto& p) { return p.clip == "Music/Tazlet_InGame"; });
  ASSERT_NE(music, silent->played().end()) << "the in-level music never started";
  EXPECT_TRUE(music->loop);
  EXPECT_EQ(Plays("ChipCrush"), 0) << "nothing was destroyed yet";

  // Three chips of one colour go in one frame: their pop is heard once, not three times.
  const engine::Ref<IChip> group[] = {Slot::HasSlot(0, 0)->chip(), Slot::HasSlot(1, 0)->chip(),
                                      Slot::HasSlot(2, 0)->chip()};
  ASSERT_TRUE(game->Tap({1, 0}));
  for (int i = 0; i < 2; ++i) game->Step();
  for (const auto& c : group) ASSERT_TRUE(!c.IsPresent() || c->destroying());
  EXPECT_EQ(Plays("ChipCrush"), 1);
  // The board refills without destroying anything more.
  for (int i = 0; i < 60; ++i) game->Step();
  EXPECT_EQ(Plays("ChipCrush"), 1);
}

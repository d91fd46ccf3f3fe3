#include <gtest/gtest.h>

#include <set>

#include "board/contents/ContentSound.h"
#include "board/session/SessionInfo.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/ui/Button.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/audio/ButtonSound.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

const char* kAudio = R"({"name": "Audio",
  "components": [
    {"type": "AudioSource", "loop": true},
    {"type": "AudioSource"},
    {"type": "AudioAssistant",
     "tracks": [{"name": "Menu", "path": "Music", "track": "Music/Menu"}, {"name": "Game", "track": "Music/Game"}],
     "sounds": [{"name": "UIButton", "clips": ["UIButton"]},
                {"name": "PopupCloseButton", "clips": ["PopupCloseButton"]},
                {"name": "Tazlet_ClosePopup", "path": "PopUp", "clips": ["PopUp/Tazlet_ClosePopup"]},
                {"name": "Crush", "clips": ["Crush1", "Crush2", "Crush3"]},
                {"name": "Silent", "clips": []}]}]})";

class AudioAssistantTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    prefsFile = morvi_test::TempDir("audio") + "/prefs.db";
    PlayerPrefs::SetPath(prefsFile);
    silent = &Audio::UseSilentBackend();
    AudioAssistant::mixBuffer.clear();
    templ = TemplateLibrary::LoadText(kAudio, "Audio.json");
  }
  void TearDown() override {
    SessionInfo::current.reset();
    WorldTest::TearDown();
  }
  AudioAssistant* Make() { return TemplateLibrary::Instantiate(templ)->GetComponent<AudioAssistant>(); }
  int Count(const std::string& clip) const { return silent->Count(clip); }
  // The volume of the voice the music player started last.
  float MusicVoiceVolume(const std::string& clip) const {
    for (auto it = silent->played().rbegin(); it != silent->played().rend(); ++it)
      if (it->clip == clip) return silent->Volume(it->voice);
    return -1;
  }

  std::string prefsFile;
  SilentAudioBackend* silent = nullptr;
  GameObject* templ = nullptr;
};

}  // namespace

TEST_F(AudioAssistantTest, TheSameSoundTwiceInOneMixWindowPlaysOnce) {
  Make();
  World::Get().Step(0.005f);
  AudioAssistant::Shot("UIButton");
  AudioAssistant::Shot("UIButton");
  AudioAssistant::Shot("PopupCloseButton");  // another name is not held back
  EXPECT_EQ(Count("UIButton"), 1);
  EXPECT_EQ(Count("PopupCloseButton"), 1);
  // Asked for every frame of 5 ms for a second: the buffer lets it through once per 0.02 s.
  silent->ClearRecord();
  for (int i = 0; i < 200; ++i) {
    AudioAssistant::Shot("UIButton");
    World::Get().Step(0.005f);
  }
  const auto& played = silent->played();
  ASSERT_GE(played.size(), 48u);
  ASSERT_LE(played.size(), 51u);
  for (size_t i = 1; i < played.size(); ++i) EXPECT_GE(played[i].time - played[i - 1].time, 0.02 - 1e-6) << i;
}

TEST_F(AudioAssistantTest, SoundsAreFoundByFullNameAndPickOneOfTheirRecordings) {
  Make();
  AudioAssistant::Shot("PopUp/Tazlet_ClosePopup");
  AudioAssistant::Shot("Tazlet_ClosePopup");  // the short name alone is not the sound's name
  AudioAssistant::Shot("Silent");
  AudioAssistant::Shot("NoSuchSound");
  ASSERT_EQ(silent->played().size(), 1u);
  EXPECT_EQ(silent->played()[0].clip, "PopUp/Tazlet_ClosePopup");
  EXPECT_FLOAT_EQ(silent->played()[0].volume, 1.f);
  // PlaySound ignores the buffer and leaves nothing in it.
  AudioAssistant::PlaySound("UIButton");
  AudioAssistant::PlaySound("UIButton");
  AudioAssistant::Shot("UIButton");
  EXPECT_EQ(Count("UIButton"), 3);
  Random::InitState(7);
  std::set<std::string> picked;
  for (int i = 0; i < 60; ++i) {
    AudioAssistant::Shot("Crush");
    World::Get().Run(3, 0.01f);
  }
  for (const auto& p : silent->played())
    if (p.clip.rfind("Crush", 0) == 0) picked.insert(p.clip);
  EXPECT_EQ(picked, (std::set<std::string>{"Crush1", "Crush2", "Crush3"}));
}

TEST_F(AudioAssistantTest, MusicCrossFadesBetweenTracks) {
  PlayerPrefs::SetFloat("Music Volume", 0.8f);
  auto* audio = Make();
  const float dt = 0.02f;
  World::Get().Step(dt);
  audio->PlayMusic("Music/Menu");
  ASSERT_EQ(Count("Music/Menu"), 1);
  EXPECT_TRUE(silent->played().back().loop);
  EXPECT_EQ(MusicVoiceVolume("Music/Menu"), 0.f);  // fades in from silence
  World::Get().Run(7, dt);
  const float rising = MusicVoiceVolume("Music/Menu");
  EXPECT_GT(rising, 0.f);
  EXPECT_LT(rising, 0.3f * 0.8f);
  World::Get().Run(9, dt);  // past 0.3 s: the step up to the full music volume
  EXPECT_FLOAT_EQ(MusicVoiceVolume("Music/Menu"), 0.8f);

  audio->PlayMusic("Music/Menu");  // the current track: no restart
  EXPECT_EQ(Count("Music/Menu"), 1);

  audio->PlayMusic("Game");  // fade out over 0.1 s, then the new track fades in
  World::Get().Run(2, dt);
  const float falling = MusicVoiceVolume("Music/Menu");
  EXPECT_LT(falling, 0.8f * 0.1f);
  EXPECT_GT(falling, 0.f);
  EXPECT_EQ(Count("Music/Game"), 0);
  World::Get().Run(4, dt);
  EXPECT_EQ(Count("Music/Game"), 1);
  EXPECT_EQ(MusicVoiceVolume("Music/Menu"), 0.f);  // stopped
  World::Get().Run(20, dt);
  EXPECT_FLOAT_EQ(MusicVoiceVolume("Music/Game"), 0.8f);

  audio->PlayMusic("");  // no track: the music fades out and stops
  World::Get().Run(6, dt);
  EXPECT_FALSE(audio->music->isPlaying());
  EXPECT_EQ(silent->playingCount(), 0);
}

TEST_F(AudioAssistantTest, VolumesAndMutePersistInThePreferences) {
  auto* audio = Make();
  // A fresh install writes both volumes with 1 and reads the mute switch as off.
  EXPECT_TRUE(PlayerPrefs::HasKey("Music Volume"));
  EXPECT_TRUE(PlayerPrefs::HasKey("SFX Volume"));
  EXPECT_EQ(PlayerPrefs::GetFloat("Music Volume", -1), 1.f);
  EXPECT_EQ(PlayerPrefs::GetFloat("SFX Volume", -1), 1.f);
  EXPECT_FALSE(audio->mute);

  audio->ChangeMusicVolume(0.25f);
  audio->ChangeSFXVolume(0.5f);
  EXPECT_FLOAT_EQ(audio->music->volume(), 0.25f);
  AudioAssistant::Shot("UIButton");
  EXPECT_FLOAT_EQ(silent->played().back().volume, 0.5f);
  audio->MuteButton();  // stores "Mute" and saves at once
  EXPECT_TRUE(audio->mute);
  PlayerPrefs::ForgetUnsaved();  // as if the app ended here
  EXPECT_EQ(PlayerPrefs::GetInt("Mute", -1), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music Volume", -1), 0.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX Volume", -1), 0.5f);

  // The next scene's assistant starts from the stored values; muted, it plays no music.
  GameObject::Destroy(audio->gameObject());
  World::Get().Step(0.02f);
  auto* next = Make();
  EXPECT_TRUE(next->mute);
  EXPECT_FLOAT_EQ(next->music->volume(), 0.25f);
  EXPECT_FLOAT_EQ(next->sfx->volume(), 0.5f);
  next->PlayMusic("Music/Menu");
  World::Get().Run(20, 0.02f);
  EXPECT_EQ(Count("Music/Menu"), 0);
  next->MuteButton();
  EXPECT_FALSE(next->mute);
  EXPECT_EQ(PlayerPrefs::GetInt("Mute", -1), 0);
  next->PlayMusic("Game");
  World::Get().Run(20, 0.02f);
  EXPECT_EQ(Count("Music/Game"), 1);
  EXPECT_TRUE(next->music->isPlaying());
}

TEST_F(AudioAssistantTest, MutingStopsTheMusicAndUnmutingWaitsForTheNextTrack) {
  auto* audio = Make();
  audio->PlayMusic("Music/Menu");
  World::Get().Run(20, 0.02f);
  audio->MuteButton();
  World::Get().Run(10, 0.02f);
  EXPECT_FALSE(audio->music->isPlaying());
  EXPECT_EQ(audio->currentTrack, std::optional<std::string>(""));
  audio->MuteButton();  // the muting cleared the track: nothing starts by itself
  World::Get().Run(20, 0.02f);
  EXPECT_FALSE(audio->music->isPlaying());
  audio->PlayMusic("Music/Menu");
  World::Get().Run(20, 0.02f);
  EXPECT_TRUE(audio->music->isPlaying());
  EXPECT_EQ(Count("Music/Menu"), 2);
}

TEST_F(AudioAssistantTest, MusicVolumeGlidesAndIsStoredOnArrival) {
  auto* audio = Make();
  World::Get().Step(0.1f);  // frames of 0.1 s: the volume glides by 0.3 a frame
  audio->ChangeMusicVolumeTo(0.4f);
  EXPECT_FLOAT_EQ(audio->music->volume(), 0.7f);
  EXPECT_FLOAT_EQ(AudioAssistant::musicVolume(), 1.f);
  World::Get().Step(0.1f);
  EXPECT_FLOAT_EQ(audio->music->volume(), 0.4f);
  EXPECT_FLOAT_EQ(AudioAssistant::musicVolume(), 0.4f);
  // With the music volume at 0 nothing glides.
  audio->ChangeMusicVolume(0);
  audio->ChangeMusicVolumeTo(1);
  World::Get().Run(5, 0.1f);
  EXPECT_EQ(audio->music->volume(), 0.f);
  EXPECT_EQ(AudioAssistant::musicVolume(), 0.f);
}

TEST_F(AudioAssistantTest, ContentAndButtonSounds) {
  Make();
  auto* content = TemplateLibrary::Instantiate(TemplateLibrary::LoadText(
                                                   R"({"name": "Chip", "components": [{"type": "ContentSound",
          "clips": [{"name": "Awake", "clip": "UIButton"}, {"name": "Destroying", "clip": "PopupCloseButton"}]}]})",
                                                   "Chip.json"))
                      ->GetComponent<ContentSound>();
  content->Play("Awake");
  content->Play("Unknown");
  EXPECT_EQ(silent->played().size(), 1u);
  content->onlyDuringSession = true;
  content->Play("Destroying");  // no level is being played
  EXPECT_EQ(Count("PopupCloseButton"), 0);
  SessionInfo::current = std::make_shared<SessionInfo>();
  SessionInfo::current->isPlaying = true;
  content->Play("Destroying");
  EXPECT_EQ(Count("PopupCloseButton"), 1);

  auto* go = GameObject::Create("Button");
  auto* button = go->AddComponent<Button>();
  go->AddComponent<ButtonSound>();
  World::Get().Run(2, 0.05f);  // start adds the click listener; the mix buffer clears meanwhile
  button->onClick.Invoke();
  EXPECT_EQ(Count("UIButton"), 2);
}

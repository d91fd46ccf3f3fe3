#pragma once
// A level in play for the gravity and generation tests: a design built by the field
// construction, then the rule held in a mode and the session marked playing, driven by real
// frames of 1/60 s. With the layers above the board linked, the game's whole registry is read
// (they register their types first); in the board's own tests only the board's templates are,
// and a rule that just holds its mode stands in for the tap rule under its template name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/session/LevelRule.h"
#include "board/slots/IColorPredictor.h"
#include "board/slots/SlotGenerator.h"
#include "tests/board/LevelFixture.h"

namespace play_test {

class PlayTest : public level_test::LevelTest {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    ResetGeneration();
    LevelTest::SetUp();
  }

  void TearDown() override {
    LevelTest::TearDown();
    ResetGeneration();
  }

  static void ResetGeneration() {
    ISlotContent::gravityLockers.clear();
    SlotGenerator::isUseSmartGenerator = false;
    IColorPredictor::Use(nullptr);
  }

  // Starts a session of the design and builds its field, the rule out of play (NA).
  std::shared_ptr<SessionInfo> Prepare(const std::shared_ptr<LevelDesign>& design) {
    auto session = Start(design);
    Build();
    EXPECT_FALSE(field->buildError) << *field->buildError;
    return session;
  }
  // Lets the board fall (or holds it in another mode) with the session playing.
  static void Play(PlayingMode mode = PlayingMode::Gravity) {
    SessionInfo::current->rule->mode = mode;
    SessionInfo::current->isPlaying = true;
  }

  static void Frames(int n) { engine::World::Get().Run(n, kFrame); }
  static void Seconds(float s) { Frames(int(s / kFrame + 0.5f)); }

  // Settled: no chip falling, no generator slot empty and nothing being destroyed, for 0.3 s on
  // end. The seconds it took, or a negative number when it did not settle within `limit`.
  static float Settle(float limit = 20.f) {
    int calm = 0;
    for (int frame = 1; frame * kFrame <= limit; ++frame) {
      engine::World::Get().Step(kFrame);
      const bool still = !IChipPhysic::IsAnyChipFalling() && !SlotGenerator::IsAnyGeneratorSlotEmpty() &&
                         ISlotContent::gravityLockers.empty();
      calm = still ? calm + 1 : 0;
      if (calm * kFrame >= 0.3f) return frame * kFrame;
    }
    return -1;
  }

  static IChip* ChipAt(int x, int y) {
    Slot* s = Slot::HasSlot(x, y);
    return s && engine::IsPresent(s->chip()) ? s->chip() : nullptr;
  }
  static int LiveChips() { return ILiveContent::Count<IChip>(); }
  // At the centre of its slot, not moving.
  static bool AtRest(const IChip* chip) {
    return chip && !chip->falling && chip->velocity == 0 && chip->transform()->localPosition == engine::Vector3::zero();
  }
  // Adds a template made from JSON text to the game's registry.
  static void AddTemplate(const std::string& json, const std::string& file) {
    Content::main()->cItems.push_back({engine::TemplateLibrary::LoadText(json, file), ""});
    Content::main()->Initialize();
  }
};

// A slot record with nothing in it.
inline std::string EmptySlot(int x, int y) {
  return "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\" />\n";
}
// A slot record with a generator (and, when `chip`, a plain chip of generated colour).
inline std::string GeneratorSlot(int x, int y, const std::string& parameters = "", bool chip = false) {
  std::string text = "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) +
                     ")\"><c name=\"Generator\" type=\"2\">" + parameters + "</c>";
  if (chip) text += R"(<c name="SimpleChip" type="0"><p name="color" value="0" color="100" /></c>)";
  return text + "</slot>\n";
}

}  // namespace play_test

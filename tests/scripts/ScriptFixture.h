#pragma once
// Levels with a tutorial script, played headless through the level scene with its scripts on:
// a 5 x 5 board of plain chips whose only group is (0,0), (1,0), (2,0), with the script in its
// Dialogue extension.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/session/SessionInfo.h"
#include "board/view/UIFocus.h"
#include "engine/Time.h"
#include "rule/TapDesign.h"
#include "scripts/dialogue/Dialogue.h"
#include "support/GameSceneLevelFixture.h"
#include "support/ServicesUp.h"

namespace script_test {

inline std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// The three-in-a-row design (level 3) with `script` as its tutorial.
inline std::string WithScript(const std::string& script) {
  std::string design = tap_test::ThreeInARow();
  const std::string empty = "<extensions />";
  design.replace(design.find(empty), empty.size(),
                 "<extensions><exten type=\"Dialogue\"><level name=\"actions\" value=\"0\" color=\"100\">" +
                     Escaped(script) + "</level></exten></extensions>");
  return design;
}

class ScriptTest : public morvi_test::GameSceneLevelTest {
 protected:
  ScriptTest() : GameSceneLevelTest(7, "scripts") {}
  void Play(const std::string& script) {
    Start(WithScript(script));
    game->playTutorials = true;
    // The analytics gateway up at once, as after the services' start-up.
    morvi_test::StartAnalytics(nullptr);
  }
  // Steps until `done` holds, at most `seconds` of frames; true when it held.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      game->Step();
    }
    return done();
  }
  void StepSeconds(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) game->Step();
  }
  std::string Showing() {
    Dialogue* d = Dialogue::Running();
    return d && d->current ? d->current->className() : "";
  }
  int Moves() { return game->session() ? game->session()->GetMovesCount() : -1; }
  UIFocus* focus() { return UIFocus::main(); }
  bool BlockUp() {
    engine::GameObject* block = focus() ? focus()->transparentCanvasBlock.get() : nullptr;
    return block && block->activeSelf();
  }
};

}  // namespace script_test

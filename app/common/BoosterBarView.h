#pragma once
// The boosters of the level screen in the window: the bar of in-level boosters under the board
// (shown by the level rule once the level has started), the accept/cancel bar that slides in
// while a booster runs, the target marker an aimed booster puts on the slot it has chosen, and
// the HUD's card for an aimed booster's first-use picture.
namespace engine {
class Transform;
}

class BoosterBarView {
 public:
  // Builds the bar, the accept/cancel bar and the marker under the HUD canvas, and hands the
  // HUD's picture card (Tutorial) to the booster runner. False, with a log line, when a template is
  // missing; the level is still playable then.
  static bool Build(engine::Transform* canvas);
  // The back key during a level: cancels the running booster. False when no booster runs.
  static bool Back();
};

#pragma once
// A panel with named show and hide clips that animate in unscaled time, so they run while the
// game is paused. While any live panel plays a clip, level starts wait (GameState::uiAnimation,
// which counts only the clips of live, enabled panels: a panel disabled or destroyed in the
// middle of a clip stops counting, and loading a scene starts the count from 0).
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
}

class CPanel : public engine::Component {
 public:
  std::string hide, show;
  std::string hideX, showX;  // clip names for tall screens
  bool freez = false;
  std::string currentClip;
  engine::Ref<engine::Animation> anim;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("hide", &CPanel::hide), Field("show", &CPanel::show), Field("hideX", &CPanel::hideX),
                      Field("showX", &CPanel::showX)};
  }

  bool isPlaying() const { return _isPlaying; }
  void SetIsPlaying(bool playing);
  void SetVisible(bool visible, bool immediate);
  void Play(const std::string& clip);
  // Only when no clip plays.
  void PlayClip(const std::string& clip);
  engine::Routine PlayClipRoutine(std::string clip);

  // The number of live panels playing a clip.
  static int RunningClips();
  // A new scene: no panel of the old one counts any more.
  static void ResetCount();

  void OnConstructed() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static void Publish();
  bool _isPlaying = false;
  engine::RoutineHandle clipRoutine_;
};

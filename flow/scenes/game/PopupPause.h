#pragma once
// The game scene's pause panel (a panel of the scene, not a popup template): music and sound
// switches, Quit and Close. The game stops (time scale 0) once its "Open" clip has played and runs
// again when it closes.
#include <tuple>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "flow/localization/BaseLocalization.h"

class PopupPause : public BaseLocalization {
 public:
  // The clips of `anim`.
  static constexpr const char* kOpen = "PauseOpen";
  static constexpr const char* kClose = "PauseClose";

  engine::Ref<engine::Button> btnQuit, soundBtn, musicBtn, btnClose;
  engine::Ref<engine::GameObject> soundDisableLine, musicDisableLine;
  engine::Ref<engine::Animation> anim;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        BaseLocalization::Fields(),
        std::tuple{Field("btnQuit", &PopupPause::btnQuit), Field("soundBtn", &PopupPause::soundBtn),
                   Field("musicBtn", &PopupPause::musicBtn), Field("btnClose", &PopupPause::btnClose),
                   Field("soundDisableLine", &PopupPause::soundDisableLine),
                   Field("musicDisableLine", &PopupPause::musicDisableLine), Field("anim", &PopupPause::anim)});
  }

  void OnShow();
  void Close();
  void OnMusicBtnClick();
  void OnSoundBtnClick();
  void OnQuit();
  void OnCloseButton();

  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine WaitOpenThenStop();
  engine::Routine DeactivateLater();
  void RefreshLines();
  bool bound_ = false;
};

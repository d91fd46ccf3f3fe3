#pragma once
// The first scene: it opens the profile store, picks the language on the very first run from the
// process locale, loads the data tables, runs the once-a-day resets, asks the cloud database for
// a newer version (and shows the update popup when there is one), initialises the game manager
// and the language tables, fades out and loads the menu, or on the very first run the intro
// video scene. The fixed waits are 1 s after the version request and 2 s for the fade.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "kit/profile/ProfileData.h"
#include "kit/time/DateTime.h"

class PopupUpdateNewVersion;

class SplashScreen : public engine::Component {
 public:
  static constexpr const char* kSceneName = "SplashScreen";
  static constexpr const char* kFirstOpenKey = "first_open";

  // ---- scene values ----
  bool ClearData = false;  // developer switch: wipes every stored value at start; off
  int targetFrameRate = 300;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Label> txtVersion;
  engine::Ref<engine::Canvas> canvas;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("ClearData", &SplashScreen::ClearData),
                      Field("targetFrameRate", &SplashScreen::targetFrameRate), Field("anim", &SplashScreen::anim),
                      Field("txtVersion", &SplashScreen::txtVersion), Field("canvas", &SplashScreen::canvas)};
  }

  engine::Ref<PopupUpdateNewVersion> updateNewVersionPopup;
  // Whether the start routine has ended (the next scene is on its way).
  bool finished() const { return finished_; }

  void Awake() override;
  void Start() override;
  void Update() override;

  // On the first run (no stored language) the process locale's language is stored, when it is
  // one the game speaks besides English; a stored value is never replaced.
  void OnSetLang();
  // The once-a-day resets, when the stored day (a calendar date, yyyymmdd) is not `today`'s.
  // True when they ran.
  static bool DailyReset(DateTime today);
  // The calendar date as the number stored under "saveToday".
  static int DateKey(DateTime day);

  static void Register();

 private:
  engine::Routine StartRoutine();
  bool finished_ = false;
};

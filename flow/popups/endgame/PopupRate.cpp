/*
 * Lets the player pick a number of stars and acts on it when the rate button is pressed. A star
 * tap stores the number in rateStar and restarts LightStars, which brings the highlights in line
 * with it; OnRating later reads the same rateStar.
 */
#include "flow/popups/endgame/PopupRate.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "flow/manager/GameManager.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/Project.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

void PopupRate::Start() {
  Popup::Start();
  engine::Ref<PopupRate> self = this;
  for (size_t i = 0; i < btnStars.size(); ++i)
    if (btnStars[i].IsPresent()) {
      // The index is turned into a rating from 1 up: the button at index 3 selects 4 stars.
      const int star = int(i) + 1;
      btnStars[i]->onClick.AddListener([self, star] {
        if (PopupRate* p = self.get()) p->OnSelectStar(star);
      });
    }
  if (btnRate.IsPresent())
    btnRate->onClick.AddListener([self] {
      if (PopupRate* p = self.get()) p->OnRating();
    });
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([self] {
      if (PopupRate* p = self.get()) p->Close();
    });
}

void PopupRate::OnSelectStar(int star) {
  AudioAssistant::Shot("UIButton");
  rateStar = star;
  // The earlier run is stopped first, so two runs never light stars side by side after quick taps.
  StopCoroutine(lighting_);
  lighting_ = StartCoroutine(LightStars(), "LightStars");
}

// Only a star that newly lights up costs a 0.06 second wait. Going from 2 to 4 leaves the first
// two alone and lights the next two one after the other; going from 4 to 2 puts out the last two
// with no wait.
engine::Routine PopupRate::LightStars() {
  for (size_t i = 0; i < imgHighlightStars.size(); ++i) {
    engine::Image* img = imgHighlightStars[i].get();
    if (!img) continue;
    if (int(i) >= rateStar) {
      img->gameObject()->SetActive(false);
    } else if (!img->gameObject()->activeSelf()) {
      img->gameObject()->SetActive(true);
      co_await engine::SecondsRealtime(0.06);
    }
  }
}

void PopupRate::OnRating() {
  GameManager* gm = GameManager::instance();
  FirebaseAnalyticsManager::instance().buttonPress(gm ? GameManager::SceneName(gm->CurrentScene) : "", "PopupRateGame",
                                                   "Btn_Rate", "", "");
  AudioAssistant::Shot("UIButton");
  // rateStar starts at 0, so pressing rate with no star chosen also takes this branch.
  if (rateStar < 4) {
    engine::Log::Info("Thank for rating................>>{}", rateStar);
    if (gm) gm->OnShowToast("Message/Thank_For_Rating", {0, 0, 0});
    return;
  }
  if (ProfileManager::userProfile) ProfileManager::userProfile->SetIsRated(true);
  if (!Project::HasMain()) return;
  const std::string link = Project::main()->internalAppLink();
  if (!link.empty()) engine::Device::OpenURL(link);
}

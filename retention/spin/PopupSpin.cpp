/*
 * Runs one spin as a chain: Run checks the state and gets a free or video-paid start, OnSpin draws
 * the prize and the target angle, Turn animates the wheel, and SpinDone pays and shows the prize.
 * The drawn index travels through the shared SpinData, which SpinDone reads back. Three flags
 * steer it all: running while the wheel turns, clamped until the reward popup closes, and cooling
 * down as the profile says. Update draws the wheel and the countdown from these flags, and
 * CheckSpin brings the button in line with the profile.
 */
#include "retention/spin/PopupSpin.h"

#include <cmath>
#include <cstdio>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Ease.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/AdService.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/SpinProfile.h"
#include "kit/time/LocalClock.h"
#include "retention/rewards/FeatureReport.h"
#include "retention/rewards/RewardClaim.h"
#include "retention/spin/SpinData.h"

namespace {
SpinProfile* Profile() { return ProfileManager::IsOpen() ? ProfileManager::spinProfile.get() : nullptr; }

// Eases in and out between two values: from 0 to 20 at t = 0.25 the weight is 0.0625 * 2.5 =
// 0.156, which gives about 3.1. Values of t outside 0 to 1 stick to the ends.
float SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  t = t * t * (3 - 2 * t);
  return from + (to - from) * t;
}

// Folds a growing time into a walk from 0 to length and back: with length 1, a time of 1.5 gives
// 0.5 and 2.25 gives 0.25. It expects t of zero or more and a positive length.
float PingPong(float t, float length) {
  const float m = std::fmod(t, 2 * length);
  return m <= length ? m : 2 * length - m;
}
}  // namespace

RewardClaim PopupSpin::Claim(ItemID id, int value) {
  RewardClaim claim;
  claim.items.Add(id, value);
  claim.location = "LuckySpin";
  claim.action = feature_report::SceneName();
  claim.livesTo = RewardClaim::LivesTo::DailyGift;
  return claim;
}

bool PopupSpin::Pay(ItemID id, int value) {
  // The prize and the spin's use reach the store together.
  return Claim(id, value).Credit([] {
    // Runs only once the prize is credited, so a refused prize does not use up the spin.
    SpinProfile* profile = Profile();
    if (!profile) return;
    if (profile->IsFree()) profile->SetFree(false);
    else profile->SetCount(profile->GetCount() + 1);
  });
}

// Minutes do not roll over into hours: 125 s reads "02:05" and 3725 s reads "62:05". Negative
// input reads "00:00".
std::string PopupSpin::CoolDownText(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void PopupSpin::Start() {
  Popup::Start();
  CheckSpin();
  engine::Ref<PopupSpin> self = this;
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([self] {
      if (!self.IsPresent()) return;
      feature_report::Press("PopupSpin", "Btn_Close");
      self->Close();
    });
  if (btnSpin.IsPresent())
    btnSpin->onClick.AddListener([self] {
      if (self.IsPresent()) self->Run();
    });
  // The angle set in the scene is the rest position that the idle sway starts from.
  _euler = _idleEuler = tfSpin.IsPresent() ? tfSpin->localRotation : 0;
  const SpinData& data = SpinData::Shared();
  const GameManager* gm = GameManager::instance();
  for (size_t i = 0; i < spinUIs.size(); ++i) {
    SpinUI* ui = spinUIs[i].get();
    if (!ui) continue;
    // The sector views must stand in the order of the prize table, because the same index picks
    // the icon here and the stopping angle in OnSpin.
    const Item prize = data.GetItem(int(i));
    if (ui->imgItem.IsPresent() && gm) ui->imgItem->sprite = gm->GetSpriteItems(prize.id);
    if (ui->txtValue.IsPresent()) ui->txtValue->text = "x" + std::to_string(prize.value);
  }
}

void PopupSpin::CheckSpin() {
  const SpinProfile* profile = Profile();
  _isCoolDown = profile && profile->IsCoolingDown();
  // Without a profile the button looks free, but Run still refuses to spin.
  const bool free = !profile || profile->IsFree();
  if (imgVideo.IsPresent()) imgVideo->SetActive(!_isCoolDown && !free);
  if (btnSpin.IsPresent()) btnSpin->interactable = !_isCoolDown;
  if (!txtSpin.IsPresent()) return;
  if (_isCoolDown) {
    txtSpin->alignment = engine::TextAlignment::MiddleLeft;
    // Update writes the countdown here on its next pass.
    txtSpin->text = "";
    return;
  }
  const GameManager* gm = GameManager::instance();
  txtSpin->text = gm ? gm->GetTextLocalization("Shop/Free") : "Free";
  txtSpin->alignment = free ? engine::TextAlignment::MiddleLeft : engine::TextAlignment::MiddleCenter;
}

void PopupSpin::Update() {
  if (tfSpin.IsPresent()) {
    if (_isRunning) {
      // Turn only computes the angle; it reaches the wheel here. A clamped wheel takes neither
      // branch and stays where it stopped while the reward is shown.
      tfSpin->localRotation = _euler;
    } else if (!_isClamp) {
      // An idle sway out and back every 6 s.
      _idleEuler = SmoothStep(_euler, _euler + 20, PingPong(_idleTime, 1));
      tfSpin->localRotation = _idleEuler;
      _idleTime += engine::Time::deltaTime / 3;
    }
  }
  if (_isCoolDown) {
    const SpinProfile* profile = Profile();
    const int left = profile ? profile->GetCoolDown() : 0;
    if (txtSpin.IsPresent()) txtSpin->text = CoolDownText(left);
    // At zero the profile is asked again, which gives the button back once it reports no
    // cool-down.
    if (left <= 0) CheckSpin();
  }
}

void PopupSpin::Run() {
  if (_isRunning || _isClamp || _isCoolDown) return;
  SpinProfile* profile = Profile();
  if (!profile) return;
  // Blocks a second press while the video is on its way; an unwatched video gives the button back
  // through CheckSpin.
  if (btnSpin.IsPresent()) btnSpin->interactable = false;
  if (profile->IsFree()) {
    feature_report::Press("PopupSpin", "Btn_Free");
    OnSpin();
    return;
  }
  engine::Ref<PopupSpin> self = this;
  AdService::Get().ShowRewardBasedVideo([self](bool watched) {
    // Sent before the popup is looked up, so the outcome is reported even when the popup is gone.
    feature_report::Video("PopupSpin", watched);
    PopupSpin* p = self.get();
    if (!p) return;
    if (watched) {
      p->OnSpin();
      return;
    }
    if (GameManager* gm = GameManager::instance())
      gm->OnShowToast("Message/Video_Reward_Not_Ready", p->transform()->localPosition);
    p->CheckSpin();
  });
}

void PopupSpin::OnSpin() {
  _isRunning = true;
  SetSkipClose(true);
  if (animator.IsPresent() && animator->HasState("Run")) animator->Play("Run");
  SpinData& data = SpinData::Shared();
  data.RandomItemId(LocalClock::Now().Day());
  if (fx.IsPresent()) fx->SetActive(true);
  float from = tfSpin.IsPresent() ? tfSpin->localRotation : 0;
  // fmod keeps the sign, so -730 becomes -10 and then 350. The start always lies from 0 up to 360.
  from = std::fmod(from, 360.0f);
  if (from < 0) from += 360;
  _euler = from;
  // Sectors are 60 degrees wide and centred on multiples of 60, so an offset of at most 26 stays 4
  // degrees clear of the borders. Item 2 with offset -10 and 5 rounds gives 120 - 10 - 1800 =
  // -1690. Whole rounds do not change the sector shown.
  const float to = float(data.itemId * 60 + engine::Random::Range(-26, 26) - data.Rounds() * 360);
  StartCoroutine(Turn(from, to), "SpinTurn");
}

engine::Routine PopupSpin::Turn(float from, float to) {
  const float length = SpinData::Shared().SpinTime();
  float t = 0;
  while (t < length) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime;
    // The cap keeps a long last frame from turning the wheel past its target.
    _euler = from + (to - from) * engine::Evaluate(engine::Ease::InOutCubic, std::min(1.0f, t / length));
  }
  _euler = to;
  // Restarts the sway at its near end, so the wheel does not jump when idling resumes.
  _idleTime = 0;
  _isRunning = false;
  SpinDone();
}

void PopupSpin::SpinDone() {
  // Set before anything else here, so no new spin can start between the stop and the reward.
  // CheckSpin below may already enable the button, and it is this flag that makes Run refuse.
  _isClamp = true;
  if (animator.IsPresent() && animator->HasState("Idle")) animator->Play("Idle");
  if (fx.IsPresent()) fx->SetActive(false);
  const SpinData& data = SpinData::Shared();
  const Item prize = data.GetItem(data.itemId);
  RewardClaim claim = Claim(prize.id, prize.value);
  const bool paid = Pay(prize.id, prize.value);
  SetSkipClose(false);
  engine::Ref<PopupSpin> self = this;
  const auto unclamp = [self] {
    if (PopupSpin* p = self.get()) p->_isClamp = false;
  };
  std::vector<engine::Vector3> origins;
  if (size_t(data.itemId) < spinUIs.size() && spinUIs[size_t(data.itemId)].IsPresent())
    origins.push_back(spinUIs[size_t(data.itemId)]->transform()->position());
  // Both branches release the clamp: Show does it when its popup closes or cannot open, and a
  // refused payment does it at once.
  if (paid) claim.Show(parentScene.get(), origins, unclamp);
  else unclamp();
  CheckSpin();
}

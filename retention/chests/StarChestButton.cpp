/*
 * Shows the chest's stars on the menu button and plays the arrival of newly won ones. StartRoutine
 * waits for the menu and then launches one flight per waiting star. Each landing changes the
 * stored count through StarChestManager, and Update moves the bar and label towards that count on
 * its own, so the flights never touch the display. The last landing decides between starting the
 * next level and opening a full chest.
 */
#include "retention/chests/StarChestButton.h"

#include <algorithm>
#include <cmath>

#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/Ease.h"
#include "engine/render/Camera.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/menu/LockFeature.h"
#include "flow/scenes/menu/MenuScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "retention/chests/StarChestManager.h"

namespace {
// std::to_string writes six decimals: 4.500000 becomes 4.5, and 4.000000 becomes "4." and then 4.
// The point stops the trimming, so 10.000000 gives 10 and not 1.
std::string Shortest(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

void StarChestButton::Start() {
  if (button.IsPresent()) button->onClick.AddListener([this] { OnClick(); });
  StartCoroutine(StartRoutine(), "StarChestStart");
}

engine::Routine StarChestButton::StartRoutine() {
  StarChestManager& chest = StarChestManager::Instance();
  // Each arrival at the menu reads the chest again (a chest locked until now may have opened).
  if (chest.initialised()) chest.Init();
  if (const GameManager* gm = GameManager::instance(); gm && txtStarChest.IsPresent())
    txtStarChest->text = gm->GetTextLocalization("Feature/StarChest");
  // The bar starts empty on each arrival, so Update fills it up to the stars already held.
  oldStar = 0;
  if (processBar.IsPresent()) processBar->fillAmount = 0;
  if (starCount.IsPresent()) starCount->text = "0/" + std::to_string(chest.starRequire);
  // Holds back both the fly-in and, through IsInit, the bar until the menu is set up and
  // firstOpenCount is down to zero.
  while (true) {
    MenuScene* menu = MenuScene::Instance();
    if (menu && menu->isInit && LockFeature::firstOpenCount <= 0) break;
    co_await engine::NextFrame();
  }
  if (chest.StarUp() > 0) {
    engine::PlayerPrefs::SetInt(keyFirstShow, 1);
    // The count is passed by value, so it stays fixed for the flights while each landing lowers
    // StarUp.
    ShowCollectStar(chest.StarUp());
  }
  IsInit = true;
}

void StarChestButton::Update() {
  if (!IsInit) return;
  StarChestManager& chest = StarChestManager::Instance();
  currentStar = float(chest.Star());
  if (oldStar == currentStar) return;
  // At least one star per frame: a gap of 10 at a frame time of 0.02 gives 0.2, raised to 1. When
  // the count falls, the product is negative, so the bar goes down by 1 a frame.
  speedFill = std::max((currentStar - oldStar) * engine::Time::deltaTime, 1.0f);
  // Clamping to the target makes both values exactly equal at the end, which the early return
  // above relies on.
  oldStar =
      currentStar > oldStar ? std::min(currentStar, oldStar + speedFill) : std::max(currentStar, oldStar - speedFill);
  // A requirement of 0 or less would divide badly, so it counts as full.
  const float fill = chest.starRequire > 0 ? oldStar / float(chest.starRequire) : 1;
  if (processBar.IsPresent()) processBar->fillAmount = std::min(fill, 1.0f);
  if (objFull.IsPresent()) objFull->SetActive(fill >= 1);
  if (starCount.IsPresent())
    starCount->text =
        (fill >= 1 ? std::to_string(chest.starRequire) : Shortest(oldStar)) + "/" + std::to_string(chest.starRequire);
}

void StarChestButton::OnClick() {
  MenuScene* menu = MenuScene::Instance();
  if (!menu || !menu->isInit) return;
  if (!StarChestManager::CanUpStar()) {
    AudioAssistant::Shot("PopupCloseButton");
    if (GameManager* gm = GameManager::instance()) gm->OnShowToast("Message/Lock_Feature", {0, 0, 0}, "3");
    return;
  }
  AudioAssistant::Shot("UIButton");
  StarChestManager::Instance().OpenStarChest(menu);
}

void StarChestButton::ShowCollectStar(int num) {
  // Has to be zero before the flights start, as the last one is recognised by landed_ reaching
  // num.
  landed_ = 0;
  StartCoroutine(IECollectStar(num), "IECollectStar");
}

engine::Routine StarChestButton::IECollectStar(int num) {
  engine::Vector3 start{0, 0, 0};
  if (const engine::Camera* cam = engine::Camera::main()) start = cam->transform()->position();
  const engine::Vector3 to = targetCollect.IsPresent() ? targetCollect->position() : transform()->position();
  // Centres the row of stars on the camera: three stars around x = 0 start at -1, 0 and 1.
  float x = start.x - float(num - 1) * 0.5f;
  for (int i = 0; i < num; ++i) {
    engine::GameObject* star = nullptr;
    if (tfStarCollect.IsPresent()) {
      star = engine::TemplateLibrary::Instantiate(tfStarCollect->gameObject());
      if (star) star->SetActive(true);
    }
    // A flight runs even without a star object, so that its star is still counted. Flights are
    // separate coroutines started 0.2 seconds apart and overlap.
    StartCoroutine(FlyOne(star, {x, start.y, 0}, {to.x, to.y, 0}, num), "StarFly");
    x += 1;
    co_await engine::Seconds(0.2);
  }
}

engine::Routine StarChestButton::FlyOne(engine::GameObject* star, engine::Vector3 from, engine::Vector3 to, int num) {
  // The object can be destroyed during the waits, so it is held by a reference that is tested
  // after each of them.
  engine::Ref<engine::GameObject> obj = star;
  if (obj.IsPresent()) obj->transform()->SetPosition(from);
  co_await engine::Seconds(1);
  float t = 0;
  while (t < 1) {
    co_await engine::NextFrame();
    t = std::min(1.0f, t + engine::Time::deltaTime);
    // Without its object the flight still runs out its time, so the landing is counted as usual.
    if (!obj.IsPresent()) continue;
    const float k = engine::Evaluate(engine::Ease::InBack, t);
    obj->transform()->SetPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0});
    // The star shrinks from full size to 0.6, reached at t = 0.9, just before it lands.
    const float s = 1 - 0.4f * engine::Evaluate(engine::Ease::InExpo, std::min(1.0f, t / 0.9f));
    obj->transform()->localScale = {s, s, 1};
  }
  if (fxCollect.IsPresent())
    if (engine::GameObject* fx = engine::TemplateLibrary::Instantiate(fxCollect->gameObject())) {
      fx->SetActive(true);
      fx->transform()->SetPosition(to);
      StartCoroutine(DestroyAfter(fx, 1), "StarFx");
    }
  ++landed_;
  // The star is added before completion is checked, so OnCollectComplete sees the final count when
  // it tests for a full chest.
  OnCollectStar();
  if (landed_ == num) OnCollectComplete();
  if (obj.IsPresent()) engine::GameObject::Destroy(obj.get());
}

engine::Routine StarChestButton::DestroyAfter(engine::GameObject* object, float seconds) {
  engine::Ref<engine::GameObject> obj = object;
  co_await engine::Seconds(seconds);
  if (obj.IsPresent()) engine::GameObject::Destroy(obj.get());
}

void StarChestButton::OnCollectStar() { StarChestManager::Instance().LandOneStar(); }

void StarChestButton::OnCollectComplete() {
  StarChestManager& chest = StarChestManager::Instance();
  // Clears whatever is still waiting, so no star flies in again on the next arrival.
  chest.SetStarUp(0);
  const bool full = chest.Star() >= chest.starRequire;
  MenuScene* menu = MenuScene::Instance();
  // Runs after the Play button's intro, or at once without that button. With a full chest
  // levelContinue stays set, because closing the chest popup starts the level then.
  const auto afterIntro = [full] {
    StarChestManager& c = StarChestManager::Instance();
    if (!c.levelContinue || full) return;
    c.levelContinue = false;
    if (FirebaseRemoteManager::isEnableStartLevel())
      if (MenuScene* m = MenuScene::Instance()) m->OnStart();
  };
  if (menu && menu->btnStartAnim.IsPresent()) menu->btnStartAnim->AwakeAnim(afterIntro);
  else afterIntro();
  if (full && !engine::PlayerPrefs::HasKey(keyFirstStarChest)) {
    // The key is stored before the chest opens, so this automatic opening happens once.
    engine::PlayerPrefs::SetInt(keyFirstStarChest, 1);
    OnClick();
  }
}

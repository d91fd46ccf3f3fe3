/*
 * Runs a card from dealing to its turned face. Init stores the item and makes the card pickable;
 * OnTap then goes to the video or straight to OpenClick, and both end in Turn with the openSelect
 * animation. The face and the owner's OnClickCallback wait for the skeleton's events, so they
 * arrive through OnEvent and not from the tap. isSelect and isWatchVideo are set together by a
 * pick and block every later one, while isOpen also covers a card that AutoOpen turned.
 */
#include "retention/cards/GiftCard.h"

#include "engine/Log.h"
#include "engine/anim/Tween.h"
#include "engine/ui/UIRect.h"
#include "flow/manager/GameManager.h"
#include "flow/services/AdService.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : std::string();
}
std::string GameMode() {
  GameManager* gm = GameManager::instance();
  return gm ? ToString(gm->typeGame) : std::string();
}
std::string PlayerLevel() {
  const CurrentUser* user = CurrentUser::main();
  return user ? std::to_string(user->level()) : std::string();
}
}  // namespace

void GiftCard::Awake() {
  // A second Awake would add the listeners twice, and one tap or event would then be handled
  // twice.
  if (wired_) return;
  wired_ = true;
  if (engine::SkeletonAnimation* s = skeleton.get())
    eventListener_ =
        s->event.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEventData& e) { OnEvent(e); });
  if (button.IsPresent()) button->onClick.AddListener([this] { OnTap(); });
  if (imgCard.IsPresent() && !spriteBack.empty()) imgCard->sprite = spriteBack;
}

void GiftCard::OnDestroy() {
  if (engine::SkeletonAnimation* s = skeleton.get(); s && eventListener_) s->event.Remove(eventListener_);
  eventListener_ = 0;
}

void GiftCard::OnTap() {
  // Tested first, so a marked card reaches neither OnClick nor OpenClick by a tap. ShowFace hides
  // the mark, and later taps fall through to the isOpen check.
  if (VideoShown()) {
    OnWatchVideo();
    return;
  }
  // A card face up already (turned by the reveal too) hands nothing over again.
  if (isOpen || !isInit) return;
  // The owner hears the tap while isOpen and isSelect are still false; OpenClick sets them right
  // after.
  if (OnClick) OnClick(this);
  OpenClick();
}

void GiftCard::Init(Popup* popup, ItemID _itemID, int count, Handler onClickCallback, Handler onClick) {
  // Set only here: the shorter Init leaves OnClick as it was.
  OnClick = std::move(onClick);
  popupParrent = popup;
  Init(_itemID, count, std::move(onClickCallback));
}

void GiftCard::Init(ItemID _itemID, int count, Handler onClickCallback) {
  itemID = _itemID;
  itemCount = count;
  OnClickCallback = std::move(onClickCallback);
  if (imgIcon.IsPresent())
    if (GameManager* gm = GameManager::instance()) imgIcon->sprite = gm->GetSpriteItems(itemID);
  if (txtValue.IsPresent()) txtValue->text = "x" + std::to_string(count);
  isInit = true;
}

// isOpen is set before the skeleton is looked at, so a card that can't animate still counts as
// turned. All four names are required because endOpen is read at index 3; it is queued behind the
// turn and loops from there.
void GiftCard::Turn(State how) {
  isOpen = true;
  engine::SkeletonAnimation* s = skeleton.get();
  if (!s || anim.size() < 4) return;
  s->SetAnimation(1, anim[size_t(how)], false);
  s->AddAnimation(1, anim[size_t(State::endOpen)], true, 0);
}

// Leaves isSelect and isWatchVideo false, since nobody picked this card. Its animation's "open"
// event shows the face without calling OnClickCallback.
void GiftCard::AutoOpen() {
  if (isSelect || isWatchVideo) return;
  Turn(State::open);
}

void GiftCard::OnShowVideo() {
  if (isSelect || isWatchVideo) return;
  if (boneFollower.IsPresent()) boneFollower->SetActive(true);
  if (objIcon.IsPresent()) objIcon->SetActive(false);
  if (objVideo.IsPresent()) objVideo->SetActive(true);
}

void GiftCard::OpenClick() {
  if (!isInit || isSelect || isWatchVideo) return;
  // Set on a plain pick too, so that a video still running for this card can't turn it a second
  // time.
  isWatchVideo = true;
  isSelect = true;
  AudioAssistant::Shot("Tazlet_CardOpen");
  if (transform()->childCount() > 0) engine::Tween::Scale(transform()->GetChild(0), 1.3f, 0.5f);
  Turn(State::openSelect);
}

void GiftCard::OnWatchVideo() {
  if (!isInit || isSelect || isWatchVideo) return;
  FirebaseAnalyticsManager::instance().buttonPress(SceneName(), "DailyGiftPopup", "Btn_VideoAds", GameMode(),
                                                   PlayerLevel());
  // The video may end after the card is gone, so the callback holds a Ref and tests it. The
  // analytics event needs no card and is sent either way.
  engine::Ref<GiftCard> self = this;
  AdService::Get().ShowRewardBasedVideo([self](bool rewarded) {
    GiftCard* card = self.get();
    if (card && rewarded) {
      // Checked again because two taps can both request a video before either ends; the first
      // rewarded one turns the card and the second changes nothing.
      if (!card->isSelect && !card->isWatchVideo) {
        card->isWatchVideo = true;
        card->isSelect = true;
        AudioAssistant::Shot("Tazlet_CardOpen");
        if (card->transform()->childCount() > 0) engine::Tween::Scale(card->transform()->GetChild(0), 1.3f, 0.5f);
        card->Turn(State::openSelect);
      }
    } else if (card) {
      // Without a reward the flags stay false, so the card can be tapped again. The toast appears
      // at the card's anchored position, or at zero when it has no UIRect.
      GameManager* gm = GameManager::instance();
      auto* rect = card->GetComponent<engine::UIRect>();
      const engine::Vector2 at = rect ? rect->anchoredPosition : engine::Vector2{};
      if (gm) gm->OnShowToast("Message/Video_Reward_Not_Ready", {at.x, at.y, 0});
    }
    FirebaseAnalyticsManager::instance().videoAds("DailyGiftPopup", SceneName(), rewarded ? "finish" : "interrupt",
                                                  GameMode(), PlayerLevel());
  });
}

void GiftCard::ShowFace() {
  if (boneFollower.IsPresent()) boneFollower->SetActive(true);
  if (objIcon.IsPresent()) objIcon->SetActive(true);
  if (objVideo.IsPresent()) objVideo->SetActive(false);
  if (imgCard.IsPresent() && !spriteFace.empty()) imgCard->sprite = spriteFace;
}

// Both events show the face, but only "open-click" reports to the owner, which keeps revealed
// cards apart from the picked one. Other names are just logged.
void GiftCard::OnEvent(const engine::SkeletonEventData& e) {
  engine::Log::Info("event_{}", e.name);
  if (e.name == "open-click") {
    ShowFace();
    if (OnClickCallback) OnClickCallback(this);
  } else if (e.name == "open") {
    ShowFace();
  }
}

// Resets the look only: it plays on track 0, while turns use track 1, and the pick flags keep
// their values.
void GiftCard::SetIdle() {
  if (engine::SkeletonAnimation* s = skeleton.get(); s && !anim.empty()) s->SetAnimation(0, anim[0], true);
  if (imgCard.IsPresent() && !spriteBack.empty()) imgCard->sprite = spriteBack;
}

void GiftCard::PlaySound() { AudioAssistant::Shot("Tazlet_CardCreate"); }

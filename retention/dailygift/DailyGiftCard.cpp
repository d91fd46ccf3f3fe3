/*
 * Runs one gift card from face down to picked, either by a plain tap or after a rewarded video.
 * Init has to supply the item and handlers before a tap counts. Both ways meet in OpenClick, which
 * marks the card selected and turns it, and the pick is reported after the face shows.
 */
#include "retention/dailygift/DailyGiftCard.h"

#include "flow/manager/GameManager.h"
#include "flow/services/AdService.h"
#include "kit/audio/AudioAssistant.h"
#include "retention/rewards/FeatureReport.h"

void DailyGiftCard::Start() {
  if (button.IsPresent())
    button->onClick.AddListener([this] {
      // A card under the overlay is not to be had.
      if (!button->interactable) return;
      // A card offering a video leaves here, so the tap handler is not called for it.
      if (showsVideo()) {
        OnWatchVideo();
        return;
      }
      if (!isInit || isSelect) return;
      if (onTap_) onTap_(this);
      OpenClick();
    });
}

// The video object's visibility is itself the record that this card needs a video.
bool DailyGiftCard::showsVideo() const { return objVideo.IsPresent() && objVideo->activeSelf(); }

void DailyGiftCard::Init(ItemID item, int count, Handler onPicked, Handler onTap) {
  itemID = item;
  itemCount = count;
  onPicked_ = std::move(onPicked);
  onTap_ = std::move(onTap);
  // The face is filled face down; it shows when the card turns.
  if (face.IsPresent()) {
    face->OnShow(item, count);
    face->gameObject()->SetActive(isOpen);
  }
  isInit = true;
}

void DailyGiftCard::ShowFace() {
  isOpen = true;
  if (objBack.IsPresent()) objBack->SetActive(false);
  if (objVideo.IsPresent()) objVideo->SetActive(false);
  if (face.IsPresent()) face->gameObject()->SetActive(true);
}

// Reveals the card without selecting it, so no pick is reported.
void DailyGiftCard::AutoOpen() {
  if (isSelect || isOpen) return;
  ShowFace();
}

void DailyGiftCard::OnShowVideo() {
  if (isSelect || isOpen) return;
  if (objVideo.IsPresent()) objVideo->SetActive(true);
}

void DailyGiftCard::OpenClick() {
  if (!isInit || isSelect) return;
  // Set before the turn begins, so taps during the wait are ignored and the pick is reported once.
  isSelect = true;
  AudioAssistant::Shot("Tazlet_CardOpen");
  transform()->localScale = {1.15f, 1.15f, 1};
  StartCoroutine(Turn(), "CardTurn");
}

engine::Routine DailyGiftCard::Turn() {
  co_await engine::Seconds(kTurnSeconds);
  ShowFace();
  if (onPicked_) onPicked_(this);
}

void DailyGiftCard::OnWatchVideo() {
  if (isSelect || watching_ || !isInit) return;
  feature_report::Press("DailyGiftPopup", "Btn_VideoAds");
  // Blocks a second request until the video's callback has come back.
  watching_ = true;
  engine::Ref<DailyGiftCard> self = this;
  AdService::Get().ShowRewardBasedVideo([self](bool watched) {
    feature_report::Video("DailyGiftPopup", watched);
    // The card may be gone by the time the video ends; the result is reported first either way.
    DailyGiftCard* card = self.get();
    if (!card) return;
    card->watching_ = false;
    if (watched) {
      // Opens the card as a tap would. An unwatched video leaves it unselected with its video
      // mark, so the player can try again.
      card->OpenClick();
      return;
    }
    if (GameManager* gm = GameManager::instance())
      gm->OnShowToast("Message/Video_Reward_Not_Ready", card->transform()->localPosition);
  });
}

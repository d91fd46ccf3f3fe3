/*
 * Drives the gift code popup from the button press to the reward list. A claim passes the local
 * checks in turn, each failure ending in a toast, and only then goes to the manager's Redeem. Its
 * outcome comes back through a callback, which shows either a toast or the redeemed items.
 */
#include "online/giftcode/PopupReceiveGiftCode.h"

#include "economy/items/PopupVipDetail.h"
#include "engine/Log.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "online/giftcode/ReceiveGiftCodeManager.h"

using engine::Log;

void PopupReceiveGiftCode::Start() {
  Popup::Start();
  if (btnClaim.IsPresent()) btnClaim->onClick.AddListener([this] { OnClaim(); });
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([this] {
      AudioAssistant::Shot("UIButton");
      // Disabled before closing, so a second press cannot start another close.
      btnClose->interactable = false;
      Close();
    });
  if (GameManager* gm = GameManager::instance(); gm && txtNote.IsPresent())
    txtNote->text = gm->GetTextLocalization("Feature/GiftCode/Desc3");
  if (input.IsPresent()) input->ActivateInputField();
}

void PopupReceiveGiftCode::Toast(const std::string& key, const std::string& value) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  // The toast takes its height from the marker when the popup has one, otherwise 0.
  const float y = tfToast.IsPresent() ? tfToast->anchoredPosition.y : 0;
  gm->OnShowToast(key, {0, y, 0}, value);
}

void PopupReceiveGiftCode::OnClaim() {
  AudioAssistant::Shot("UIButton");
  const int unlock = DataLoader::LevelUnlock("GiftCode");
  CurrentUser* user = CurrentUser::main();
  // Reaching the unlock level is enough: with unlock 10, level 9 is refused and level 10 passes.
  // Without a player record this check is skipped.
  if (user && user->level() < unlock) {
    Toast("Message/Lock_Feature", std::to_string(unlock));
    return;
  }
  const std::string typed = input.IsPresent() ? input->text : "";
  // Text made only of blanks counts as empty and gets its own message, before the form check.
  if (typed.find_first_not_of(" \t\r\n") == std::string::npos) {
    Toast("Message/GiftCodeIsEmpty");
    return;
  }
  auto code = ReceiveGiftCodeManager::CheckTypedCode(typed);
  if (!code) {
    // Nothing that is not a code's form reaches the backend.
    Toast("Message/GiftCodeInvalid");
    return;
  }
  ReceiveGiftCodeManager& manager = ReceiveGiftCodeManager::Instance();
  // A code already redeemed on this device is answered here, without a request.
  if (manager.ExistLocalGiftCode(*code)) {
    Toast("Message/GiftCodeReceived");
    return;
  }
  if (manager.busy()) return;
  Log::Info("{}", code->front() == '0' ? "Gift code for one" : "Gift code for all");
  // The callback may run after the popup is gone, so it holds a Ref and tests it before touching
  // any member. The code is captured by value because the local one ends with this call.
  engine::Ref<PopupReceiveGiftCode> self(this);
  const std::string claimed = *code;
  manager.Redeem(claimed, [self, claimed](ReceiveGiftCodeManager::Outcome outcome, const GiftCodeData& record) {
    if (!self.IsPresent()) return;
    using O = ReceiveGiftCodeManager::Outcome;
    switch (outcome) {
      case O::Redeemed:
        self->OnStartClaim(record, claimed);
        break;
      case O::NotFound:
        self->Toast("Message/GiftCodeNotExist");
        break;
      case O::Expired:
        self->Toast("Message/GiftCodeExpired");
        break;
      case O::AlreadyReceived:
        self->Toast("Message/GiftCodeReceived");
        break;
      case O::Failed:
        self->Toast("Message/GiftCodeFailed");
        break;
    }
  });
}

void PopupReceiveGiftCode::OnStartClaim(const GiftCodeData& record, const std::string& code) {
  cacheGiftCodeData = record;
  Log::Info("Gift code {} claimed", code);
  // Cleared before the scene check, so the redeemed code leaves the field even when no reward list
  // can be opened.
  if (input.IsPresent()) input->SetText("");
  if (!parentScene.IsPresent()) return;
  // Copies, so that the lambda given to OpenPopup does not depend on the callback's record
  // reference staying alive.
  const ItemData items = record.items;
  const std::string note = record.note;
  // The items are already credited: the reward list only shows them.
  parentScene->OpenPopup<PopupVipDetail>(
      [items, note](PopupVipDetail* p) { p->OnShow(items, note); }, true);
}

/*
 * Shows one inbox item in a list row and passes the player's clicks back to it. OnShow binds the
 * item and fills the part of the row that belongs to its kind; for a friend's life it also asks
 * the backend for the sender's profile and completes the row when the answer comes. The tick lives
 * in the item, not in the row, and the row's images only mirror it, so the same row can be bound
 * to another item at any time.
 */
#include "online/inbox/ItemInboxUI.h"

#include "economy/items/PopupVipDetail.h"
#include "engine/Log.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/PlayfabManager.h"

namespace Morvi::Inbox {

void ItemInboxUI::Awake() {
  BaseLocalization::Awake();
  if (wired_) return;
  // A second Awake must not add the listeners again: two on the tick button would flip the tick
  // twice per click and leave it unchanged.
  wired_ = true;
  if (btnTick.IsPresent()) btnTick->onClick.AddListener([this] { OnTick(); });
  if (btnRewardDetail.IsPresent()) btnRewardDetail->onClick.AddListener([this] { OnRewardDetail(); });
}

void ItemInboxUI::OnShow(std::shared_ptr<ItemInbox> item, std::function<void()> onChangeState) {
  itemInbox = std::move(item);
  OnChangeState = std::move(onChangeState);
  if (!itemInbox) return;
  // The enum's value is the index into the row's arrays, so the order of the parts and texts has
  // to match ETypeItemInbox: a StarChest item, value 4, shows only the fifth part.
  const size_t kind = size_t(itemInbox->typeItem);
  for (size_t i = 0; i < arrItems.size(); ++i)
    if (arrItems[i].IsPresent()) arrItems[i]->SetActive(i == kind);
  if (kind < txtTitle.size() && txtTitle[kind].IsPresent()) txtTitle[kind]->text = itemInbox->Title;
  if (kind < txtDescription.size() && txtDescription[kind].IsPresent())
    txtDescription[kind]->text = itemInbox->Description;
  if (btnRewardDetail.IsPresent())
    btnRewardDetail->gameObject()->SetActive(itemInbox->typeItem == ETypeItemInbox::VipReward ||
                                             itemInbox->typeItem == ETypeItemInbox::TournamentReward);
  if (itemInbox->typeItem == ETypeItemInbox::Life) {
    if (txtValue.IsPresent() && !itemInbox->reward.ValueItems.empty())
      txtValue->text = std::to_string(itemInbox->reward.ValueItems[0]);
    // Puts the default picture back first, so a reused row does not show the previous sender while
    // the profile loads.
    LoadAvatar("");
    if (PlayfabManager* playfab = PlayfabManager::Instance()) {
      engine::Ref<ItemInboxUI> self = this;
      // Held weakly, so a pending request does not keep a removed item alive. The answer is used
      // only if both the row and the item still exist and still belong together.
      std::weak_ptr<ItemInbox> shown = itemInbox;
      playfab->OnLoadProfile(itemInbox->ID, [self, shown](const nlohmann::ordered_json& profile) {
        ItemInboxUI* row = self.get();
        auto item = shown.lock();
        // The row may show another item by now.
        if (!row || !item || row->itemInbox != item || !profile.is_object()) return;
        const size_t k = size_t(item->typeItem);
        if (k < row->txtTitle.size() && row->txtTitle[k].IsPresent())
          row->txtTitle[k]->text = profile.value("displayName", item->Title);
        row->LoadAvatar(profile.value("avatarUrl", std::string()));
      });
    }
  }
  RefreshTick();
  // Set from the item on each binding, so a reused row does not keep the waiting mark of its
  // former item.
  ShowWaitToRemove(itemInbox->isWaitToRemove);
}

void ItemInboxUI::RefreshTick() {
  if (imgTick.IsPresent() && itemInbox) imgTick->gameObject()->SetActive(itemInbox->isTick);
}

void ItemInboxUI::ShowWaitToRemove(bool on) {
  if (imgWaitToRemove.IsPresent()) imgWaitToRemove->SetActive(on);
}

void ItemInboxUI::LoadAvatar(const std::string& url) {
  if (imgAvatar.IsPresent()) imgAvatar->sprite = spriteDefault;
  if (url.empty()) return;
  // Pictures of the social network are not downloaded on this machine: the default one stays.
  engine::Log::Info("the sender's picture {} is not downloaded", url);
}

void ItemInboxUI::OnTick() {
  if (!itemInbox) return;
  AudioAssistant::Shot("UIButton");
  // The item changes first, then the image, and the owner is told last, so a handler that reads
  // the ticks sees the new value.
  itemInbox->isTick = !itemInbox->isTick;
  RefreshTick();
  if (OnChangeState) OnChangeState();
}

void ItemInboxUI::OnRewardDetail() {
  if (!itemInbox) return;
  // The press is reported before the kind and the scene are checked, so it is counted even when no
  // popup opens.
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupInbox", "Btn_RewardDetail", "", "");
  const bool vip = itemInbox->typeItem == ETypeItemInbox::VipReward;
  if (!vip && itemInbox->typeItem != ETypeItemInbox::TournamentReward) return;
  GameManager* gm = GameManager::instance();
  BaseScene* scene = gm ? gm->baseScene() : nullptr;
  if (!scene) return;
  const std::string note =
      gm->GetTextLocalization(vip ? "Message/Desc_Vip_Reward_Daily" : "Message/Desc_Tournament_Reward_Daily");
  const std::string from = vip ? "PopupInbox_VipReward" : "PopupInbox_TournamentReward";
  // Reward, note and origin are captured by value, so the popup's set-up and its close button need
  // neither this row nor its item.
  const ItemData reward = itemInbox->reward;
  scene->OpenPopup<PopupVipDetail>([reward, note, from](PopupVipDetail* p) {
    p->OnShow(reward, note);
    if (p->btnClose.IsPresent())
      p->btnClose->onClick.AddListener(
          [from] { FirebaseAnalyticsManager::instance().buttonPress(from, "PopupVipDetail", "Btn_Close", "", ""); });
  });
}

}  // namespace Morvi::Inbox

/*
 * Draws the menu button from LevelRewardManager and sends its tap to one of two popups. OnReset
 * and OnClick both ask LevelHasGiftDone, where -1 means nothing is claimable. Start loads the
 * manager before the first OnReset, and closing the reward popup runs OnReset again.
 */
#include "retention/chests/ButtonLevelReward.h"

#include <algorithm>

#include "engine/Log.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/menu/MenuScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "retention/chests/LevelRewardManager.h"
#include "retention/chests/PopupChestGuide.h"
#include "retention/chests/PopupLevelReward.h"

void ButtonLevelReward::Start() {
  if (const GameManager* gm = GameManager::instance(); gm && txtLevelChest.IsPresent())
    txtLevelChest->text = gm->GetTextLocalization("Feature/VromeChest");
  if (button.IsPresent()) button->onClick.AddListener([this] { OnClick(); });
  LevelRewardManager::instance().Load();
  OnReset();
}

void ButtonLevelReward::OnReset() {
  const LevelRewardManager& rewards = LevelRewardManager::instance();
  const CurrentUser* user = CurrentUser::main();
  const int level = user ? user->level() : 1;
  const int done = rewards.LevelHasGiftDone();
  int shown = done;
  if (done == -1) shown = rewards.LevelHasGift();
  if (skeleton.IsPresent()) skeleton->SetAnimation(0, done == -1 ? animIdle : animActive, true);
  if (objActive.IsPresent()) objActive->SetActive(done != -1);
  if (txtLevelReward.IsPresent()) txtLevelReward->text = shown == -1 ? "" : "Lv." + std::to_string(shown);
  // At level 6 with a chest at 10 the bar shows 5/10, or 0.5; at level 15 with that chest
  // unclaimed, 1.4 is clamped to 1. A `shown` of -1 or 0 gives an empty bar and never reaches the
  // division.
  if (imgProgress.IsPresent())
    imgProgress->fillAmount = shown <= 0 ? 0 : std::clamp(float(level - 1) / float(shown), 0.0f, 1.0f);
}

void ButtonLevelReward::OnClick() {
  MenuScene* menu = MenuScene::Instance();
  // Taps are ignored until the menu has finished its own setup.
  if (!menu || !menu->isInit) return;
  AudioAssistant::Shot("UIButton");
  if (LevelRewardManager::instance().LevelHasGiftDone() == -1) {
    engine::Log::Info("Không có level reward");
    menu->OpenPopup<PopupLevelRewardGuide>();
    return;
  }
  engine::Ref<ButtonLevelReward> self = this;
  menu->OpenPopup<PopupLevelReward>(
      [self](PopupLevelReward* p) {
        // Claiming can change which chest is next, so the button is redrawn on close, provided it
        // still exists.
        p->onClose.Add([self] {
          if (ButtonLevelReward* b = self.get()) b->OnReset();
        });
      },
      true);
}

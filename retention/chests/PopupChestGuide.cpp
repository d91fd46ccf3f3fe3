/*
 * Connects the buttons of the chest guides and starts the next level from Continue. The
 * level-reward guide runs the same start step, then writes the level of the next chest into its
 * text.
 */
#include "retention/chests/PopupChestGuide.h"

#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "retention/chests/LevelRewardManager.h"

void PopupChestGuide::Start() {
  Popup::Start();
  // The listeners hold a reference they can test, so a tap after the popup is gone does nothing.
  engine::Ref<PopupChestGuide> self = this;
  if (btnContinue.IsPresent())
    btnContinue->onClick.AddListener([self] {
      if (self.IsPresent()) self->Continue();
    });
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([self] {
      if (self.IsPresent()) self->Close();
    });
}

void PopupChestGuide::Continue() {
  AudioAssistant::Shot("UIButton");
  // The scene is taken before Close, so starting the level does not depend on the popup still
  // being there.
  BaseScene* scene = parentScene.get();
  Close();
  if (GameManager* gm = GameManager::instance()) gm->typeGame = ETypeGame::Tazlet_Vrome;
  if (scene) scene->OnStartLevel();
}

void PopupLevelRewardGuide::Start() {
  PopupChestGuide::Start();
  const GameManager* gm = GameManager::instance();
  if (gm && txtDesc.IsPresent())
    txtDesc->text =
        gm->GetText("Feature/VromeChest/Desc", {std::to_string(LevelRewardManager::instance().LevelHasGift())});
}

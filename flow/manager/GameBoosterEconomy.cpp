/*
 * Answers the booster side's requests by passing them to the game manager, the player record, the
 * loaded game data and the analytics. Spends are checked against the held count before the manager
 * is asked, and the buy popup's close callback is wrapped so that each way out of the call can
 * share it.
 */
#include "flow/manager/GameBoosterEconomy.h"

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/IBuyItemPopup.h"
#include "flow/popups/Popup.h"
#include "flow/scenes/BaseScene.h"
#include "kit/profile/CurrentUser.h"
#include "kit/values/EnumText.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

int GameBoosterEconomy::GetLevelUnlock(const std::string& feature) { return DataLoader::LevelUnlock(feature); }

bool GameBoosterEconomy::SaveItems(ItemID item, int changeValue, const std::string& action,
                                   const std::string& location) {
  CurrentUser* user = CurrentUser::main();
  if (!user) {
    engine::Log::Warn("SaveItems {} {}: no player record", ToString(item), changeValue);
    return false;
  }
  // Spending exactly what is held passes: 3 held and -3 asked leaves 0. With 2 held the sum is -1
  // and the spend stops here.
  if (changeValue < 0 && user->Item(item) + changeValue < 0) {
    engine::Log::Warn("SaveItems {} {}: only {} left, nothing taken", ToString(item), changeValue, user->Item(item));
    return false;
  }
  // Without the fly-in effect the grant is told at once whether it went through.
  bool saved = false;
  // The callback writes to a local by reference, so it must run before this call returns. With
  // flights on, the manager would keep it until the last landing.
  manager_.SaveItems(
      item, changeValue, action, location, [&saved](bool ok) { saved = ok; }, false);
  return saved;
}

std::string GameBoosterEconomy::CurrentScene() { return GameManager::SceneName(manager_.CurrentScene); }

void GameBoosterEconomy::PopupBuyItem(ItemID item, bool /*isShowUICoin*/, int addValue, std::function<void()> onClose) {
  // Shared because the popup and the fallback below hold copies of the same closure. The exchange
  // empties the function before calling it, so a second or nested close finds nothing to run.
  auto once = std::make_shared<std::function<void()>>(std::move(onClose));
  auto close = [once] {
    if (*once) std::exchange(*once, nullptr)();
  };
  BaseScene* scene = manager_.baseScene();
  const bool opened = scene && BaseScene::HasTemplate<IBuyItemPopup>() &&
                      scene->OpenPopup<IBuyItemPopup>([close, item, addValue](IBuyItemPopup* buy) {
                        if (auto* popup = dynamic_cast<Popup*>(buy)) popup->onClose.Add(close);
                        buy->OnShow(item, true, addValue);
                      });
  if (!opened) {
    engine::Log::Info("no buy popup for {} x{}", ToString(item), addValue);
    close();
  }
}

void GameBoosterEconomy::ButtonPress(const std::string& buttonId) {
  const std::string scene = CurrentScene();
  const CurrentUser* user = CurrentUser::main();
  FirebaseAnalyticsManager::instance().buttonPress(scene, scene, buttonId, ToString(manager_.typeGame),
                                                   user ? std::to_string(user->level()) : "");
}

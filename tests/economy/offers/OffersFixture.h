#pragma once
// The game booted into its menu as a player sees it, over the local test store, with helpers for
// the offers' tests: the player's level, coins, popups opened through the menu scene, the store's
// next outcome and the texts of the language table.
#include <gtest/gtest.h>

#include <string>

#include "economy/ads/AdsManager.h"
#include "economy/store/InAppManager.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalBilling.h"
#include "flow/FlowFixture.h"
#include "flow/scenes/menu/MenuScene.h"

namespace offers_test {

class OffersFixture : public flow_test::FlowFixture {
 protected:
  using Outcome = engine::services::LocalBilling::Outcome;
  void SetUp() override {
    FlowFixture::SetUp();
    store = UseLocal<engine::services::Billing, engine::services::LocalBilling>();
    UseLocal<engine::services::Attribution, engine::services::LocalAttribution>();
    BootMenu();
  }
  void TearDown() override {
    AdsManager::applicationHasFocus = true;
    FlowFixture::TearDown();
  }
  engine::services::LocalBilling* store = nullptr;
  void BootMenu() {
    Boot("MenuScene");
    WaitForMenu();
  }
  void WaitForMenu() {
    for (int i = 0; i < 600 && !(scene() && scene()->isInit); ++i) Step();
    ASSERT_TRUE(scene() && scene()->isInit);
  }
  // Every level below `level` won: the player stands at `level`.
  void SetLevel(int level) {
    for (int i = 1; i < level; ++i) user()->UpdateLevelStatistic(i, [](User::LevelStatistic& s) { s.bestScore = 100; });
    user()->Save();
  }
  void SetCoins(int coins) {
    user()->SetItem(ItemID::coin, coins);
    user()->Save();
  }
  int Coins() { return user()->Item(ItemID::coin); }
  bool IsOpen(const std::string& name) {
    for (const auto& n : scene()->currentName())
      if (n == name) return true;
    return false;
  }
  template <class T>
  T* Top() {
    const auto popups = scene()->currentPopups();
    return popups.empty() ? nullptr : dynamic_cast<T*>(popups.back());
  }
  std::string Text(const std::string& key, const std::string& value = "") {
    return gm()->GetTextLocalization(key, value);
  }
  // An object of the scene by name, active or not.
  static engine::GameObject* FindAny(const std::string& name) {
    for (engine::GameObject* go : engine::World::Get().objects())
      if (go && !go->isTemplate() && !go->IsDestroyed() && go->name == name) return go;
    return nullptr;
  }
  bool Pressed(const std::string& button) {
    for (const auto& r : Events("buttonPress"))
      if (Param(r, "btnID") == button) return true;
    return false;
  }
};

}  // namespace offers_test

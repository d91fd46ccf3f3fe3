/*
 * Holds the star count, the stars still waiting to fly in, and the lock state that follows from
 * them. Writes to the count go through SetStar, which also sets `state`, and Pay and OpenStarChest
 * decide by that state. Instance runs Init by itself once the game data and the profile are ready.
 */
#include "retention/chests/StarChestManager.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "flow/data/DataLoader.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/menu/MenuScene.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "retention/chests/PopupChestGuide.h"
#include "retention/chests/PopupStarChest.h"
#include "retention/rewards/RewardClaim.h"

namespace {
std::unique_ptr<StarChestManager> instance;

int PlayerLevel() {
  const CurrentUser* user = CurrentUser::main();
  // Without a user the level is 1, which CanUpStar refuses.
  return user ? user->level() : 1;
}
}  // namespace

StarChestManager::StarChestManager() {
  if (const auto text = engine::Resources::LoadText(kTablePath)) {
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // A missing, non-integer or non-positive value leaves the default in place, so the requirement
    // is always above 0 after construction.
    if (j.is_object() && j.contains("starRequire") && j["starRequire"].is_number_integer() &&
        j["starRequire"].get<int>() > 0)
      starRequire = j["starRequire"].get<int>();
    else engine::Log::Error("{} holds no starRequire above 0: {} stars fill the chest", kTablePath, starRequire);
  }
}

StarChestManager& StarChestManager::Instance() {
  // The constructor is private, so std::make_unique could not call it.
  if (!instance) instance.reset(new StarChestManager());
  // Init must wait for both: before the data is loaded the chest counts as locked, and SetStar
  // would store 0 over the player's stars. Each call tries again until they are ready.
  if (!instance->initialised_ && DataLoader::isLoaded && ProfileManager::IsOpen()) instance->Init();
  return *instance;
}

void StarChestManager::Drop() { instance.reset(); }

void StarChestManager::Init() {
  initialised_ = true;
  SetStar(star_.Data());
}

bool StarChestManager::IsUnlocked() const {
  // The comparison is strict: an unlock level of 5 opens the chest at player level 6. The loaded
  // check comes first, so the table is not asked too early.
  return DataLoader::isLoaded && DataLoader::LevelUnlock("StarChest") < PlayerLevel();
}

bool StarChestManager::CanUpStar() { return PlayerLevel() > 2; }

void StarChestManager::SetStar(int value) {
  if (IsUnlocked() && CanUpStar()) {
    // A negative value is stored as 0, and `state` is worked out from the stored count: with 10
    // required, 9 is Doing and 10 is Achieve.
    star_.setValue(value > 0 ? value : 0);
    state = star_.Data() < starRequire ? State::Doing : State::Achieve;
  } else {
    star_.setValue(0);
    state = State::Lock;
  }
}

void StarChestManager::SetStarUp(int value) { starUp_.setValue(CanUpStar() ? value : 0); }

void StarChestManager::OnLevelWon(int stars, bool fly) {
  if (fly) SetStarUp(stars);
  else SetStar(Star() + stars);
}

void StarChestManager::LandOneStar() {
  // The group spans both writes, so the star joins one count and leaves the other together.
  engine::PlayerPrefs::CommitGroup group;
  SetStar(Star() + 1);
  if (StarUp() > 0) SetStarUp(StarUp() - 1);
}

bool StarChestManager::Pay(const ItemData& dealt) {
  if (state != State::Achieve) return false;
  RewardClaim claim;
  claim.items = dealt;
  claim.location = "StarChest";
  claim.action = "PopupStarChest";
  claim.livesTo = RewardClaim::LivesTo::Chest;
  // Only the required stars go: 13 of 10 leaves 3 and Doing, while 23 leaves 13 and the chest is
  // still full.
  return claim.Credit([this] { SetStar(Star() - starRequire); });
}

void StarChestManager::OpenStarChest(BaseScene* scene) {
  if (!scene) return;
  if (state != State::Achieve) {
    scene->OpenPopup<PopupStarChestGuide>();
    return;
  }
  scene->OpenPopup<PopupStarChest>(
      [](PopupStarChest* p) {
        p->onClose.Add([] {
          StarChestManager& chest = Instance();
          if (!chest.levelContinue) return;
          // Cleared before the menu starts the level, so one Continue starts one level.
          chest.levelContinue = false;
          if (MenuScene* menu = MenuScene::Instance()) menu->OnStart();
        });
      },
      true);
}

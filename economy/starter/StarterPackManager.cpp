#include "economy/starter/StarterPackManager.h"

#include "engine/services/RemoteConfig.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/services/FirebaseAnalyticsManager.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"

namespace {
bool UnlockAll() { return GameManager::HasInstance() && GameManager::instance()->isUnlockAll; }
StarterPackProfile* Profile(int id) {
  if (!ProfileManager::userProfile || id < 0 || id > 2) return nullptr;
  return &ProfileManager::userProfile->Starters[size_t(id)];
}
}  // namespace

StarterPackManager& StarterPackManager::Instance() {
  if (!instance_) instance_ = std::make_unique<StarterPackManager>();
  return *instance_;
}

void StarterPackManager::Reset() { instance_.reset(); }

bool StarterPackManager::isReadyToShow(int id) {
  const StarterPackProfile* p = Profile(id);
  return p && !p->isPurchased.Data() && p->isShow.Data() && !p->isEndScheduleShow.Data() && !UnlockAll();
}

bool StarterPackManager::AnyReadyToShow() {
  for (int id = 0; id < 3; ++id)
    if (isReadyToShow(id)) return true;
  return false;
}

void StarterPackManager::OnInit() {
  if (isInit || UnlockAll()) return;
  std::int64_t order = 0;
  try {
    order = engine::services::RemoteConfig::Get().GetLong("show_starter_pack", 0);
  } catch (const std::exception&) {
    order = 0;
  }
  packs = order == 1 ? packs1 : order == 2 ? packs2 : packs0;
  const CurrentUser* user = CurrentUser::main();
  const int level = user ? user->level() : 1;
  if (level < DataLoader::LevelUnlock("StarterPack")) return;
  isInit = true;
  for (auto& slot : starter_packs) slot.reset();
  OnActive();
}

void StarterPackManager::OnActive() {
  if (!isInit) return;
  for (int p : packs) {
    StarterPackProfile* prof = Profile(p);
    if (!prof) return;
    const bool create = (prof->isShow.Data() && !prof->isPurchased.Data()) || !prof->isStartScheduleShow.Data();
    if (!create) continue;
    if (prof->isShow.Data() && !prof->isPurchased.Data() && starter_packs[size_t(p)]) return;
    starter_packs[size_t(p)] = std::make_unique<StarterPack1Schedule>(p, this);
    starter_packs[size_t(p)]->Create(StarterPack1Schedule::Now());
    return;
  }
}

StarterPack1Schedule* StarterPackManager::GetStarterPack() {
  for (int p : packs)
    if (isReadyToShow(p) && starter_packs[size_t(p)]) return starter_packs[size_t(p)].get();
  return nullptr;
}

void StarterPackManager::Update() {
  if (StarterPack1Schedule* s = GetStarterPack()) s->OnUpdate(StarterPack1Schedule::Now());
}

void StarterPackManager::CreditItems(const StarterPackData& data, const std::string& location) {
  FirebaseAnalyticsManager::instance().LogEvent("StarterPack_OnPurchaseSuccessed");
  GameManager* gm = GameManager::instance();
  for (size_t i = 0; i < data.IDItems.size() && i < data.ValueItems.size(); ++i) {
    if (data.ValueItems[i] <= 0) continue;
    const ItemID item = ItemID(data.IDItems[i]);
    if (gm) {
      gm->SaveItems(item, data.ValueItems[i], "OnPurchaseSuccessed", location + "PopupStarterPack", {}, false);
    } else if (CurrentUser* user = CurrentUser::main()) {
      user->SetItem(item, user->Item(item) + data.ValueItems[i]);
      user->Save();
    }
  }
}

bool StarterPackManager::CreditPurchase(int id, const std::string& location) {
  StarterPackProfile* prof = Profile(id);
  if (!prof) return false;
  CreditItems(DataLoader::StarterPacks[size_t(id)], location);
  prof->isPurchased.setValue(true);
  if (id == 0 || id == 1) OnActive();
  if (GameManager* gm = GameManager::instance()) gm->OnPurchaseStarterPack.Invoke(id);
  return true;
}

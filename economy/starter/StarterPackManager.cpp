/*
 * Runs the starter-pack offers one after another. OnInit() chooses the order of the packs and
 * OnActive() walks it to start or resume one countdown; it is called again when pack 0 or 1 runs
 * out or is bought. The stored profile flags decide which pack is eligible, while starter_packs
 * holds the countdowns of this run only, so an offer resumed after a restart needs a new one.
 */
#include "economy/starter/StarterPackManager.h"

#include "economy/offers/OfferStore.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "online/services/remote/RemoteKey.h"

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
  const std::int64_t order = FirebaseRemoteManager::Get(RemoteKey::ShowStarterPack);
  // A remote value other than 1 or 2 falls back to packs0.
  packs = order == 1 ? packs1 : order == 2 ? packs2 : packs0;
  const CurrentUser* user = CurrentUser::main();
  const int level = user ? user->level() : 1;
  // isInit stays false below the unlock level, so a later call tries again.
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
    // A pack qualifies when it is shown and not bought, or has not started yet. With pack 0 run
    // out and pack 1 new, pack 0 is skipped and pack 1 starts.
    const bool create = (prof->isShow.Data() && !prof->isPurchased.Data()) || !prof->isStartScheduleShow.Data();
    if (!create) continue;
    // This pack's countdown is already running; leaving here keeps a second offer from starting
    // beside it.
    if (prof->isShow.Data() && !prof->isPurchased.Data() && starter_packs[size_t(p)]) return;
    starter_packs[size_t(p)] = std::make_unique<StarterPack1Schedule>(p, this);
    starter_packs[size_t(p)]->Create(StarterPack1Schedule::Now());
    return;
  }
}

StarterPack1Schedule* StarterPackManager::GetStarterPack() {
  // The stored flags alone aren't enough: after a restart they can mark a pack as ready before
  // this run has a countdown for it.
  for (int p : packs)
    if (isReadyToShow(p) && starter_packs[size_t(p)]) return starter_packs[size_t(p)].get();
  return nullptr;
}

void StarterPackManager::Update() {
  if (StarterPack1Schedule* s = GetStarterPack()) s->OnUpdate(StarterPack1Schedule::Now());
}

PurchaseCredit StarterPackManager::CreditOf(int id, const std::string& location, const std::string& grant) {
  if (id < 0 || id > 2) return {};
  return OfferStore::Credit(DataLoader::StarterPacks[size_t(id)], "OnPurchaseSuccessed", location + "PopupStarterPack",
                            false, grant, id);
}

bool StarterPackManager::CanBuy(int id) {
  const StarterPackProfile* p = Profile(id);
  return p && !p->isPurchased.Data();
}

bool StarterPackManager::MarkPurchased(int id) {
  StarterPackProfile* prof = Profile(id);
  if (!prof) return false;
  // Stored first, because OnActive() would otherwise still find this pack on offer and stop there.
  prof->isPurchased.setValue(true);
  if (id == 0 || id == 1) OnActive();
  if (GameManager* gm = GameManager::instance()) gm->OnPurchaseStarterPack.Invoke(id);
  return true;
}

namespace {
// One stored flag a pack, made on first use and kept for the process.
BoolProfileData& CardFlag(int id) {
  static std::array<std::unique_ptr<BoolProfileData>, 3> flags;
  auto& f = flags[size_t(id)];
  if (!f) f = std::make_unique<BoolProfileData>("sale.pack.bought" + std::to_string(id), false);
  return *f;
}
}  // namespace

// The range test comes first, since CardFlag() indexes its array unchecked.
bool StarterPackManager::CardBought(int id) { return id >= 0 && id <= 2 && CardFlag(id).Data(); }

void StarterPackManager::SetCardBought(int id) {
  if (id >= 0 && id <= 2) CardFlag(id).setValue(true);
}

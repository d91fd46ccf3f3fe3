/*
 * Opens and closes the shared profile state: one cipher, eight feature records and a list of every
 * typed value alive. Values add and remove themselves through Register and Unregister, whether or
 * not the store is open. init makes the cipher, marks the store open, binds the values that were
 * waiting and only then builds the records; Close undoes this in reverse. Everything is static and
 * no lock is taken.
 */
#include "kit/profile/ProfileManager.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/profile/DataEncryption.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/InboxProfile.h"
#include "kit/profile/MapProfile.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/profile/ProfileData.h"
#include "kit/profile/ShopProfile.h"
#include "kit/profile/SpinProfile.h"
#include "kit/profile/UserProfile.h"

std::unique_ptr<DataEncryption> ProfileManager::dataEncryption;
bool ProfileManager::isInit = false;
std::unique_ptr<UserProfile> ProfileManager::userProfile;
std::unique_ptr<HotStreakProfile> ProfileManager::hotStreakProfile;
std::unique_ptr<ShopProfile> ProfileManager::shopProfile;
std::unique_ptr<PiggyBankProfile> ProfileManager::piggyBankProfile;
std::unique_ptr<MapProfile> ProfileManager::mapProfile;
std::unique_ptr<SpinProfile> ProfileManager::spinProfile;
std::unique_ptr<CollectPuzzleProfile> ProfileManager::puzzleProfile;
std::unique_ptr<InboxProfile> ProfileManager::inboxProfile;

namespace {
// Every typed value alive. Never destroyed: records held in static fields leave it at exit.
std::vector<ProfileValueBase*>& Values() {
  // Built on first use, so a typed value constructed during static initialisation in another
  // source file finds the list ready whatever the order.
  static auto* values = new std::vector<ProfileValueBase*>();
  return *values;
}
}  // namespace

void ProfileManager::Register(ProfileValueBase* value) { Values().push_back(value); }

void ProfileManager::Unregister(ProfileValueBase* value) {
  auto& v = Values();
  // Drops every entry equal to the pointer and keeps the order of the rest; a pointer that isn't
  // listed changes nothing.
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

void ProfileManager::init(const std::string& password, const std::string& saltKey, std::int32_t xorKey) {
  if (isInit) return;
  if (!dataEncryption) {
    try {
      dataEncryption = std::make_unique<::DataEncryption>(password, saltKey, xorKey, ::DataEncryption::MODE_2_BALANCE);
    } catch (const std::exception& e) {
      engine::Log::Error("the profile store cannot open: {}", e.what());
      return;
    }
  }
  // Set before the binding and the records below, so that IsOpen() is already true for the code
  // they run.
  isInit = true;
  // Values made while the store was closed take their place first.
  const std::vector<ProfileValueBase*> waiting = Values();
  // The loop walks a copy, since a Register or Unregister call made during Bind would change the
  // live list under the iteration.
  for (ProfileValueBase* value : waiting)
    if (!value->bound_ && std::find(Values().begin(), Values().end(), value) != Values().end()) value->Bind();
  // Records come after the cipher and the open flag because building them can already read the
  // store: SpinProfile's constructor reads its cool-down.
  userProfile = std::make_unique<UserProfile>();
  hotStreakProfile = std::make_unique<HotStreakProfile>();
  shopProfile = std::make_unique<ShopProfile>();
  piggyBankProfile = std::make_unique<PiggyBankProfile>();
  mapProfile = std::make_unique<MapProfile>();
  spinProfile = std::make_unique<SpinProfile>();
  puzzleProfile = std::make_unique<CollectPuzzleProfile>();
  inboxProfile = std::make_unique<InboxProfile>();
  engine::Log::Info("----------------Init Profile------------------");
}

void ProfileManager::deleteAll() {
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
}

void ProfileManager::saveAll() { engine::PlayerPrefs::Save(); }

void ProfileManager::Close() {
  // The reverse of the order in init, with the cipher still present while the records are
  // destroyed.
  inboxProfile.reset();
  puzzleProfile.reset();
  spinProfile.reset();
  mapProfile.reset();
  piggyBankProfile.reset();
  shopProfile.reset();
  hotStreakProfile.reset();
  userProfile.reset();
  // The records are gone by now, so this reaches the values that outlive them. They are unbound
  // before the cipher is freed and can be bound again by the next init.
  for (ProfileValueBase* value : Values()) value->Unbind();
  dataEncryption.reset();
  isInit = false;
}

#pragma once
// The ciphered profile store: opened once at start-up with the three cipher settings
// (ProfileCipherSettings), it makes the shared cipher and the feature records, which the rest of
// the game reaches through the fields below. Typed values (kit/ProfileData.h) read and write it.
#include <cstdint>
#include <memory>
#include <string>

class DataEncryption;
class ProfileValueBase;
class UserProfile;
class HotStreakProfile;
class ShopProfile;
class PiggyBankProfile;
class MapProfile;
class SpinProfile;
class CollectPuzzleProfile;
class InboxProfile;

class ProfileManager {
 public:
  static std::unique_ptr<::DataEncryption> dataEncryption;
  static ::DataEncryption* DataEncryption() { return dataEncryption.get(); }
  static bool isInit;

  static std::unique_ptr<UserProfile> userProfile;
  static std::unique_ptr<HotStreakProfile> hotStreakProfile;
  static std::unique_ptr<ShopProfile> shopProfile;
  static std::unique_ptr<PiggyBankProfile> piggyBankProfile;
  static std::unique_ptr<MapProfile> mapProfile;
  static std::unique_ptr<SpinProfile> spinProfile;
  static std::unique_ptr<CollectPuzzleProfile> puzzleProfile;
  static std::unique_ptr<InboxProfile> inboxProfile;

  // Opens the store once: the cipher, then the records in the order above. A second call does
  // nothing. When the cipher cannot be set up (a salt under 8 bytes) the store stays closed, with
  // one log line, and a later call may try again.
  static void init(const std::string& password, const std::string& saltKey, std::int32_t xorKey);
  static bool IsOpen() { return isInit && dataEncryption != nullptr; }
  // Deletes every key of the preference store, ciphered or not, and commits; records already in
  // memory keep their values.
  static void deleteAll();
  // Commits the preference store.
  static void saveAll();
  // Closes the store: the records and the cipher go, every typed value still alive waits for the
  // next init (tests use it for a restart).
  static void Close();

 private:
  friend class ProfileValueBase;
  static void Register(ProfileValueBase* value);
  static void Unregister(ProfileValueBase* value);
};

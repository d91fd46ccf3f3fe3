/*
 * Checks the profile store from outside: tests set values through profile objects, restart or
 * reopen the store, then compare what the objects read with the text kept in PlayerPrefs. A value
 * object may be made before the store opens or outlive a close, and it joins the store at the next
 * open. Writes reach the file on a world step, a Save or saveAll, so a test must do one of these
 * before Restart, which drops uncommitted data. The last test leaves the store alone and checks
 * where the cipher settings come from.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "kit/profile/DataEncryption.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/MapProfile.h"
#include "kit/profile/ProfileCipherSettings.h"
#include "kit/profile/ProfileData.h"
#include "kit/profile/UserProfile.h"
#include "tests/kit/profile/ProfileFixture.h"

using engine::PlayerPrefs;
using profile_test::ProfileFixture;

namespace {

// The stored text of a tag, deciphered; nothing when the key is absent.
std::optional<std::string> Stored(const std::string& tag) {
  // The store must have been opened first, as the cipher is used without a null check. Finding a
  // key by enciphering its tag again works because the same text always enciphers to the same
  // result under one set of settings.
  const auto* cipher = ProfileManager::DataEncryption();
  const std::string key = cipher->encrypt(tag);
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  return cipher->decrypt(PlayerPrefs::GetString(key));
}

class ProfileStoreTest : public ProfileFixture {};

TEST_F(ProfileStoreTest, FirstOpenWritesEveryDefaultUnderCipheredKeys) {
  Open();
  ASSERT_TRUE(ProfileManager::IsOpen());
  ASSERT_TRUE(ProfileManager::userProfile && ProfileManager::hotStreakProfile && ProfileManager::shopProfile &&
              ProfileManager::piggyBankProfile && ProfileManager::mapProfile && ProfileManager::spinProfile &&
              ProfileManager::puzzleProfile);
  // Pairs of plain tag and expected stored text. Booleans are kept as "True" and "False" and
  // numbers as decimal text, so a change of either format fails here.
  const std::pair<const char*, const char*> userDefaults[] = {
      {"UserProfile.StarDataProfile", "0"},
      {"UserProfile.IDFacebookProfile", "IDFacebook"},
      {"UserProfile.UrlAvatarFacebookProfile", "url"},
      {"UserProfile.NameFacebookProfile", "You"},
      {"UserProfile.CountryCodeProfile", "-1"},
      {"UserProfile.isVipProfile", "False"},
      {"UserProfile.isRate", "False"},
      {"UserProfile.saveRewardVipProfile", ""},
      {"UserProfile.BuyIAP", "False"},
      {"UserProfile.UserInvite", ""},
      {"UserProfile.VideoAdsCounterProfile", "0"},
      {"UserProfile.totalIAPPurchasedProfile", "0"},
      {"UserProfile.totalWatchedVideoAdsProfile", "0"},
      {"UserProfile.turndown", "False"},
      {"UserProfile5.Starterpack.Purchased.2", "False"},
      {"profile.mapprofile.map", "0"},
      {"profile.mapprofile.isnextmap", "False"},
      {"spinprofile.free", "True"},
      {"collect.puzzle.newpuzzleunlockid", "-1"},
      {"com.tazlet.vrome.shop.firstBuyGoldPack0", "True"},
  };
  for (const auto& [tag, text] : userDefaults) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(Stored(tag), std::optional<std::string>(text));
    EXPECT_FALSE(PlayerPrefs::HasKey(tag));  // never under the plain tag
  }
  // The stored texts are ciphered, with the check after ";".
  const std::string raw =
      PlayerPrefs::GetString(ProfileManager::DataEncryption()->encrypt("UserProfile.NameFacebookProfile"));
  // The check is a hash of the plain text, not of the ciphered part. Were there no ";", find would
  // give npos, npos + 1 wraps to 0, and the whole text would be compared and fail.
  EXPECT_EQ(raw.substr(raw.find(';') + 1), DataEncryption::hash("You", 2));
  EXPECT_EQ(raw.find("You"), std::string::npos);
}

TEST_F(ProfileStoreTest, ValuesSurviveARestart) {
  Open();
  // This reference is for use before the restart; afterwards the checks go through
  // ProfileManager::userProfile again, since closing ends the life of the old profiles.
  auto& user = *ProfileManager::userProfile;
  user.SetNameFacebook("Ana \xc3\xa9");
  user.SetCountryCode(84);
  user.SetIsVip(true);
  LongProfileData stamp("test.stamp", 0);
  // About 6.4e17, far beyond 32 bits, so narrowing to int anywhere on the way to the file and back
  // would show.
  stamp.setValue(638400000000000000);
  engine::World::Get().Step(1.f / 60);  // the frame's end commits the writes

  Restart();  // nothing committed by hand
  EXPECT_EQ(ProfileManager::userProfile->NameFacebook(), "Ana \xc3\xa9");
  EXPECT_EQ(ProfileManager::userProfile->CountryCode(), 84);
  EXPECT_TRUE(ProfileManager::userProfile->IsVip());
  EXPECT_EQ(stamp.Data(), 638400000000000000);  // a live value joins the reopened store
  // A second object on a tag that already has a live one reads the stored number, not its own
  // default of 0.
  LongProfileData again("test.stamp", 0);
  EXPECT_EQ(again.Data(), 638400000000000000);
}

TEST_F(ProfileStoreTest, ValuesSurviveTheEndOfAChildProcess) {
  // Let go of the store before forking, so that parent and child each open their own; an SQLite
  // connection must not be carried across a fork.
  ProfileManager::Close();
  PlayerPrefs::ForgetUnsaved();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Open();
    ProfileManager::userProfile->SetVideoAdCounter(7);
    ProfileManager::saveAll();
    // Leaves without running destructors, exit handlers or the rest of the test in the child, so
    // the value can have reached the file by saveAll alone.
    _exit(0);
  }
  int status = 0;
  // Waiting comes before the parent's Open, which must read the file after the child has finished
  // with it.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Open();
  EXPECT_EQ(ProfileManager::userProfile->VideoAdCounter(), 7);
}

TEST_F(ProfileStoreTest, SecondInitDoesNothingAndUnchangedValuesAreNotWritten) {
  Open();
  UserProfile* first = ProfileManager::userProfile.get();
  ProfileManager::init("other-password", "other-salt-99", 1);
  // The same address shows that the second init kept the existing profiles; other settings would
  // otherwise make the stored keys unreadable.
  EXPECT_EQ(ProfileManager::userProfile.get(), first);

  // Put a marker under the key: setting the current value must leave it there.
  const std::string key = ProfileManager::DataEncryption()->encrypt("UserProfile.isVipProfile");
  // The marker is no ciphered text, so any write through the profile would replace it. False is
  // the current value and leaves it; true differs and overwrites it.
  PlayerPrefs::SetString(key, "marker");
  first->SetIsVip(false);
  EXPECT_EQ(PlayerPrefs::GetString(key), "marker");
  first->SetIsVip(true);
  EXPECT_EQ(Stored("UserProfile.isVipProfile"), std::optional<std::string>("True"));
}

TEST_F(ProfileStoreTest, ShortSaltKeepsTheStoreClosedUntilAGoodOpen) {
  CaptureLog();
  // Made while the store is closed, this value has to live through the failed init and still be
  // stored by the good one.
  IntProfileData early("test.early", 5);
  ProfileManager::init("secret-pass", "short", 1);
  EXPECT_FALSE(ProfileManager::IsOpen());
  EXPECT_FALSE(ProfileManager::userProfile);
  // Asserted, not just expected, because the next lines index the first entry. That entry may name
  // neither the password nor the salt.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].find("secret-pass"), std::string::npos);
  EXPECT_EQ(logged[0].find("short"), std::string::npos);
  EXPECT_EQ(early.Data(), 5);

  Open();
  EXPECT_TRUE(ProfileManager::IsOpen());
  EXPECT_EQ(Stored("test.early"), std::optional<std::string>("5"));
}

TEST_F(ProfileStoreTest, ValuesMadeBeforeTheStoreOpensAreStoredOnceItOpens) {
  // One value is already stored from an earlier run.
  Open();
  { IntProfileData("test.kept", 0).setValue(41); }
  // Commits 41 to the file; without it, the ForgetUnsaved inside Restart would throw the number
  // away.
  PlayerPrefs::Save();
  Restart();
  ProfileManager::Close();

  // Three values wait for the open: one changed beforehand, one still at its default, and one
  // whose tag already has a stored number.
  IntProfileData written("test.written", 1);
  written.setValue(2);
  IntProfileData untouched("test.untouched", 3);
  IntProfileData kept("test.kept", 0);
  EXPECT_EQ(kept.Data(), 0);  // not open yet: the default
  Open();
  EXPECT_EQ(Stored("test.written"), std::optional<std::string>("2"));
  EXPECT_EQ(Stored("test.untouched"), std::optional<std::string>("3"));
  // For a value not set before the open, the stored 41 wins over the default 0. The set value goes
  // the other way, and its 2 is written out.
  EXPECT_EQ(kept.Data(), 41);
  EXPECT_EQ(written.Data(), 2);
}

TEST_F(ProfileStoreTest, DamagedStoredTextsReadAsTheirDefaultWithOneLogLine) {
  Open();
  const auto* cipher = ProfileManager::DataEncryption();
  const std::string good = cipher->encrypt("77");
  std::string changedCheck = good;
  // Picks a character sure to differ from the last one: "0" becomes "1", anything else becomes
  // "0". The ciphered part stays whole, so the check alone is at fault.
  changedCheck.back() = changedCheck.back() == '0' ? '1' : '0';
  // Each text breaks a different stage: the check, the split at ";", the deciphering, or the
  // parse. The last is well-formed but exceeds the 32-bit maximum of 2147483647.
  const std::string cases[] = {
      changedCheck,
      good.substr(0, good.size() / 2),  // truncated
      good.substr(0, good.find(';')),   // no check
      "@@@@;" + DataEncryption::hash("77", 2),
      cipher->encrypt("seventy-seven"),  // deciphers, does not parse
      cipher->encrypt("99999999999"),    // out of range
  };
  for (const std::string& stored : cases) {
    SCOPED_TRACE(stored);
    PlayerPrefs::SetString(cipher->encrypt("test.damaged"), stored);
    // Emptied on each round so that the count of one belongs to this case alone.
    logged.clear();
    CaptureLog();
    // A default of -3 can be confused neither with the 77 behind the damaged texts nor with a zero
    // from a failed parse.
    IntProfileData value("test.damaged", -3);
    EXPECT_EQ(value.Data(), -3);
    EXPECT_EQ(logged.size(), 1u);
    // The damaged text stays until a different value is written.
    EXPECT_EQ(PlayerPrefs::GetString(cipher->encrypt("test.damaged")), stored);
  }
  // A text value whose check fails reads as its default too.
  PlayerPrefs::SetString(cipher->encrypt("test.name"), changedCheck);
  StringProfileData name("test.name", "You");
  EXPECT_EQ(name.Data(), "You");
  name.setValue("Bo");
  EXPECT_EQ(Stored("test.name"), std::optional<std::string>("Bo"));
}

TEST_F(ProfileStoreTest, UserProfileOperations) {
  Open();
  UserProfile& user = *ProfileManager::userProfile;

  user.SetStarData(200);
  EXPECT_EQ(user.StarData(), 200);
  // 50 levels allow 150 stars, fewer than the 200 held. The cap shapes the answer and not the
  // stored number, as the next call still gets 200.
  EXPECT_EQ(user.StarData(50), 150) << "three stars a level at most";
  EXPECT_EQ(user.StarData(0), 200) << "no level count, no cap";
  ASSERT_FALSE(analytics->reports().empty());
  EXPECT_EQ(analytics->reports().back().params, (engine::services::AnalyticsParams{{"stars", "200"}}));

  user.SetUserInvite("a");
  user.SetUserInvite("b");
  EXPECT_EQ(user.UserInvite(), "a,b");
  user.ClearUserInvite();
  EXPECT_EQ(user.UserInvite(), "");
  // A single space counts as an empty list: it reads back as it is, but the next invite replaces
  // it, giving "b" and not " ,b".
  ProfileManager::userProfile->SetUserInvite(" ");
  EXPECT_EQ(user.UserInvite(), " ");
  user.SetUserInvite("b");
  EXPECT_EQ(user.UserInvite(), "b");

  // "-1" stands for no day and is not added.
  user.AddVipRewardDaily("-1");
  EXPECT_EQ(user.ArrayVipDailyToInbox(), "");
  user.RemoveVipRewardDaily("3");  // nothing to remove
  // Duplicates are kept in order, giving "3,5,3"; removing "3" then takes out both and leaves "5".
  for (const char* day : {"3", "5", "3"}) user.AddVipRewardDaily(day);
  EXPECT_EQ(user.ArrayVipDailyToInbox(), "3,5,3");
  user.RemoveVipRewardDaily("3");
  EXPECT_EQ(user.ArrayVipDailyToInbox(), "5");
  user.RemoveVipRewardDaily("5");
  EXPECT_EQ(user.ArrayVipDailyToInbox(), "");

  user.SetIsBuyIAP(false);
  EXPECT_TRUE(user.isBuyIAP());

  engine::World::Get().Step(1.f / 60);
  Restart();
  EXPECT_EQ(ProfileManager::userProfile->UserInvite(), "b");
  EXPECT_TRUE(ProfileManager::userProfile->isBuyIAP());
}

TEST_F(ProfileStoreTest, CheckMapShowsTheSecondMapAtLevel51) {
  Open();
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  // Leaves a single won level in the record, at index level - 1, so reach(51) fills index 50.
  // Without the Clear, the entry of an earlier call would remain beside it. It needs the main user
  // set above.
  auto reach = [](int level) {
    CurrentUser::main()->sessions.Clear();
    User::LevelStatistic won;
    won.bestScore = 1;
    CurrentUser::main()->sessions.Set(level - 1, won);
  };
  MapProfile& map = *ProfileManager::mapProfile;
  // Level 52 is tried first, while the map is still 0, to show that the switch happens at exactly
  // 51 and not from 51 upwards.
  reach(52);
  map.CheckMap();
  EXPECT_EQ(map.Map(), 0);
  EXPECT_FALSE(map.NextMap());
  reach(51);
  map.CheckMap();
  EXPECT_EQ(map.Map(), 1);
  EXPECT_TRUE(map.NextMap());
}

TEST_F(ProfileStoreTest, WinStreakCounterDropsOneLevel) {
  Open();
  HotStreakProfile& streak = *ProfileManager::hotStreakProfile;
  streak.SetWinStreak(4);
  EXPECT_EQ(streak.WinStreak(), 0);  // no period runs
  EXPECT_EQ(streak.GetLevel(), -1);
  streak._enable.setValue(true);
  // Pairs of the counter before a loss and after it. Asking for one less drops the counter to the
  // start of the level below: from 7, a request for 6 gives 3; from 5, a request for 4 gives 1.
  const std::pair<int, int> drops[] = {{7, 3}, {6, 3}, {5, 1}, {3, 1}, {2, 0}, {1, 0}};
  for (const auto& [from, to] : drops) {
    // Sets the field directly, since going through SetWinStreak could itself count as a drop from
    // the previous round.
    streak._winStreak.setValue(from);
    streak.SetWinStreak(from - 1);
    EXPECT_EQ(streak.WinStreak(), to) << "from " << from;
  }
  // The last round left 0, so this is a rise and 6 is kept as given.
  streak.SetWinStreak(6);
  EXPECT_EQ(streak.GetLevel(), 2);
}

struct Badge {
  std::string title;
  int level = 0;
  // Generates the JSON conversions that CustomProfileData needs to store a Badge as text; a member
  // left out of this list would not be saved.
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(Badge, title, level)
};

TEST_F(ProfileStoreTest, EveryKindRoundTrips) {
  Open();
  {
    FloatProfileData f("k.float", 1);
    DoubleProfileData d("k.double", 0);
    Vector2ProfileData v2("k.v2", {});
    Vector3ProfileData v3("k.v3", {});
    Vector4ProfileData v4("k.v4", {});
    QuaternionProfileData q("k.q", {});
    RectProfileData r("k.rect", {});
    DateTimeProfileData t("k.time", DateTime::MinValue());
    CustomProfileData<Badge> c("k.custom", nullptr);
    IntBitMaskProfileData mask("k.mask", 0);
    // Negative zero equals zero in a comparison, so the sign is checked separately with signbit
    // after the restart.
    f.setValue(-0.0f);
    // Has no exact binary form and is later compared exactly, so the stored text must carry enough
    // digits to give back the same double.
    d.setValue(0.1);
    v2.setValue({1.5f, -2});
    v3.setValue({1, 2, 3});
    v4.setValue({1, 2, 3, 4});
    q.setValue({0, 0, 0.70710677f, 0.70710677f});
    r.setValue({1, 2, 30, 40});
    t.setValue(DateTime::FromDate(2024, 2, 29, 13, 5, 9));
    c.setValue(std::make_shared<Badge>(Badge{"gold", 3}));
    mask.turnOn(0);
    // Bit 31 is the sign bit. With bit 0 turned off again and 40 ignored, it is the one left,
    // which makes the mask the smallest 32-bit integer, -2147483648.
    mask.turnOn(31);
    mask.turnOn(40);  // ignored
    mask.turnOff(0);
  }
  PlayerPrefs::Save();
  Restart();
  // The writers above are gone with their scope, so these new objects get their values from the
  // reopened store. Their defaults differ from what was written.
  FloatProfileData f("k.float", 1);
  EXPECT_TRUE(f.Data() == 0 && std::signbit(f.Data()));
  EXPECT_EQ(DoubleProfileData("k.double", 0).Data(), 0.1);
  EXPECT_EQ(Vector2ProfileData("k.v2", {}).Data(), engine::Vector2(1.5f, -2));
  EXPECT_EQ(Vector3ProfileData("k.v3", {}).Data(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(Vector4ProfileData("k.v4", {}).Data(), (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(QuaternionProfileData("k.q", {}).Data(), (Quaternion{0, 0, 0.70710677f, 0.70710677f}));
  EXPECT_EQ(RectProfileData("k.rect", {}).Data(), (engine::Rect{1, 2, 30, 40}));
  EXPECT_EQ(DateTimeProfileData("k.time", {}).Data(), DateTime::FromDate(2024, 2, 29, 13, 5, 9));
  CustomProfileData<Badge> c("k.custom", nullptr);
  ASSERT_TRUE(c.Data());
  EXPECT_EQ(c.Data()->title, "gold");
  IntBitMaskProfileData mask("k.mask", 0);
  EXPECT_FALSE(mask.isOn(0));
  EXPECT_TRUE(mask.isOn(31));
  EXPECT_FALSE(mask.isOn(40));
  EXPECT_EQ(mask.Data(), std::numeric_limits<std::int32_t>::min());

  // Near-equal vectors count as unchanged and are not written.
  Vector2ProfileData v2("k.v2", {});
  // Floats near 1.5 lie about 1.19e-7 apart, so adding 1e-7 rounds to the next float: a different
  // number, yet close enough to count as unchanged.
  v2.setValue({1.5f + 1e-7f, -2});
  EXPECT_EQ(v2.Data(), engine::Vector2(1.5f, -2));
}

TEST(ProfileCipherSettingsTest, ConfigFileThenEnvironment) {
  // Variables set in the shell that runs the tests would hide the values of the config file.
  unsetenv("MORVI_PROFILE_PASSWORD");
  unsetenv("MORVI_PROFILE_SALT");
  unsetenv("MORVI_PROFILE_XOR");
  const ProfileCipherSettings fromFile = ProfileCipherSettings::Load();
  EXPECT_FALSE(fromFile.password.empty());
  EXPECT_GE(fromFile.saltKey.size(), 8u);

  setenv("MORVI_PROFILE_PASSWORD", "env-pass", 1);
  setenv("MORVI_PROFILE_SALT", "env-salt-value", 1);
  setenv("MORVI_PROFILE_XOR", "-42", 1);
  const ProfileCipherSettings fromEnv = ProfileCipherSettings::Load();
  EXPECT_EQ(fromEnv.password, "env-pass");
  EXPECT_EQ(fromEnv.saltKey, "env-salt-value");
  EXPECT_EQ(fromEnv.xorKey, -42);
  // Text that is not a number falls back to the file's key, not to 0 or to the earlier -42.
  setenv("MORVI_PROFILE_XOR", "lots", 1);
  EXPECT_EQ(ProfileCipherSettings::Load().xorKey, fromFile.xorKey);
  // The environment belongs to the whole process, so later tests would otherwise load these
  // settings.
  unsetenv("MORVI_PROFILE_PASSWORD");
  unsetenv("MORVI_PROFILE_SALT");
  unsetenv("MORVI_PROFILE_XOR");
}

}  // namespace

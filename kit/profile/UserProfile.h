#pragma once
// The player's small ciphered values: identity from the social login, membership and purchase
// flags, counters and the three starter-pack records. Each property reads its typed value and
// writes it only when the value changes.
#include <array>
#include <functional>
#include <string>

#include "kit/profile/ProfileData.h"
#include "kit/profile/StarterPackProfile.h"

class UserProfile {
 public:
  // The stars collected, at most three for each of the `levelCount` levels the game offers
  // (0: no cap).
  int StarData(int levelCount = 0) const;
  // Also sets the analytics user property "stars".
  void SetStarData(int value);
  std::string IDFacebook() const { return iDFacebook.Data(); }
  void SetIDFacebook(const std::string& v) { iDFacebook.setValue(v); }
  std::string UrlAvatarFacebook() const { return urlAvatarFacebook.Data(); }
  void SetUrlAvatarFacebook(const std::string& v) { urlAvatarFacebook.setValue(v); }
  std::string NameFacebook() const { return nameFacebook.Data(); }
  void SetNameFacebook(const std::string& v) { nameFacebook.setValue(v); }
  int CountryCode() const { return countryCode.Data(); }
  void SetCountryCode(int v) { countryCode.setValue(v); }
  bool IsVip() const { return isVip.Data(); }
  void SetIsVip(bool v) { isVip.setValue(v); }
  bool IsRated() const { return isRated.Data(); }
  void SetIsRated(bool v) { isRated.setValue(v); }
  // Comma-separated day numbers of membership rewards waiting for the inbox.
  std::string ArrayVipDailyToInbox() const { return arrayVipDailyToInbox.Data(); }
  // Ignores "-1"; otherwise appends the day to the list.
  void AddVipRewardDaily(const std::string& day);
  // Drops every entry equal to the day; nothing when the list is empty.
  void RemoveVipRewardDaily(const std::string& day);
  bool isBuyIAP() const { return buyIAP.Data(); }
  // Stores true whatever is written.
  void SetIsBuyIAP(bool) { buyIAP.setValue(true); }
  // Comma-separated ids of invited friends.
  std::string UserInvite() const { return userInvite.Data(); }
  // Appends the id (a list holding only blanks counts as empty).
  void SetUserInvite(const std::string& id);
  void ClearUserInvite() { userInvite.setValue(""); }
  int VideoAdCounter() const { return videoAdCounter.Data(); }
  void SetVideoAdCounter(int v) { videoAdCounter.setValue(v); }
  int TotalIAPPurchased() const { return totalIAPPurchased.Data(); }
  void SetTotalIAPPurchased(int v) { totalIAPPurchased.setValue(v); }
  int TotalWatchedVideoAds() const { return totalWatchedVideoAds.Data(); }
  void SetTotalWatchedVideoAds(int v) { totalWatchedVideoAds.setValue(v); }
  // A level was entered and its life is still to be taken.
  bool LiveDown() const { return liveDown.Data(); }
  void SetLiveDown(bool v) { liveDown.setValue(v); }
  // The secret the backend made with the device's account; the device login sends it.
  std::string BackendSecret() const { return backendSecret.Data(); }
  void SetBackendSecret(const std::string& v) { backendSecret.setValue(v); }

 private:
  // Declared in the order they are made (and first written).
  IntProfileData starData{"UserProfile.StarDataProfile", 0};
  StringProfileData iDFacebook{"UserProfile.IDFacebookProfile", "IDFacebook"};
  StringProfileData urlAvatarFacebook{"UserProfile.UrlAvatarFacebookProfile", "url"};
  StringProfileData nameFacebook{"UserProfile.NameFacebookProfile", "You"};
  IntProfileData countryCode{"UserProfile.CountryCodeProfile", -1};
  BoolProfileData isVip{"UserProfile.isVipProfile", false};
  BoolProfileData isRated{"UserProfile.isRate", false};
  StringProfileData arrayVipDailyToInbox{"UserProfile.saveRewardVipProfile", ""};
  BoolProfileData buyIAP{"UserProfile.BuyIAP", false};
  StringProfileData userInvite{"UserProfile.UserInvite", ""};
  IntProfileData videoAdCounter{"UserProfile.VideoAdsCounterProfile", 0};
  IntProfileData totalIAPPurchased{"UserProfile.totalIAPPurchasedProfile", 0};
  IntProfileData totalWatchedVideoAds{"UserProfile.totalWatchedVideoAdsProfile", 0};

 public:
  std::array<StarterPackProfile, 3> Starters{{StarterPackProfile(0), StarterPackProfile(1), StarterPackProfile(2)}};

 private:
  BoolProfileData liveDown{"UserProfile.turndown", false};
  StringProfileData backendSecret{"UserProfile.BackendSecret", ""};
};

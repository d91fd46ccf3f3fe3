#pragma once
// The leaderboards' pictures from outside addresses: a player's avatar and a country flag. Only
// the allowed hosts are asked (the social network's pictures and the flag service, settings of
// the leaderboards' manager); a picture that is refused, fails, is too large or is no PNG within
// the size limit leaves the caller's default picture, and no load waits longer than kWait.
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace Morvi::Leaderboard {

class PictureLoad {
 public:
  static constexpr double kWait = 10;
  static inline std::vector<std::string> allowedHosts{"social.invalid", "flags.morvi.invalid"};

  // Loads `url` into the live texture `texture`; `done` gets whether it did (once).
  static engine::Routine Load(std::string url, std::string texture, std::function<void(bool)> done);
  // The live texture name a picture address is kept under.
  static std::string TextureFor(const std::string& url);
  // The player's own avatar: the downloaded picture once there is one, else the default.
  static constexpr const char* kOwnAvatarTexture = "avatar.own";
  static constexpr const char* kDefaultAvatar = "Avatar0";
  static std::string OwnAvatar();
};

}  // namespace Morvi::Leaderboard

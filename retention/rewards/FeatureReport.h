#pragma once
// The analytics lines the retention features' popups send: a button press and a rewarded video's
// outcome, each with the current scene's name, the game mode and the player's level.
#include <string>

namespace feature_report {

// "buttonPress" with prvLocation = the current scene, the given location and button id.
void Press(const std::string& location, const std::string& btnID);
// "videoAds" with the ads type, location = the current scene, "finish" or "interrupt".
void Video(const std::string& adsType, bool watched);
// The current scene's name ("MenuScene"), "" without a game manager.
std::string SceneName();

}  // namespace feature_report

#pragma once
// The game's version as the game manager's template names it ("version" of its GameManager
// component): the one the start-up's update check compares with the cloud's version record.
#include <optional>
#include <string>

// Nothing when the template cannot be read or names no version.
std::optional<std::string> GameVersion();

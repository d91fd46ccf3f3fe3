#pragma once
// Read-only game data under resources/, addressed by path without extension
// ("Levels/level_1", "Templates/Chips/SimpleChip"). The root is MORVI_RESOURCES when set.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  static const std::string& Root();
  static void SetRoot(const std::string& root);
  // The file for a resource path: the path as given, or with .xml, .json, .txt, .svg, .png, .wav, .ogg.
  static std::optional<std::string> Resolve(const std::string& path);
  static std::optional<std::string> LoadText(const std::string& path);
  // Resource names (without extension) of the files directly in a folder, sorted.
  static std::vector<std::string> List(const std::string& folder);
  static int CountFiles(const std::string& folder) { return int(List(folder).size()); }
  static bool Exists(const std::string& path) { return Resolve(path).has_value(); }
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine

#pragma once
// One row of a help page (or of release notes): which element view shows it, the item whose icon
// it shows, its title and description (localization keys in help pages, plain text in release
// notes) and its height, measured when it is shown. A help file is {"HelpData": [rows]}.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class HelpData {
 public:
  int TypeData = 0;
  int idItem = 0;
  std::string title;
  std::string description;
  float cellSize = 0;
};

class HelpDataRoot {
 public:
  // Shared rows: the help popup writes the measured heights back into them.
  std::vector<std::shared_ptr<::HelpData>> HelpData;

  static std::optional<HelpDataRoot> FromJson(const nlohmann::ordered_json& j, std::string& error);
};

/*
 * Turns parsed help JSON into shared rows, all or nothing: one row that is not an object discards
 * the whole list and leaves the reason in error.
 */
#include "flow/popups/help/HelpData.h"

std::optional<HelpDataRoot> HelpDataRoot::FromJson(const nlohmann::ordered_json& j, std::string& error) {
  auto it = j.is_object() ? j.find("HelpData") : j.end();
  if (!j.is_object() || it == j.end() || !it->is_array()) {
    error = "\"HelpData\" is missing or not a list";
    return std::nullopt;
  }
  HelpDataRoot root;
  for (const auto& row : *it) {
    if (!row.is_object()) {
      // The count of rows already read is the zero-based index of the bad one.
      error = "row " + std::to_string(root.HelpData.size()) + " is not an object";
      return std::nullopt;
    }
    auto d = std::make_shared<::HelpData>();
    // Missing keys take these defaults, so an empty object is a valid row of type 0.
    d->TypeData = row.value("TypeData", 0);
    d->idItem = row.value("idItem", 0);
    d->title = row.value("title", "");
    d->description = row.value("description", "");
    root.HelpData.push_back(std::move(d));
  }
  return root;
}

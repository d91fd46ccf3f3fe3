/*
 * Keeps one list of popup types and their template paths, filled by registration and checked
 * against the resources on demand.
 */
#include "flow/popups/PopupTypes.h"

#include <algorithm>

#include "engine/Resources.h"

namespace {

std::vector<PopupTypes::Entry>& Entries() {
  // Created on the first call, so registration works in whatever order static objects are built.
  static std::vector<PopupTypes::Entry> entries;
  return entries;
}

}  // namespace

void PopupTypes::Add(const std::string& type, const std::string& path) {
  auto& entries = Entries();
  // A type added again keeps its place and takes the new path.
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type; });
  if (it == entries.end()) entries.push_back({type, path});
  else it->path = path;
}

const std::vector<PopupTypes::Entry>& PopupTypes::All() { return Entries(); }

std::vector<std::string> PopupTypes::MissingTemplates() {
  std::vector<std::string> out;
  for (const Entry& e : Entries())
    if (!engine::Resources::Exists(e.path + ".json")) out.push_back("popup " + e.type + ": no template " + e.path);
  return out;
}

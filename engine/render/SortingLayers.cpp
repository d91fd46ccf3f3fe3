/*
 * Answers lookups by linear search in one process-wide list of names, so a position holds only
 * until the list is replaced.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"

namespace engine {

namespace {
std::vector<std::string> DefaultNames() { return {"Background", "Default", "Board", "Chips", "Effects", "UI"}; }
std::vector<std::string>& List() {
  // Built on first use, so a call during another file's static initialisation still finds the
  // default names.
  static std::vector<std::string> names = DefaultNames();
  return names;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() { return List(); }
void SortingLayers::Set(std::vector<std::string> names) { List() = std::move(names); }
void SortingLayers::Reset() { List() = DefaultNames(); }

int SortingLayers::IndexOf(const std::string& name) {
  auto& list = List();
  if (auto it = std::find(list.begin(), list.end(), name); it != list.end()) return int(it - list.begin());
  // Neither Set nor Reset empties this, so a name is warned about once per process.
  static std::set<std::string> warned;
  if (warned.insert(name).second) Log::Warn("unknown sorting layer '{}', drawn on 'Default'", name);
  auto def = std::find(list.begin(), list.end(), "Default");
  // With the default names an unknown one gives 1.
  return def != list.end() ? int(def - list.begin()) : 0;
}

std::string SortingLayers::NameAt(int index) {
  auto& list = List();
  return index >= 0 && index < int(list.size()) ? list[size_t(index)] : std::string();
}

}  // namespace engine

#pragma once
// The sorting layers, drawn in list order (a renderer on a later layer draws over one on an
// earlier layer, whatever their orders). Renderers name their layer; an unknown name sorts as
// "Default".
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  static const std::vector<std::string>& Names();
  static void Set(std::vector<std::string> names);
  static void Reset();  // back to the default list
  // Position of a layer in the list; an unknown name gives the position of "Default" (or 0).
  static int IndexOf(const std::string& name);
  // Name at a position; empty when out of range.
  static std::string NameAt(int index);
};

}  // namespace engine

#pragma once
// Rich text of labels: <color=#rrggbb>..</color> (also #rgb, #rgba, #rrggbbaa or a colour name
// such as red), <size=N>..</size> (also <size=+N>, <size=-N>: relative to the size in force),
// <b>..</b>. Tags nest; a tag that is not understood, or a
// closing tag with nothing open, is shown as written. <noparse>..</noparse> is shown as written.
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class RichText {
 public:
  // Splits text into runs of one style. Sizes are in the units of `baseSize`; a tag's colour
  // keeps the base colour's transparency on top of its own.
  static std::vector<TextRun> Parse(const std::string& text, Color baseColor, float baseSize);
  // Text from outside (such as release notes) that is shown exactly as written in a rich label.
  static std::string Escape(const std::string& text);
  // The text without its tags.
  static std::string Strip(const std::string& text);
  // "#rrggbb", "#rgb", "#rrggbbaa", "#rgba" or a colour name; false when it is none of them.
  static bool ParseColor(const std::string& value, Color& out);
};

}  // namespace engine

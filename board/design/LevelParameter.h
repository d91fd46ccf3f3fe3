#pragma once
// A named value of a level, of a slot content, of a goal or of an extension. One value is kept in
// several views: a number (also read as an integer and as a flag), a grid coordinate, a colour
// and a text.
#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "board/contents/ItemColor.h"
#include "kit/values/int2.h"

namespace pugi {
class xml_node;
}

class LevelParameter {
 public:
  std::string name;
  float Float = 0;
  ::ItemColor ItemColor = ::ItemColor::Unknown;
  int2 Coordinate;
  std::string Text;

  LevelParameter() = default;
  explicit LevelParameter(std::string name_) : name(std::move(name_)) {}

  // The number rounded to the nearest integer, halves to the even neighbour (2.5 gives 2).
  int Int() const;
  void SetInt(int value) { Float = float(value); }
  // True exactly when the number is 1.
  bool Bool() const { return Float == 1.f; }
  void SetBool(bool value) { Float = value ? 1.f : 0.f; }

  LevelParameter Clone() const { return *this; }

  // Reads a parameter element: "name" (absent: ""), "value" (absent: 0), "coord" (absent:
  // (0, 0)), "color" (absent: Unknown) and the text content; other attributes are ignored.
  // Throws FormatException naming the attribute that does not read.
  static LevelParameter Deserialize(const pugi::xml_node& node);
  // Appends the parameter to `parent` as an element of that name: "name" when not empty, "value"
  // always, "coord" when not (0, 0), "color" always, the text when not empty.
  void Serialize(pugi::xml_node parent, const char* element) const;
  // That element as the session's text has it on a line of its own after `indent`; false,
  // writing nothing, for a parameter with a text or with a name of more than letters, digits,
  // '_', '-', '.' and spaces (which the document may escape).
  bool SerializeText(std::string& out, std::string_view indent, std::string_view element) const;

  bool operator==(const LevelParameter&) const = default;
};

// Parameters of one record, in file order. A list, so that a parameter handed out by name stays
// where it is while others are added.
using LevelParameters = std::list<LevelParameter>;

// The parameter with that name; a new one is appended and given when there is none.
LevelParameter& FindOrAddParameter(LevelParameters& list, std::string_view name);
// The first parameter with that name, or none.
const LevelParameter* FindParameter(const LevelParameters& list, std::string_view name);

// Appends a coordinate as int2::ToString writes it, "(3, 4)".
void AppendCoordinate(std::string& out, int2 coordinate);

// Numbers of level files: decimal text with a point, blanks around allowed; none when the text
// does not read (or is not a finite number).
std::optional<int> ParseDesignInt(std::string_view text);
std::optional<float> ParseDesignFloat(std::string_view text);

/*
 * Moves a design parameter between memory and its XML element, and holds the lookup and number
 * parsing this relies on. Writing has two routes that give the same attributes in the same order:
 * one builds pugixml nodes, the other appends text directly and declines records that it cannot
 * write without escaping. Reading takes absent attributes as defaults but throws FormatException
 * on malformed ones. Numbers go through to_chars and from_chars, so the program's locale does not
 * affect them.
 */
#include "board/design/LevelParameter.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <pugixml.hpp>

#include "kit/codec/FormatException.h"

using namespace std::string_view_literals;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The result is clamped before the
// cast, because converting an out-of-range double to int is undefined.
int LevelParameter::Int() const {
  // The default rounding mode rounds halves to even.
  const double rounded = std::nearbyint(double(Float));
  if (!(rounded >= double(INT_MIN))) return INT_MIN;  // also NaN
  if (rounded > double(INT_MAX)) return INT_MAX;
  return int(rounded);
}

// With duplicate names the first record wins, here and in FindParameter.
LevelParameter& FindOrAddParameter(LevelParameters& list, std::string_view name) {
  for (auto& p : list)
    if (p.name == name) return p;
  return list.emplace_back(std::string(name));
}

const LevelParameter* FindParameter(const LevelParameters& list, std::string_view name) {
  for (const auto& p : list)
    if (p.name == name) return &p;
  return nullptr;
}

void LevelParameter::Serialize(pugi::xml_node parent, const char* element) const {
  pugi::xml_node e = parent.append_child(element);
  if (!name.empty()) e.append_attribute("name") = name.c_str();
  // The shortest text that reads back as the same number.
  char buffer[32];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, Float);
  e.append_attribute("value") = ec == std::errc() ? std::string(buffer, ptr).c_str() : "0";
  if (Coordinate != int2::zero) e.append_attribute("coord") = Coordinate.ToString().c_str();
  e.append_attribute("color") = static_cast<int>(ItemColor);
  if (!Text.empty()) e.text().set(Text.c_str());
}

// On false nothing has been appended, since both checks come before the first write; the caller
// can then use Serialize for the same record.
bool LevelParameter::SerializeText(std::string& out, std::string_view indent, std::string_view element) const {
  if (!Text.empty()) return false;
  // These characters need no XML escaping, so the name can be copied verbatim below.
  for (const char c : name)
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '_' && c != '-' &&
        c != '.' && c != ' ')
      return false;
  out += indent;
  out += '<';
  out += element;
  if (!name.empty()) {
    out += " name=\""sv;
    out += name;
    out += '"';
  }
  char buffer[32];
  out += " value=\""sv;
  if (auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, Float); ec == std::errc())
    out.append(buffer, size_t(ptr - buffer));
  else out += '0';
  out += '"';
  if (Coordinate != int2::zero) {
    out += " coord=\""sv;
    AppendCoordinate(out, Coordinate);
    out += '"';
  }
  out += " color=\""sv;
  out.append(buffer, size_t(std::to_chars(buffer, buffer + sizeof buffer, static_cast<int>(ItemColor)).ptr - buffer));
  out += "\" />\n"sv;
  return true;
}

void AppendCoordinate(std::string& out, int2 coordinate) {
  // Fits the longest 32-bit int, "-2147483648" with 11 characters; to_chars adds no terminator.
  char buffer[12];
  out += '(';
  out.append(buffer, size_t(std::to_chars(buffer, buffer + sizeof buffer, coordinate.x).ptr - buffer));
  out += ", "sv;
  out.append(buffer, size_t(std::to_chars(buffer, buffer + sizeof buffer, coordinate.y).ptr - buffer));
  out += ')';
}

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  // from_chars rejects a leading plus, so "+5" is passed on as "5".
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return s;
}
}  // namespace

std::optional<int> ParseDesignInt(std::string_view text) {
  std::string_view s = Trim(text);
  int value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end pointer must reach the end of the text, so "12px" and "3.5" give none, as does a
  // number too large for int.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseDesignFloat(std::string_view text) {
  std::string_view s = Trim(text);
  float value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars accepts "inf" and "nan", hence the extra finiteness test.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

LevelParameter LevelParameter::Deserialize(const pugi::xml_node& node) {
  LevelParameter p(node.attribute("name").value());
  // Always throws, which is why the callers may dereference their optional right after the check.
  auto fail = [&](const char* attribute, const char* value) {
    std::string who = p.name.empty() ? std::string() : "parameter \"" + p.name + "\": ";
    throw FormatException(who + "\"" + attribute + "\" does not read: \"" + value + "\"");
  };
  if (auto a = node.attribute("value")) {
    auto v = ParseDesignFloat(a.value());
    if (!v) fail("value", a.value());
    p.Float = *v;
  }
  if (auto a = node.attribute("coord")) {
    try {
      p.Coordinate = int2::Parse(a.value());
    } catch (const FormatException&) {
      fail("coord", a.value());
    }
  }
  if (auto a = node.attribute("color")) {
    auto v = ParseDesignInt(a.value());
    if (!v) fail("color", a.value());
    p.ItemColor = static_cast<::ItemColor>(*v);
  }
  p.Text = node.text().get();
  return p;
}

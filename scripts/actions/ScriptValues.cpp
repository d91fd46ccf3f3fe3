/*
 * Converts attribute strings to values and back for the script actions. Readers of optional
 * attributes write to the caller's variable only once a value is accepted, so an absent attribute
 * leaves the default standing. A value that does not read ends in ScriptValueError, which
 * ActionInfo::Parse catches and turns into its reason text.
 */
#include "scripts/actions/ScriptValues.h"

#include <cctype>
#include <charconv>
#include <exception>

#include "scripts/actions/ActionInfo.h"

namespace script_values {

namespace {

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

[[noreturn]] void Unreadable(const char* attribute, const std::string& value, const char* kind) {
  throw ScriptValueError(std::string("\"") + attribute + "\" = \"" + value + "\" is not " + kind);
}

}  // namespace

// Nothing is trimmed and no value is refused here: "true" and " 1" both read as false, unlike in
// ReadTruth.
void ReadFlag(pugi::xml_node element, const char* attribute, bool& value) {
  if (pugi::xml_attribute a = element.attribute(attribute)) value = std::string(a.value()) == "1";
}

void ReadInt(pugi::xml_node element, const char* attribute, int& value, bool required) {
  pugi::xml_attribute a = element.attribute(attribute);
  if (!a) {
    if (required) throw ScriptValueError(std::string("\"") + attribute + "\" is missing");
    return;
  }
  std::string text = Trim(a.value());
  // std::from_chars accepts a minus but no plus, so one leading plus is removed first: " +5 " is
  // trimmed to "+5" and read as 5.
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  int out = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The end pointer must reach the end of the text, or "12px" would pass as 12. A number too large
  // for int is refused through the error code.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
    Unreadable(attribute, a.value(), "an integer");
  value = out;
}

float ParseSeconds(const std::string& raw, const char* what) {
  const std::string text = Trim(raw);
  float out = 0;
  // std::from_chars ignores the locale, so "0.5" reads the same on every system, while "0,5" stops
  // at the comma and is refused.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
    Unreadable(what, raw, "a number of seconds");
  return out;
}

std::vector<int2> ParseSlots(const std::string& text, const char* what) {
  std::vector<int2> out;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(';', start);
    const std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // "(1, 2);(3, 4)" gives two slots, but a trailing ";" leaves an empty last item and throws.
    // Empty text throws too, so a returned list has at least one slot.
    if (Trim(item).empty()) Unreadable(what, text, "a slot list (an empty item)");
    try {
      out.push_back(int2::Parse(item));
    } catch (const std::exception&) {
      // Replaces the parser's own exception with one that names the attribute and shows the whole
      // list.
      Unreadable(what, text, "a slot list");
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

void ReadSlots(pugi::xml_node element, const char* attribute, std::vector<int2>& value) {
  if (pugi::xml_attribute a = element.attribute(attribute)) value = ParseSlots(a.value(), attribute);
}

bool ReadTruth(pugi::xml_node element, const char* attribute) {
  pugi::xml_attribute a = element.attribute(attribute);
  if (!a) throw ScriptValueError(std::string("\"") + attribute + "\" is missing");
  std::string text = Trim(a.value());
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (text == "true") return true;
  if (text == "false") return false;
  // Unreadable is marked noreturn, which is why no return value follows.
  Unreadable(attribute, a.value(), "true or false");
}

std::string RequiredText(pugi::xml_node element, const char* attribute) {
  pugi::xml_attribute a = element.attribute(attribute);
  if (!a) throw ScriptValueError(std::string("\"") + attribute + "\" is missing");
  return a.value();
}

void ReadText(pugi::xml_node element, const char* attribute, std::string& value) {
  if (pugi::xml_attribute a = element.attribute(attribute)) value = a.value();
}

void WriteFlag(pugi::xml_node element, const char* attribute, bool value) {
  element.append_attribute(attribute) = value ? "1" : "0";
}

std::string SlotsText(const std::vector<int2>& slots) {
  std::string out;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i) out += ';';
    out += slots[i].ToString();
  }
  return out;
}

void WriteSlots(pugi::xml_node element, const char* attribute, const std::vector<int2>& slots) {
  // An empty list must be left out, because ParseSlots would refuse an empty attribute when the
  // script is read back.
  if (!slots.empty()) element.append_attribute(attribute) = SlotsText(slots).c_str();
}

}  // namespace script_values

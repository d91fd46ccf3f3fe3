#pragma once
// The value encodings of script attributes. Every reader throws ScriptValueError naming the
// attribute when its value does not read; an absent optional attribute keeps the default.
//   flag:       true exactly for "1", anything else false
//   integer:    decimal with an optional sign, blanks around allowed
//   seconds:    a decimal number with "." as the point
//   slot list:  coordinates "(x, y)" separated by ";"; an empty item makes the value unreadable
//   truth word: "true" or "false" in any case, blanks around allowed
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "kit/values/int2.h"

namespace script_values {

void ReadFlag(pugi::xml_node element, const char* attribute, bool& value);
void ReadInt(pugi::xml_node element, const char* attribute, int& value, bool required = false);
float ParseSeconds(const std::string& text, const char* what);
std::vector<int2> ParseSlots(const std::string& text, const char* what);
void ReadSlots(pugi::xml_node element, const char* attribute, std::vector<int2>& value);
bool ReadTruth(pugi::xml_node element, const char* attribute);
// The value of a required text attribute.
std::string RequiredText(pugi::xml_node element, const char* attribute);
// The text of an attribute, when present.
void ReadText(pugi::xml_node element, const char* attribute, std::string& value);

void WriteFlag(pugi::xml_node element, const char* attribute, bool value);
// Each coordinate's "(x, y)" joined by ";"; nothing is written for an empty list.
void WriteSlots(pugi::xml_node element, const char* attribute, const std::vector<int2>& slots);
std::string SlotsText(const std::vector<int2>& slots);

}  // namespace script_values

#pragma once
// Numbers and flags as saved texts write them, in every language: "." as decimal separator,
// "True" and "False". Parsing gives nothing for a text that is not such a number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class NumberText {
 public:
  // Optional '+' or '-', decimal digits, blanks allowed around; nothing on overflow.
  static std::optional<std::int32_t> ParseInt(std::string_view text);
  static std::optional<std::int64_t> ParseLong(std::string_view text);
  // Decimal or exponent form, "NaN", "Infinity", "-Infinity"; blanks allowed around.
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<double> ParseDouble(std::string_view text);
  // "True" or "False" in any letter case; blanks allowed around.
  static std::optional<bool> ParseBool(std::string_view text);

  // The shortest text that reads back as the same value ("0.1", "-0", "1e+20", "NaN", "Infinity").
  static std::string Format(float value);
  static std::string Format(double value);
  static std::string Format(bool value) { return value ? "True" : "False"; }
  // A double in the general format with 15 significant digits ("49202", "-3", "1.5E+15").
  static std::string FormatGeneral15(double value);
};

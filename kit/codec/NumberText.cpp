/*
 * Converts numbers and flags to and from text without consulting the system locale. The public
 * functions are thin wrappers over templates, so both integer widths and both real types follow
 * the same rules. Parsing trims blanks and then demands that the whole remainder be used; failure
 * is reported as an empty optional, never as an exception or a default value.
 */
#include "kit/codec/NumberText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
  std::string_view s = Trim(text);
  // from_chars does not accept a leading '+', so it is removed by hand. The second sign test keeps
  // "+-5" from being read as -5.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  I value{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Both tests are needed: ec reports overflow or a missing number, while ptr catches leftovers,
  // as in "12a".
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

// Folds only the letters A to Z, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

template <class F>
std::optional<F> ParseReal(std::string_view text) {
  std::string_view s = Trim(text);
  // The special names match only in this exact spelling and must be tested before the character
  // filter below, which refuses their letters.
  if (s == "NaN") return std::numeric_limits<F>::quiet_NaN();
  if (s == "Infinity" || s == "+Infinity") return std::numeric_limits<F>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<F>::infinity();
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  // from_chars would read "nan" and "inf" too; only the forms above name those values.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
  F value{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // A value out of range, such as "1e999", sets ec and gives nothing, not infinity.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

// Works in the caller's own type, because to_chars finds the shortest text for that type: the
// float 0.1 gives "0.1", but widened to double it would give "0.10000000149011612".
template <class F>
std::string FormatReal(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The longest shortest form of a double takes 24 characters, so 64 leave ample room.
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

}  // namespace

std::optional<std::int32_t> NumberText::ParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> NumberText::ParseLong(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<float> NumberText::ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> NumberText::ParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::optional<bool> NumberText::ParseBool(std::string_view text) {
  std::string_view s = Trim(text);
  if (EqualsIgnoreCase(s, "True")) return true;
  if (EqualsIgnoreCase(s, "False")) return false;
  return std::nullopt;
}

std::string NumberText::Format(float value) { return FormatReal(value); }
std::string NumberText::Format(double value) { return FormatReal(value); }

std::string NumberText::FormatGeneral15(double value) {
  // NaN and the infinities are handled first because the 'G' format would write them as "NAN" and
  // "INF".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // no "-0"
  // Fifteen digits hide the rounding noise of binary fractions: 0.1 + 0.2 gives "0.3", so the text
  // need not read back as the identical double.
  return fmt::format("{:.15G}", value);
}

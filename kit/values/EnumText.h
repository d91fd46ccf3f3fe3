#pragma once
// The names of enumeration values: keys, reports and template settings use them as text.
// An enumeration takes part by specialising engine::EnumNames with a `names` table of
// {name, value} pairs (the same table lets templates write the value by name).
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Fields.h"

template <class E>
concept NamedEnum = std::is_enum_v<E> && engine::EnumNames<E>::defined;

// The value's name; a value that has no name gives its integer text ("105").
template <NamedEnum E>
std::string ToString(E value) {
  for (const auto& [name, v] : engine::EnumNames<E>::names)
    if (v == value) return std::string(name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value named by the text, or given as its integer text; nothing for any other text.
template <NamedEnum E>
std::optional<E> FromString(std::string_view text) {
  for (const auto& [name, v] : engine::EnumNames<E>::names)
    if (name == text) return v;
  std::underlying_type_t<E> number{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, number);
  if (!text.empty() && ec == std::errc() && ptr == end) return static_cast<E>(number);
  return std::nullopt;
}

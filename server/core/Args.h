#pragma once
// Reading a request's arguments: a member of the asked type, or nothing.
#include <optional>
#include <string>
#include <vector>

#include "server/core/Messages.h"
#include "server/core/Secrets.h"

namespace server::args {

inline std::optional<std::string> Text(const Json& a, const char* name) {
  auto it = a.find(name);
  if (it == a.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A text member that is a safe path segment (an id, a key, a name).
inline std::optional<std::string> Segment(const Json& a, const char* name) {
  auto t = Text(a, name);
  if (!t || !IsSafeSegment(*t)) return std::nullopt;
  return t;
}

inline std::optional<int64_t> Int(const Json& a, const char* name) {
  auto it = a.find(name);
  if (it == a.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

inline bool Flag(const Json& a, const char* name, bool fallback = false) {
  auto it = a.find(name);
  if (it == a.end() || !it->is_boolean()) return fallback;
  return it->get<bool>();
}

// A list of safe segments; nothing when a member is missing-but-asked, not a list or holds
// anything else. An absent member gives an empty list with `present` false.
inline std::optional<std::vector<std::string>> Segments(const Json& a, const char* name, bool* present = nullptr) {
  auto it = a.find(name);
  if (present) *present = it != a.end() && !it->is_null();
  std::vector<std::string> out;
  if (it == a.end() || it->is_null()) return out;
  if (!it->is_array()) return std::nullopt;
  for (const auto& v : *it) {
    if (!v.is_string() || !IsSafeSegment(v.get<std::string>())) return std::nullopt;
    out.push_back(v.get<std::string>());
  }
  return out;
}

}  // namespace server::args

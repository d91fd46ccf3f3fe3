#pragma once
// A regular expression (ECMAScript syntax) searched anywhere in a text; gives the texts of the
// capture groups of the first match.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TextPattern {
 public:
  explicit TextPattern(const std::string& pattern);
  ~TextPattern();
  TextPattern(const TextPattern&) = delete;
  TextPattern& operator=(const TextPattern&) = delete;

  // The capture groups (1, 2, ...) of the first match, or nothing without a match.
  std::optional<std::vector<std::string>> Search(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

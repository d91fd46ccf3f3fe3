// g++ 12 reports a false "may be used uninitialized" inside std::function when std::regex is
// built with optimisation and the sanitizers; the regex code is fine.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "kit/codec/TextPattern.h"

#include <regex>

struct TextPattern::Impl {
  std::regex regex;
};

TextPattern::TextPattern(const std::string& pattern) : impl_(std::make_unique<Impl>(Impl{std::regex(pattern)})) {}

TextPattern::~TextPattern() = default;

std::optional<std::vector<std::string>> TextPattern::Search(std::string_view text) const {
  std::match_results<std::string_view::const_iterator> m;
  if (!std::regex_search(text.begin(), text.end(), m, impl_->regex)) return std::nullopt;
  std::vector<std::string> groups;
  for (size_t i = 1; i < m.size(); ++i) groups.push_back(m[i].str());
  return groups;
}

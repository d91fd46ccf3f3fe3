#pragma once
// The first line where two texts part, for a readable failure.
#include <sstream>
#include <string>
#include <string_view>

namespace morvi_test {

// "line N:" with both lines under their labels (given with the padding that lines them up).
inline std::string FirstDifference(const std::string& a, const std::string& b, std::string_view aLabel,
                                   std::string_view bLabel) {
  std::istringstream x(a), y(b);
  std::string lx, ly;
  for (int line = 1;; ++line) {
    const bool hx = bool(std::getline(x, lx)), hy = bool(std::getline(y, ly));
    if (!hx && !hy) return "no line differs (line ends?)";
    if (!hx || !hy || lx != ly)
      return "line " + std::to_string(line) + ":\n  " + std::string(aLabel) + lx + "\n  " + std::string(bLabel) + ly;
  }
}

}  // namespace morvi_test

/*
 * Each checkpoint pairs a name with the Elapsed value at that moment, and Report joins the pairs
 * in call order, turning seconds into milliseconds only for the text.
 */
#include "kit/time/ExecutionTimer.h"

#include <cstdio>

ExecutionTimer::ExecutionTimer() { Restart(); }

void ExecutionTimer::Restart() {
  start_ = std::chrono::steady_clock::now();
  checkpoints_.clear();
}

double ExecutionTimer::Elapsed() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// A repeated name adds a second entry.
void ExecutionTimer::Check(const std::string& name) { checkpoints_.emplace_back(name, Elapsed()); }

std::string ExecutionTimer::Report() const {
  std::string out;
  for (const auto& [name, seconds] : checkpoints_) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f ms", seconds * 1000.0);
    if (!out.empty()) out += ", ";
    out += name + ": " + buffer;
  }
  return out;
}

#pragma once
// Times a piece of work with named checkpoints, on the steady clock; for logs while tuning.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

class ExecutionTimer {
 public:
  ExecutionTimer();
  // Starts again from now and forgets the checkpoints.
  void Restart();
  // Records a checkpoint: the seconds since the start.
  void Check(const std::string& name);
  double Elapsed() const;
  const std::vector<std::pair<std::string, double>>& checkpoints() const { return checkpoints_; }
  // "name: 1.234 ms, other: 2.000 ms" (each time since the start).
  std::string Report() const;

 private:
  std::chrono::steady_clock::time_point start_;
  std::vector<std::pair<std::string, double>> checkpoints_;
};

/*
 * Plays the readable designs with the goal bot over seeds 1 to `seeds` and warns where the median
 * of the winning scores misses the first star. Tasks, star limits and blocks of plays share one
 * index, so a design enters the first two lists together or not at all.
 */
#include "app/sim/StarCheck.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "app/sim/Workers.h"
#include "board/design/LevelDesign.h"

std::map<std::string, std::string> StarWarnings(const std::vector<StarCheckDesign>& designs, int seeds, int jobs) {
  std::map<std::string, std::string> warnings;
  if (seeds < 1) return warnings;
  std::vector<PlayTask> tasks;
  std::vector<int> firstStars;
  for (const StarCheckDesign& d : designs) {
    try {
      firstStars.push_back(LevelDesign::Preload(d.text, d.name)->firstStarScore);
    } catch (const std::exception&) {
      continue;
    }
    tasks.push_back({d.name, {}, d.text, 0});
  }
  if (tasks.empty()) return warnings;
  const std::vector<PlayResult> plays = PlayInWorkers(tasks, Seeds{1, seeds}, sim::Bot::goal, jobs);
  for (size_t t = 0; t < tasks.size(); ++t) {
    std::vector<int> scores;
    for (int s = 0; s < seeds; ++s) {
      // Results come grouped by task: with 3 seeds, task 2 owns entries 6 to 8.
      const PlayResult& p = plays[t * size_t(seeds) + size_t(s)];
      if (p.error.empty() && p.won) scores.push_back(p.score);
    }
    if (scores.empty()) continue;
    // Winning scores 900, 1200, 1500 and 2000 give index (4 - 1) / 2 = 1, so 1200 is compared.
    std::sort(scores.begin(), scores.end());
    // The lower middle of an even count: a warning rather than a miss.
    const int median = scores[(scores.size() - 1) / 2];
    if (median >= firstStars[t]) continue;
    warnings[tasks[t].label] = tasks[t].label + ": the goal bot's median winning score " + std::to_string(median) +
                               " (over " + std::to_string(scores.size()) + " won of seeds 1-" + std::to_string(seeds) +
                               ") is below the first star " + std::to_string(firstStars[t]) +
                               ": a win may earn no star";
  }
  return warnings;
}

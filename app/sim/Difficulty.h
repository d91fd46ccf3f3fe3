#pragma once
// `morvi-sim difficulty`: how hard the levels are for a bot. Every level of the chosen sets is
// played once per seed (seeds 1 to N, or A to B), each play in a worker process of its own forked from the
// runner, so a play is the same whatever ran before it and however many workers there are; the
// report is the same in every run.
//
//   difficulty [--set NAME]... [--dir FOLDER]... [--levels A-B] [--seeds N|A-B] [--bot NAME] [--jobs J]
//     one line per level:
//       "ZumbrelLevels/level_7: win 85% (17/20), moves left 6, score 2140"
//     (the medians over the seeds; ", errors E: first message" is added when plays failed), then
//       "levels: L, seeds: N (or A-B), plays: P, won: W (R%), never won: X, below 5%: Y,
//        first 10 below 80%: Z, errors: E"
//     Non-zero when a play failed. Without --set or --dir both sets are played; --dir plays the
//     "level_N.xml" designs of a folder on disk. --jobs defaults to the machine's cores. While it
//     plays, a progress line stands on standard error when that is a terminal.
#include <string>
#include <vector>

int RunDifficulty(const std::vector<std::string>& args);

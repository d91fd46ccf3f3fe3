#pragma once
// `morvi-sim run [--script FILE] [--seed S]`: the whole game headless, started as `morvi` starts
// it, with the player's data in $MORVI_DATA_DIR (a private temporary folder when it is not set),
// driven by a script (see ScriptRunner). Prints a state line at the end; non-zero, with the
// script's line number, on any error.
#include <string>
#include <vector>

int RunGame(const std::vector<std::string>& args);

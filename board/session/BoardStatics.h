#pragma once
// What a level leaves behind in the board's statics: the current session, the slot tables, the
// live contents, the gravity locks, the project's events and the generator's colour mode. A new
// level, and every test of the board, starts from a board with none of them.
struct BoardStatics {
  static void Clear();
};

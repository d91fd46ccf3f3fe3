#pragma once
// The game's end bonus: moves left become bombs. For now it only holds the place in the
// templates: it has nothing to do and reports itself complete.
#include "board/CompleteBonus.h"

class BombsBonus : public CompleteBonus {
 public:
  engine::Routine Logic() override;
  bool IsComplete() override { return true; }
};

#pragma once
// The end-of-level bonus that runs once the goals are met: each pass of Logic turns what is left
// of the level into points, until IsComplete says it is done.
#include "engine/Routine.h"
#include "kit/content/ILiveContent.h"

class CompleteBonus : public ILiveContent {
 public:
  // One pass of the bonus.
  virtual engine::Routine Logic() = 0;
  virtual bool IsComplete() = 0;
};

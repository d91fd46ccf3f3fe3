#pragma once
// The slot walker: a pointer that walks along a path of board slots at 2 world units a second.
// At the path's end it starts again from the first slot (Loop), walks back (PingPong) or walks
// from the last slot straight to the first (Circle). With `autohide` it hides after the player's
// next move. A path coordinate without a slot is skipped with a log line.
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/content/ILiveContent.h"
#include "kit/values/int2.h"

class DialogueHelper : public ILiveContent {
 public:
  enum class LoopingMode { Loop = 0, PingPong = 1, Circle = 2 };
  static constexpr float kSpeed = 2;

  std::vector<int2> slots;
  bool autohide = true;
  LoopingMode loopingMode = LoopingMode::Loop;
  engine::Ref<engine::SpriteRenderer> renderer;

  static auto Fields() { return std::tuple{engine::Field("autohide", &DialogueHelper::autohide)}; }

  void Initialize() override;
  // Makes `path` the walk and starts it (and the autohide watch); does not wait for either.
  engine::Routine Show(std::vector<int2> path);
  engine::Routine Animation();
  engine::Routine Autohide();
  // Stops the walk at once, hides the pointer and empties the path.
  engine::Routine Hide();

 private:
  engine::Routine WalkTo(int2 position);
  engine::RoutineHandle walk_;
};

/*
 * Turns queued touches and key presses into a snapshot that holds for one frame. Injection only
 * appends to the queue; BeginFrame drops the previous snapshot and takes events in order up to the
 * second touch. Reset empties everything but the pointer position.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

void Input::InjectTouch(TouchPhase phase, Vector2 screen) { queue_.push_back({false, phase, screen, Key::Other}); }
void Input::InjectKey(Key key) { queue_.push_back({true, TouchPhase::Began, {}, key}); }

bool Input::GetKeyDown(Key key) { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

void Input::BeginFrame() {
  touches_.clear();
  keys_.clear();
  down_ = up_ = false;
  inputString_ = std::move(pendingText_);
  pendingText_.clear();
  // A held touch without an event this frame reads as Stationary; a queued touch event replaces it
  // below.
  if (held_) touches_.push_back({TouchPhase::Stationary, pointer_});
  // One touch phase change per frame, so a tap injected as began+ended spans two frames.
  size_t consumed = 0;
  bool touched = false;
  for (; consumed < queue_.size(); ++consumed) {
    const Event& e = queue_[consumed];
    if (e.isKey) {
      keys_.push_back(e.key);
      continue;
    }
    // Keys queued behind this touch wait too, so input keeps its order.
    if (touched) break;
    touched = true;
    pointer_ = e.pos;
    touches_.clear();
    touches_.push_back({e.phase, e.pos});
    if (e.phase == TouchPhase::Began) {
      down_ = true;
      held_ = true;
    }
    if (e.phase == TouchPhase::Ended) {
      up_ = true;
      held_ = false;
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + long(consumed));
}

void Input::Reset() {
  queue_.clear();
  touches_.clear();
  keys_.clear();
  pendingText_.clear();
  inputString_.clear();
  down_ = held_ = up_ = false;
}

}  // namespace engine

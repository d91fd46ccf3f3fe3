#pragma once
// Touch and key input of the frame. Events come from the SDL window or are injected by tests;
// injected events take effect at the start of the next frame.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };
enum class Key { Escape, Space, Return, Backspace, Other };

struct Touch {
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;  // screen pixels, origin at the bottom left
};

class Input {
 public:
  // Test and backend entry points.
  static void InjectTouch(TouchPhase phase, Vector2 screen);
  static void InjectKey(Key key);
  // Typed text (UTF-8), as the window's text input gives it; the next frame's inputString().
  static void InjectText(const std::string& text) { pendingText_ += text; }
  static void InjectTap(Vector2 screen) {
    InjectTouch(TouchPhase::Began, screen);
    InjectTouch(TouchPhase::Ended, screen);
  }

  // The frame's view (mouse button 0 is the touch).
  static int touchCount() { return int(touches_.size()); }
  static const Touch& GetTouch(int i) { return touches_.at(size_t(i)); }
  static bool GetMouseButtonDown(int button) { return button == 0 && down_; }
  static bool GetMouseButton(int button) { return button == 0 && held_; }
  static bool GetMouseButtonUp(int button) { return button == 0 && up_; }
  static Vector2 mousePosition() { return pointer_; }
  static bool GetKeyDown(Key key);
  static bool anyPress() { return held_ || down_; }
  // The text typed since the last frame.
  static const std::string& inputString() { return inputString_; }

  static void BeginFrame();  // called by the world at the start of a frame
  static void Reset();

 private:
  struct Event {
    bool isKey;
    TouchPhase phase;
    Vector2 pos;
    Key key;
  };
  static inline std::vector<Event> queue_;
  static inline std::vector<Touch> touches_;
  static inline std::vector<Key> keys_;
  static inline bool down_ = false, held_ = false, up_ = false;
  static inline Vector2 pointer_{};
  static inline std::string pendingText_, inputString_;
};

}  // namespace engine

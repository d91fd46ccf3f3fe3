#pragma once
// The application's focus as the window reports it: a count of the times it came back to the
// front, which a component compares with the count it saw last (no listener table).
namespace engine {

class AppFocus {
 public:
  static int Gains() { return gains_; }
  // The window came back to the front (the window loop; tests).
  static void Gained() { ++gains_; }

 private:
  static inline int gains_ = 0;
};

}  // namespace engine

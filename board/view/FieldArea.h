#pragma once
// The layout rectangle of the level screen in which the board is shown. Enabling it places the
// camera for the current level.
#include <array>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UIRect.h"

class FieldArea : public engine::Component {
 public:
  // The scene's field area: found in the scene on first use when none is set.
  static FieldArea* main();
  static void SetMain(FieldArea* area) { _main = area; }

  engine::Ref<engine::UIRect> rect;
  // The rectangle's anchored position and size and its parent's size, from UpdateParameters.
  static inline engine::Vector2 position;
  static inline engine::Vector2 size;
  static inline engine::Vector2 screen_size;

  void Awake() override;
  void OnEnable() override;
  // Frames the board again when the area's place on the screen has changed.
  void LateUpdate() override;
  void UpdateParameters();

 private:
  // What a rectangle's place on the screen is worked out from: the screen's size and, for the
  // rectangle's object and every parent up to the root, its active flag, its local pose, which
  // components it has (each with its enabled flag) and the settings of its layout rectangle and
  // canvas. While all of it stays as it was after a layout, laying out again would give the same
  // place and write the same values, so the layout can be skipped. An enabled layout group or
  // aspect anchors on the way also read things outside that list (siblings, the screen's shape):
  // then nothing is skipped.
  class LayoutInputs {
   public:
    void Capture(const engine::UIRect& rect);
    bool Unchanged(const engine::UIRect& rect) const;
    void Forget() { valid_ = false; }

   private:
    enum class Kind { Other, Rect, Canvas };
    struct Part {
      std::shared_ptr<engine::detail::Life> life;  // held, so no later component can take its place
      bool enabled = false;
      bool destroyed = false;
      Kind kind = Kind::Other;
      std::array<float, 10> settings{};  // of a rectangle or canvas
    };
    struct Link {
      std::shared_ptr<engine::detail::Life> life;
      bool active = false;
      engine::Vector3 position, scale;
      float rotation = 0;
      size_t parts = 0;  // its components' entries in `parts_`
    };
    static Kind KindOf(const engine::Component* c);
    static std::array<float, 10> SettingsOf(Kind kind, const engine::Component* c);
    static bool Same(const Part& part, const engine::Component* c);

    bool valid_ = false;
    bool alwaysLayOut_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::vector<Link> links_;
    std::vector<Part> parts_;
  };

  static inline engine::Ref<FieldArea> _main;
  // The screen rectangle the camera was last framed for, and what it was worked out from.
  engine::Rect framed_;
  LayoutInputs framedFrom_;
};

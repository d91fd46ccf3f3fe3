#pragma once
// Base of the UI elements that draw (images, labels). A graphic needs a UIRect on its object to
// have a place. With `raycastTarget` set it catches the pointer, drawn or not (a transparent
// panel still blocks what lies under it).
#include <optional>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class RenderBackend;
class UIRect;

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  UIRect* rectTransform() const;
  // Draws the element; its layout is current.
  virtual void DrawUI(RenderBackend& backend) const = 0;
  // Whether the pointer at a screen point lands on this graphic (its layout is current).
  virtual bool Raycast(Vector2 screen) const;

  // A two-colour gradient over the element's vertices: `horizontal` runs from `start` at the left
  // to `end` at the right, else from `start` at the bottom to `end` at the top; `offset` shifts
  // where along the element the blend sits.
  struct Gradient {
    bool horizontal = false;
    Color start, end;
    float offset = 0;
  };
  void SetGradient(std::optional<Gradient> gradient) { gradient_ = gradient; }
  const std::optional<Gradient>& gradient() const { return gradient_; }
  // The colour of a vertex at a point of the element's rectangle `r` (local units), with the
  // gradient laid over `base` when there is one.
  Color VertexColor(Color base, Rect r, Vector2 local) const;

  // A tint laid over `color` while drawing (a button's pressed or disabled look).
  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  Color drawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

  static auto Fields() {
    return std::tuple{Field("color", &Graphic::color), Field("raycastTarget", &Graphic::raycastTarget)};
  }

 private:
  Color tint_;
  std::optional<Gradient> gradient_;
};

}  // namespace engine

#pragma once
// Base of the UI elements that draw (images, labels). A graphic needs a UIRect on its object to
// have a place. With `raycastTarget` set it catches the pointer, drawn or not (a transparent
// panel still blocks what lies under it).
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

  // A tint laid over `color` while drawing (a button's pressed or disabled look).
  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  Color drawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

  static auto Fields() { return std::tuple{Field("color", &Graphic::color), Field("raycastTarget", &Graphic::raycastTarget)}; }

 private:
  Color tint_;
};

}  // namespace engine

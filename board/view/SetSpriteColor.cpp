/*
 * Applies a board colour to a component, by tint or by sprite swap. Both ways go through
 * component(), which looks the component up from `target` and keeps it. The getters and setters
 * then choose the field from the component's real type, so a null or unsuited component turns
 * writes into no-ops and reads into defaults.
 */
#include "board/view/SetSpriteColor.h"

#include "board/contents/ItemColor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using engine::Color;

engine::Component* SetSpriteColor::component() {
  // A component found earlier wins over a later change of `target`; the lookup runs again once the
  // reference is no longer present.
  if (_component.IsPresent()) return _component.get();
  engine::Component* c = nullptr;
  switch (target) {
    case Target::Sprite:
      c = GetComponent<engine::SpriteRenderer>();
      break;
    case Target::Image:
      c = GetComponent<engine::Image>();
      break;
    case Target::Text:
      c = GetComponent<engine::Label>();
      break;
    case Target::TextMesh:
      c = GetComponent<engine::TextRenderer>();
      break;
    case Target::ParticleSystem:
      c = GetComponent<engine::ParticleSystem>();
      break;
    case Target::Trail:
      break;  // no trails to paint yet
  }
  _component = c;
  return c;
}

Color SetSpriteColor::color() {
  engine::Component* c = component();
  if (auto* s = dynamic_cast<engine::SpriteRenderer*>(c)) return s->color;
  if (auto* g = dynamic_cast<engine::Graphic*>(c)) return g->color;
  if (auto* t = dynamic_cast<engine::TextRenderer*>(c)) return t->color;
  if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) return p->startColor;
  return Color::white();
}

void SetSpriteColor::SetColor(Color value) {
  engine::Component* c = component();
  if (auto* s = dynamic_cast<engine::SpriteRenderer*>(c)) s->color = value;
  else if (auto* g = dynamic_cast<engine::Graphic*>(c)) g->color = value;
  else if (auto* t = dynamic_cast<engine::TextRenderer*>(c)) t->color = value;
  else if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) p->startColor = value;
}

std::string SetSpriteColor::sprite() {
  engine::Component* c = component();
  if (auto* s = dynamic_cast<engine::SpriteRenderer*>(c)) return s->sprite;
  if (auto* i = dynamic_cast<engine::Image*>(c)) return i->sprite;
  return {};
}

void SetSpriteColor::SetSprite(const std::string& value) {
  engine::Component* c = component();
  if (auto* s = dynamic_cast<engine::SpriteRenderer*>(c)) s->sprite = value;
  else if (auto* i = dynamic_cast<engine::Image*>(c)) i->sprite = value;
}

std::string SetSpriteColor::GetSprite(int itemColor) const {
  // The first match wins when a colour is listed twice.
  for (const auto& info : sprites)
    if (info.color == itemColor) return info.sprite;
  return {};
}

void SetSpriteColor::SetColor(int itemColor, bool changeAlpha) {
  if (action == Action::ChangeColor) {
    Color c = RealColors::Get(static_cast<ItemColor>(itemColor));
    // Keeps the current transparency: a target at alpha 0.5 painted with a colour of alpha 1 stays
    // at 0.5.
    if (!changeAlpha) c.a = color().a;
    SetColor(c);
    return;
  }
  if (target != Target::Sprite && target != Target::Image) return;
  for (const auto& info : sprites)
    if (info.color == itemColor) {
      // The first entry for the colour decides: an empty sprite name leaves the present sprite in
      // place and still ends the search.
      if (!info.sprite.empty()) SetSprite(info.sprite);
      return;
    }
}

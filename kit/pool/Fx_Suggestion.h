#pragma once
// The hint marker: a pooled sprite shown on the slots of a suggested move, tinted per colour.
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/pool/Pooler.h"

class Fx_Suggestion : public Pooler {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // Tints indexed by colour value (the board's ItemColor).
  std::vector<engine::Color> colors;

  static auto Fields() {
    return std::tuple{engine::Field("spriteRenderer", &Fx_Suggestion::spriteRenderer),
                      engine::Field("colors", &Fx_Suggestion::colors)};
  }

  using Pooler::Show;
  // Places the marker, tints it with the entry of its colour (a colour beyond the table keeps
  // the tint it has) and shows it.
  void Show(engine::Vector3 position, int itemColor);
  template <class E>
  requires std::is_enum_v<E>
  void Show(engine::Vector3 position, E itemColor) { Show(position, static_cast<int>(itemColor)); }
};

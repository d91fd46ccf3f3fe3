#pragma once
// The cross explosion: a line wave from the centre along the enabled directions (with `offset`
// parallel lines), starting with the centre itself and one cell further every 0.06 s.
#include <tuple>
#include <vector>

#include "board/contents/ItemColor.h"
#include "kit/values/Side.h"
#include "rule/bombs/IChipMix.h"

class CrossExplosionMix : public IChipMix {
 public:
  int offset = 0;
  bool top = false, topRight = false, right = false, bottomRight = false;
  bool bottom = false, bottomLeft = false, left = false, topLeft = false;
  float waitDelay = 0.06f;
  int2 position;
  ItemColor color = ItemColor::Unknown;

  static auto Fields() {
    using engine::Field;
    using C = CrossExplosionMix;
    return std::tuple_cat(
        IChipMix::Fields(),
        std::tuple{Field("offset", &C::offset), Field("top", &C::top), Field("topRight", &C::topRight),
                   Field("right", &C::right), Field("bottomRight", &C::bottomRight), Field("bottom", &C::bottom),
                   Field("bottomLeft", &C::bottomLeft), Field("left", &C::left), Field("topLeft", &C::topLeft)});
  }

  void Prepare(IChip* first, IChip* second, int2 position) override;
  engine::Routine Destroying() override;
  void OnCreateDestroyingEffect(IEffect* effect) override;
  // The enabled directions: Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft.
  std::vector<Side> Sides() const;
};

#pragma once
// The big explosion: every active slot within `maxDistance` (counting diagonal steps) of the
// centre is hit, ring by ring from the centre outwards, 0.1 s apart, in one hit context; then the
// mix's score floats over the centre at double size.
#include <tuple>

#include "board/contents/ItemColor.h"
#include "rule/bombs/IChipMix.h"

class BigExplosionMix : public IChipMix {
 public:
  int maxDistance = 3;
  int2 position;
  ItemColor color = ItemColor::Unknown;
  float waitDelay = 0.1f;
  float shake = 1.0f;
  int score = 0;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(IChipMix::Fields(),
                          std::tuple{Field("maxDistance", &BigExplosionMix::maxDistance),
                                     Field("shake", &BigExplosionMix::shake), Field("score", &BigExplosionMix::score)});
  }

  void Prepare(IChip* first, IChip* second, int2 position) override;
  engine::Routine Destroying() override;
};

#pragma once
// The floating score label over the board. Labels come from the effect pool under the name
// "ScoreEffect" and go back to it when their clip is over.
#include <string>
#include <tuple>

#include "board/contents/ItemColor.h"
#include "engine/Math.h"
#include "engine/render/TextRenderer.h"
#include "rule/effects/AnimationEffect.h"

class ScoreEffect : public AnimationEffect {
 public:
  static constexpr const char* poolKey = "ScoreEffect";

  engine::Ref<engine::TextRenderer> label;
  // The template labels are made from when a caller names none; found on first use.
  static inline engine::Ref<ScoreEffect> mainReference;

  static auto Fields() {
    return std::tuple_cat(AnimationEffect::Fields(), std::tuple{engine::Field("label", &ScoreEffect::label)});
  }

  // Shows a positive score at a world position; nothing for 0 or less.
  static void ShowScore(engine::Vector3 position, int score, ItemColor color, float scale,
                        ScoreEffect* reference = nullptr);
  static void Emit(engine::Vector3 position, const std::string& text, ItemColor color, float scale,
                   ScoreEffect* reference = nullptr);

  // Sets the label's text when it differs.
  void SetScore(const std::string& text);
};

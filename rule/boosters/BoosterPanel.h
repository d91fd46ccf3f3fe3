#pragma once
// The in-level booster bar: one button per booster template of its family that fits the level,
// in name order. A tap queues the booster (a second tap before it runs takes it out again); a tap
// on a booster the player has none of opens the buy popup.
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "rule/boosters/IBooster.h"

class BoosterButton;

// The grid the bar lays its buttons out in: cells of `cellSize` with `spacing` between them,
// `columns` to a row (0: all in one row), the whole block centred inside the bar's padding.
struct BoosterGrid {
  engine::Vector2 cellSize{120, 150};
  engine::Vector2 spacing{10, 0};
  int columns = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;

  static auto Fields() {
    return std::tuple{engine::Field("cellSize", &BoosterGrid::cellSize),
                      engine::Field("spacing", &BoosterGrid::spacing),
                      engine::Field("columns", &BoosterGrid::columns),
                      engine::Field("paddingLeft", &BoosterGrid::paddingLeft),
                      engine::Field("paddingRight", &BoosterGrid::paddingRight),
                      engine::Field("paddingTop", &BoosterGrid::paddingTop),
                      engine::Field("paddingBottom", &BoosterGrid::paddingBottom)};
  }
  // The centre of cell `index` of `count`, relative to the bar's pivot.
  engine::Vector2 CellCentre(int index, int count) const;
};

class BoosterPanel : public engine::Component {
 public:
  enum class Type : int { SingleUse = 0, MultipleUse = 1 };

  // The bar of the scene: the last one created.
  static inline engine::Ref<BoosterPanel> main;

  engine::Ref<BoosterButton> button;
  Type type = Type::MultipleUse;
  engine::Vector2 showPos{};
  engine::Vector2 hidePos{};
  BoosterGrid layoutGroup;

  static auto Fields() {
    // "type" names the component in a template, so the family's setting is "panelType".
    return std::tuple{engine::Field("button", &BoosterPanel::button), engine::Field("panelType", &BoosterPanel::type),
                      engine::Field("layoutGroup", &BoosterPanel::layoutGroup)};
  }

  void Awake() override { main = this; }
  // Init, then slide into view.
  void Show(std::function<void()> callback = {});
  void Hide(bool immediate, std::function<void()> callback = {});
  // Rebuilds the buttons.
  void Init();
  // The buttons the last Init made, in bar order.
  const std::vector<engine::Ref<BoosterButton>>& buttons() const { return buttons_; }
  // Whether a booster template fits the current session (its rule and its goals).
  static bool Validate(IBooster* templ);
  // The templates of a family that fit the session, by name.
  static std::vector<IBooster*> Templates(Type type);

 private:
  engine::Routine Slide(engine::Vector2 target, std::function<void()> callback);
  // The bar's anchored position (its local position when it has no layout rectangle).
  engine::Vector2 Position() const;
  void SetPosition(engine::Vector2 p);
  bool initialized = false;
  std::vector<engine::Ref<BoosterButton>> buttons_;
};

template <>
struct engine::EnumNames<BoosterPanel::Type> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, BoosterPanel::Type> names[] = {
      {"SingleUse", BoosterPanel::Type::SingleUse}, {"MultipleUse", BoosterPanel::Type::MultipleUse}};
};

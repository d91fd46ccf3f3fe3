#pragma once
// The guides of the two chests, shown by their menu buttons while nothing can be opened: the
// star chest's ("Popups/PopupStarChestGuide") and the level-reward chest's
// ("Popups/PopupLevelRewardGuide", which names the level of the next chest). Continue starts the
// next level.
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/popups/Popup.h"

class PopupChestGuide : public Popup {
 public:
  engine::Ref<engine::Button> btnContinue, btnClose;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("btnContinue", &PopupChestGuide::btnContinue),
                                                      Field("btnClose", &PopupChestGuide::btnClose)});
  }

  void Start() override;
  void Continue();
};

class PopupStarChestGuide : public PopupChestGuide {
 public:
  static constexpr const char* kTemplate = "Popups/PopupStarChestGuide";
};

class PopupLevelRewardGuide : public PopupChestGuide {
 public:
  static constexpr const char* kTemplate = "Popups/PopupLevelRewardGuide";
  engine::Ref<engine::Label> txtDesc;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(PopupChestGuide::Fields(), std::tuple{Field("txtDesc", &PopupLevelRewardGuide::txtDesc)});
  }

  void Start() override;
};

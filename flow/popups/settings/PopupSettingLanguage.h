#pragma once
// The language list: rows of entries, each standing for one language with a tick on the chosen
// one. Confirming a new language stores it, reloads the language tables and restarts the menu;
// confirming the current one only closes the popup.
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/Popup.h"
#include "kit/content/Event.h"

class PopupSettingLanguage;

class ChildOfCellLanguage : public engine::Component {
 public:
  engine::Ref<engine::Button> btnSelect;
  engine::Ref<engine::GameObject> imgTick;
  GameManager::Language language = GameManager::Language::English;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("btnSelect", &ChildOfCellLanguage::btnSelect),
                      Field("imgTick", &ChildOfCellLanguage::imgTick),
                      Field("language", &ChildOfCellLanguage::language)};
  }

  engine::Ref<PopupSettingLanguage> settingLang;

  void Start() override;
  void OnShow(PopupSettingLanguage* popup);
};

class CellLanguage : public engine::Component {
 public:
  std::vector<engine::Ref<ChildOfCellLanguage>> langs;
  static auto Fields() { return std::tuple{engine::Field("langs", &CellLanguage::langs)}; }
  void OnShow(PopupSettingLanguage* popup);
};

class PopupSettingLanguage : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupSettingLanguage";

  std::vector<engine::Ref<CellLanguage>> cellLangs;
  engine::Ref<engine::Button> btnSelected, btnClose;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("cellLangs", &PopupSettingLanguage::cellLangs),
                                                      Field("btnSelected", &PopupSettingLanguage::btnSelected),
                                                      Field("btnClose", &PopupSettingLanguage::btnClose)});
  }

  GameManager::Language langSelected = GameManager::Language::English;
  Event<GameManager::Language> OnSelected;

  void Start() override;
  void ShowRows();
  void OnSelect();
};

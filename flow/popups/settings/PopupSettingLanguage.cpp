/*
 * Keeps a pending language choice and the ticks in step. A click on an entry raises the popup's
 * OnSelected with that entry's language; the popup's listener records it in langSelected and
 * redraws the rows, each entry comparing itself with that value. The game's language and the saved
 * setting stay untouched until OnSelect confirms.
 */
#include "flow/popups/settings/PopupSettingLanguage.h"

#include "engine/PlayerPrefs.h"
#include "flow/data/DataLoader.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/SceneString.h"

void ChildOfCellLanguage::Start() {
  if (btnSelect.IsPresent())
    btnSelect->onClick.AddListener([this] {
      AudioAssistant::Shot("UIButton");
      if (settingLang.IsPresent()) settingLang->OnSelected.Invoke(language);
    });
}

// Also links the entry to its popup; until then a click only plays the sound.
void ChildOfCellLanguage::OnShow(PopupSettingLanguage* popup) {
  gameObject()->SetActive(true);
  settingLang = popup;
  if (imgTick.IsPresent()) imgTick->SetActive(popup && language == popup->langSelected);
}

void CellLanguage::OnShow(PopupSettingLanguage* popup) {
  for (auto& l : langs)
    if (l.IsPresent()) l->OnShow(popup);
}

void PopupSettingLanguage::Start() {
  Popup::Start();
  if (btnSelected.IsPresent()) btnSelected->onClick.AddListener([this] { OnSelect(); });
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { Close(); });
  // Read before the first ShowRows, otherwise the tick would start on the English default.
  if (GameManager* gm = GameManager::instance()) langSelected = gm->language;
  OnSelected.Add([this](GameManager::Language lang) {
    langSelected = lang;
    ShowRows();
  });
  ShowRows();
}

void PopupSettingLanguage::ShowRows() {
  for (auto& c : cellLangs)
    if (c.IsPresent()) c->OnShow(this);
}

void PopupSettingLanguage::OnSelect() {
  AudioAssistant::Shot("UIButton");
  GameManager* gm = GameManager::instance();
  if (!gm || langSelected == gm->language) {
    Close();
    return;
  }
  // Stored as the enum's number, so renumbering the languages would change what saved choices
  // mean.
  engine::PlayerPrefs::SetInt(GameManager::kLanguageKey, int(langSelected));
  engine::PlayerPrefs::Save();
  gm->language = langSelected;
  gm->LoadScene(SceneString::MenuScene);
  DataLoader::LoadLanguage(GameManager::LanguageFolder(langSelected));
}

/*
 * Presents release notes through the help popup's list. Start makes one row per note and hands
 * them to the inherited OnShow. Update and ignore both hide the popup by deactivating its object
 * instead of calling Close, and IsShown reads that same active flag.
 */
#include "flow/popups/settings/PopupUpdateNewVersion.h"

#include "engine/Device.h"
#include "engine/ui/RichText.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/Project.h"

void PopupUpdateNewVersion::Start() {
  PopupHelp::Start();
  if (updateBtn.IsPresent()) updateBtn->onClick.AddListener([this] { UpdateBtnClick(); });
  if (ignoreBtn.IsPresent()) ignoreBtn->onClick.AddListener([this] { IgnoreBtnClick(); });
  std::vector<std::shared_ptr<HelpData>> rows;
  for (const std::string& note : FirebaseDatabaseManager::Instance().version.ReleaseNotes) {
    auto row = std::make_shared<HelpData>();
    // Remote text: its markup never styles the popup.
    row->description = engine::RichText::Escape(note);
    // Every note uses element view 0, so the cell needs an element at that index.
    row->TypeData = 0;
    rows.push_back(row);
  }
  OnShow(rows);
}

void PopupUpdateNewVersion::HidePopup() { gameObject()->SetActive(false); }

bool PopupUpdateNewVersion::IsShown() const { return gameObject()->activeSelf(); }

void PopupUpdateNewVersion::UpdateBtnClick() {
  AudioAssistant::Shot("UIButton");
  HidePopup();
  // With no project or an empty link the popup still hides, but no page is opened.
  const std::string link = Project::main() ? Project::main()->internalAppLink() : "";
  if (!link.empty()) engine::Device::OpenURL(link);
}

void PopupUpdateNewVersion::IgnoreBtnClick() {
  AudioAssistant::Shot("UIButton");
  HidePopup();
}

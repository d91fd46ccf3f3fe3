/*
 * Lets the player choose between the progress on the device and the copy kept for the account.
 * OnShow puts one record on each card, Select moves the mark between them, and OnSyncData acts on
 * the flag that Select keeps. Choosing the device saves its progress and closes the popup;
 * choosing the copy replaces the local profile and loads the menu scene.
 */
#include "flow/popups/backup/PopupSyncData.h"

#include "flow/manager/GameManager.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/backend/PlayfabManager.h"
#include "online/services/leaderboard/LeaderboardManager.h"

void PopupSyncData::Data::OnShow(const Database::Backup::ProfileData& record) {
  // Kept whole because OnSyncData later writes this record to the local profile.
  user = record;
  GameManager* gm = GameManager::instance();
  const std::string level = std::to_string(record.levelData.currentLevel);
  if (txtLevel.IsPresent()) txtLevel->text = gm ? gm->GetTextLocalization("Level", level) : "Level " + level;
  if (txtStar.IsPresent()) txtStar->text = std::to_string(record.star);
  // Items and values are read in pairs, so the shorter list ends the loop. With 4 items, 3 values
  // and 2 icon slots it runs three times, and the third pair gets no icon.
  for (size_t i = 0; i < record.itemData.item.size() && i < record.itemData.value.size(); ++i) {
    if (i < imgIconItem.size() && imgIconItem[i].IsPresent() && gm)
      imgIconItem[i]->sprite = gm->GetSpriteItems(ItemID(record.itemData.item[i]));
    if (i < txtValuesItem.size() && txtValuesItem[i].IsPresent())
      txtValuesItem[i]->text = std::to_string(record.itemData.value[i]);
  }
}

void PopupSyncData::Data::OnShowSelect(bool selected) {
  if (imgSelect.IsPresent()) imgSelect->gameObject()->SetActive(selected);
}

void PopupSyncData::Start() {
  Popup::Start();
  // The handlers hold a checked reference, so a click that arrives after the popup is gone does
  // nothing.
  engine::Ref<PopupSyncData> self(this);
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([self] {
      if (self.IsPresent()) self->Close();
    });
  if (btnSyncData.IsPresent())
    btnSyncData->onClick.AddListener([self] {
      if (self.IsPresent()) self->OnSyncData();
    });
  for (bool device : {true, false}) {
    Data* card = device ? dataFromDevice.get() : dataFromFacebookAccount.get();
    if (card && card->btnSelect.IsPresent())
      card->btnSelect->onClick.AddListener([self, device] {
        if (self.IsPresent()) self->Select(device);
      });
  }
  if (dataFromDevice.IsPresent()) dataFromDevice->OnShowSelect(isSelectDevice);
  if (dataFromFacebookAccount.IsPresent()) dataFromFacebookAccount->OnShowSelect(!isSelectDevice);
}

void PopupSyncData::Select(bool device) {
  isSelectDevice = device;
  if (dataFromDevice.IsPresent()) dataFromDevice->OnShowSelect(device);
  if (dataFromFacebookAccount.IsPresent()) dataFromFacebookAccount->OnShowSelect(!device);
  AudioAssistant::Shot("UIButton");
}

void PopupSyncData::OnShow(const Database::Backup::ProfileData& device, const Database::Backup::ProfileData& cloud) {
  if (dataFromDevice.IsPresent()) dataFromDevice->OnShow(device);
  if (dataFromFacebookAccount.IsPresent()) dataFromFacebookAccount->OnShow(cloud);
}

void PopupSyncData::OnSyncData() {
  FirebaseDatabaseManager& database = FirebaseDatabaseManager::Instance();
  // Without an account card there is no copy to take, so the device's progress is used whatever
  // was selected.
  if (isSelectDevice || !dataFromFacebookAccount.IsPresent()) {
    // The device wins: its progress becomes the copy (above the copy's sequence, now seen).
    database.SaveDataWithFaceBookID();
    Close();
    return;
  }
  // Copied out of the card, because the stars are still needed after LoadScene, when the card may
  // be gone.
  const Database::Backup::ProfileData cloud = dataFromFacebookAccount->user;
  // The profile is replaced before the menu is loaded, so the scene starts from the account's
  // progress.
  database.UpdateLocalProfile(cloud);
  if (GameManager* gm = GameManager::instance()) gm->LoadScene("MenuScene");
  if (auto* boards = Morvi::Leaderboard::LeaderboardManager::instance()) {
    if (!boards->lbGlobal) boards->CreateGlobal("TotalStars");
    boards->lbGlobal->PushScore(cloud.star);
  }
  if (PlayfabManager* pm = PlayfabManager::Instance()) pm->UpdateMyData();
}

#pragma once
// The restore chooser ("Popups/PopupSyncData"): the device's progress and the cloud copy side by
// side, the cloud card selected when it opens. Sync with the device chosen writes the device's
// progress as the copy and closes; with the cloud chosen it applies the copy, loads the menu,
// pushes the copy's star total to the star board and writes the player's level to the backend.
// The close button keeps both sides as they are.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/popups/Popup.h"
#include "flow/services/BackupRecord.h"

class PopupSyncData : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupSyncData";

  // One side's card: the level, the star total and the saved items' icons and counts.
  class Data : public engine::Component {
   public:
    engine::Ref<engine::Label> txtLevel, txtStar;
    std::vector<engine::Ref<engine::Image>> imgIconItem;
    std::vector<engine::Ref<engine::Label>> txtValuesItem;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::Image> imgSelect;
    Database::Backup::ProfileData user;

    static auto Fields() {
      using engine::Field;
      return std::tuple{Field("txtLevel", &Data::txtLevel),       Field("txtStar", &Data::txtStar),
                        Field("imgIconItem", &Data::imgIconItem), Field("txtValuesItem", &Data::txtValuesItem),
                        Field("btnSelect", &Data::btnSelect),     Field("imgSelect", &Data::imgSelect)};
    }

    void OnShow(const Database::Backup::ProfileData& record);
    void OnShowSelect(bool selected);
  };

  engine::Ref<Data> dataFromDevice, dataFromFacebookAccount;
  engine::Ref<engine::Button> btnClose, btnSyncData;
  bool isSelectDevice = false;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("dataFromDevice", &PopupSyncData::dataFromDevice),
                   Field("dataFromFacebookAccount", &PopupSyncData::dataFromFacebookAccount),
                   Field("btnClose", &PopupSyncData::btnClose), Field("btnSyncData", &PopupSyncData::btnSyncData)});
  }

  void Start() override;
  void OnShow(const Database::Backup::ProfileData& device, const Database::Backup::ProfileData& cloud);
  void OnSyncData();
  void Select(bool device);
};

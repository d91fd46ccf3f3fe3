#pragma once
// The settings popup: music, sound and notification switches (a strike line shows what is off),
// the language popup, the gift-code button with its badge, social login and logout, the player's
// backend id and the version.
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/popups/Popup.h"
#include "flow/popups/PopupEntry.h"

// The gift code popup the settings open; refused while the game has no template for it.
inline constexpr char kGiftCodePopup[] = "Popups/PopupReceiveGiftCode";
using IGiftCodePopup = PopupEntry<kGiftCodePopup>;

class PopupSetting : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupSetting";

  engine::Ref<engine::Button> musicBtn, soundBtn, notificationBtn, moreGameBtn, btnGiftCode, btnLoginFB, btnLogoutFB,
      closeBtn;
  engine::Ref<engine::GameObject> musicDisableLine, soundDisableLine, notificationDisable, objGiftCodeCount;
  engine::Ref<engine::Image> imgAvatar;
  engine::Ref<engine::Label> txtVersion, txtID;

  static auto Fields() {
    using engine::Field;
    using P = PopupSetting;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("musicBtn", &P::musicBtn), Field("musicDisableLine", &P::musicDisableLine),
                   Field("soundBtn", &P::soundBtn), Field("soundDisableLine", &P::soundDisableLine),
                   Field("notificationBtn", &P::notificationBtn), Field("notificationDisable", &P::notificationDisable),
                   Field("moreGameBtn", &P::moreGameBtn), Field("btnGiftCode", &P::btnGiftCode),
                   Field("btnLoginFB", &P::btnLoginFB), Field("btnLogoutFB", &P::btnLogoutFB),
                   Field("closeBtn", &P::closeBtn), Field("imgAvatar", &P::imgAvatar),
                   Field("txtVersion", &P::txtVersion), Field("txtID", &P::txtID),
                   Field("objGiftCodeCount", &P::objGiftCodeCount)});
  }

  // The local-notification switch (GameNotificationsManager).
  static bool IsEnableNotification();
  static void SetEnableNotification(bool on);

  void Start() override;
  void OnDestroy() override;

  void OnShowAvatar();
  void OnShowGiftCodeCount();
  void OnLoginFBSuccess(bool isAutoLogin);

  void OnMusic();
  void OnSound();
  void OnNotificationBtnClick();
  void OnLanguage();
  void OnBtnGiftCodeClick();
  void OnLogin();
  void OnLogout();
  void OnClose();

 private:
  // The music (or sound) switch: off when above 0, else full; the strike line shows off.
  void Switch(bool music);
  void ShowLoginButtons();
  void ShowNetworkMessage();
  int avatarListener_ = -1;
  int loginListener_ = -1;
};

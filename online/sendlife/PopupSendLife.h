#pragma once
// The popup of the lives menu that sends lives to friends: an invitation row, then the friends of
// the social login with a tick each. Send walks the ticked friends one after the other, waiting
// for each answer; every send the backend accepted pays the sender 1 coin, a refused one pays
// nothing and its reason is shown once the walk ends. Without the social login only the login
// button shows, and the list, select and send buttons answer with the not-logged-in message.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"
#include "flow/popups/Popup.h"
#include "economy/lives/PopupLifeMenu.h"
#include "online/sendlife/SendLifeUI.h"

class PopupSendLife : public Popup, public ISendLifePopup, public engine::ScrollViewDataSource {
 public:
  static constexpr float kRowHeight = 100;

  engine::Ref<engine::ScrollView> scroller;
  engine::Ref<Morvi::SendLifeUI> cellTemplate;
  engine::Ref<engine::Button> btnSelectAll, btnClose, btnSend, btnLogin, btnHelp;
  engine::Ref<engine::GameObject> imgTick;
  engine::Ref<engine::Label> txtNote;
  engine::Ref<engine::UIRect> tfToast;
  bool isSelectAll = true;

  static auto Fields() {
    using engine::Field;
    using P = PopupSendLife;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("scroller", &P::scroller), Field("cellTemplate", &P::cellTemplate),
                   Field("btnSelectAll", &P::btnSelectAll), Field("btnClose", &P::btnClose),
                   Field("btnSend", &P::btnSend), Field("btnLogin", &P::btnLogin), Field("btnHelp", &P::btnHelp),
                   Field("imgTick", &P::imgTick), Field("txtNote", &P::txtNote), Field("tfToast", &P::tfToast)});
  }

  // The rows: none first (the invitation), then the friends' entries.
  std::vector<FriendData*> _data;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnShow();
  void OnResetStateUIItem();
  void OnSelectAll();
  void OnDeSelectAll();
  void OnSend();
  engine::Routine IEOnSend();
  void OnHelp();
  void OnLoginFBSuccess(bool isAutoLogin);
  // Whether a send walk is under way.
  bool sending() const { return sending_; }

  int GetNumberOfCells(engine::ScrollView& view) override;
  float GetCellViewSize(engine::ScrollView& view, int dataIndex) override;
  engine::GameObject* GetCellView(engine::ScrollView& view, int dataIndex) override;

 private:
  bool LoggedIn() const;
  void NotLoggedIn();
  void Toast(const std::string& key);
  void RefreshHeaderTick();
  int loginListener_ = -1, friendsListener_ = -1;
  bool sending_ = false;
};

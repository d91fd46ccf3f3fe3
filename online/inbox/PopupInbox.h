#pragma once
// "Popups/PopupInbox": the inbox's items with a tick each, a header tick that selects or clears
// them all, and Claim, which claims the ticked items one after the other (a refused one shows
// why and stays); the login button for players not logged in with the social account, help, and
// each row's reward detail. While it is open, claimed rewards fly to its Claim button.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "flow/popups/OnlinePopups.h"
#include "flow/popups/Popup.h"
#include "online/inbox/ItemInbox.h"
#include "online/inbox/ItemInboxUI.h"

class PopupInbox : public Popup, public IInboxPopup, public engine::ScrollViewDataSource {
 public:
  static constexpr float kRowHeight = 100;
  static constexpr const char* kNothingSelected = "Message/You_Have_Not_Selected_Any_Message";

  engine::Ref<engine::ScrollView> scroller;
  engine::Ref<Morvi::Inbox::ItemInboxUI> cellViewTemplate;
  engine::Ref<engine::Button> btnSelectAll, btnClaim, btnClose, btnLogin, btnHelp;
  engine::Ref<engine::Image> imgTick;
  engine::Ref<engine::GameObject> objEmpty, objLoading;
  engine::Ref<engine::Transform> tfToast;
  std::vector<engine::Ref<engine::GameObject>> objs;  // not logged in with the social account, logged in

  static auto Fields() {
    using engine::Field;
    using P = PopupInbox;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("scroller", &P::scroller), Field("cellViewTemplate", &P::cellViewTemplate),
                   Field("btnSelectAll", &P::btnSelectAll), Field("btnClaim", &P::btnClaim),
                   Field("btnClose", &P::btnClose), Field("btnLogin", &P::btnLogin), Field("btnHelp", &P::btnHelp),
                   Field("imgTick", &P::imgTick), Field("objEmpty", &P::objEmpty), Field("objLoading", &P::objLoading),
                   Field("tfToast", &P::tfToast), Field("objs", &P::objs)});
  }

  std::vector<std::shared_ptr<Morvi::Inbox::ItemInbox>> _data;
  bool isSelectAll = true;

  void OnShow();
  void OnResetStateUIItem();
  void OnSelectAll();
  void OnDeSelectAll();
  void OnSelectAllClick();
  // A row's tick changed: the header tick shows whether every item is ticked.
  void OnRowTickChanged();
  void OnResetListItem();
  void OnClaim();
  void OnClose();
  void Close() override;
  void OnLogin();
  void OnLoginFacebookSuccess();
  void OnHelp();
  bool claiming() const { return claiming_; }
  // The row on screen showing data index `index`; none when it is not built.
  Morvi::Inbox::ItemInboxUI* RowAt(int index) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  int GetNumberOfCells(engine::ScrollView& view) override;
  float GetCellViewSize(engine::ScrollView& view, int dataIndex) override;
  engine::GameObject* GetCellView(engine::ScrollView& view, int dataIndex) override;

 private:
  engine::Routine IEOnClaim();
  void Toast(const std::string& key);
  void ShowLoginGroups();
  engine::Ref<engine::Transform> tfFxCache;
  int listListener_ = -1, loginListener_ = -1;
  bool claiming_ = false;
};

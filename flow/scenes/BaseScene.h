#pragma once
// The root component of every scene after start-up: it registers with the game manager, owns the
// top bar (lives with "Full", the refill timer or the unlimited icon; coins), the toast, the hand
// pointer and the waiting indicator, and opens and closes popups.
//
// Open popups are kept as one stack of records (name, panel, popup), newest on top. A request's
// record is made when it is accepted, so a second request for the same name is refused until
// that popup has closed; its panel and popup are filled into that same record as they are made,
// and closing removes exactly that record (at the end of its panel's fade-out), whatever order
// popups close in.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/manager/NotificationData.h"
#include "flow/manager/SceneKind.h"
#include "flow/popups/Popup.h"
#include "flow/scenes/NotificationBanner.h"
#include "kit/ui/Toast.h"

class BaseScene : public engine::Component {
 public:
  static constexpr float kPanelAlpha = 0.859375f;
  static constexpr float kFadeSeconds = 0.2f;

  // ---- scene values ----
  engine::Ref<engine::Canvas> canvas;
  ENameSceneStay NameSceneStay = ENameSceneStay::MenuScene;
  engine::Ref<engine::Transform> tfIconLife, tfIconCoin, tfClampAll;
  engine::Ref<Toast> toast;
  engine::Ref<engine::Transform> tfHand;
  engine::Ref<engine::Label> txtLifeValue, txtLifeTime, txtCoin;
  engine::Ref<engine::Button> btnShowLife, btnShowStore;
  engine::Ref<engine::Image> imgUnlimitedLives;
  engine::Ref<engine::Animator> animLife, animCoin;
  engine::Ref<engine::UIRect> rectLife, rectCoin;
  engine::Ref<engine::GameObject> objWaiting;
  // The scene's notification banner, or none (records then wait for a scene that has one).
  engine::Ref<NotificationBanner> notificationGame;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("canvas", &BaseScene::canvas),
                      Field("NameSceneStay", &BaseScene::NameSceneStay),
                      Field("tfIconLife", &BaseScene::tfIconLife),
                      Field("tfIconCoin", &BaseScene::tfIconCoin),
                      Field("tfClampAll", &BaseScene::tfClampAll),
                      Field("toast", &BaseScene::toast),
                      Field("tfHand", &BaseScene::tfHand),
                      Field("txtLifeValue", &BaseScene::txtLifeValue),
                      Field("txtLifeTime", &BaseScene::txtLifeTime),
                      Field("txtCoin", &BaseScene::txtCoin),
                      Field("btnShowLife", &BaseScene::btnShowLife),
                      Field("btnShowStore", &BaseScene::btnShowStore),
                      Field("imgUnlimitedLives", &BaseScene::imgUnlimitedLives),
                      Field("animLife", &BaseScene::animLife),
                      Field("animCoin", &BaseScene::animCoin),
                      Field("rectLife", &BaseScene::rectLife),
                      Field("rectCoin", &BaseScene::rectCoin),
                      Field("objWaiting", &BaseScene::objWaiting),
                      Field("notificationGame", &BaseScene::notificationGame)};
  }

  // ---- runtime ----
  bool isInit = false;

  struct PopupRecord {
    int id = 0;                             // identity of the request
    std::string name;                       // resource path ("Popups/PopupShop")
    engine::Ref<engine::GameObject> panel;  // its dark panel, once made
    engine::Ref<Popup> popup;               // the popup, once made
    bool closing = false;                   // dropped: its panel fades out
  };
  const std::vector<PopupRecord>& popups() const { return records_; }
  // Names of the records, bottom to top.
  std::vector<std::string> currentName() const;
  // The open popups (made and not closing), bottom to top.
  std::vector<Popup*> currentPopups() const;

  // Opens the popup of type T from its template (`T::kTemplate`, "Popups/PopupWin"). `onOpened`
  // gets the popup once it exists, before it starts. A popup already open or being opened is
  // refused with a log line, and so is one whose template does not load. T is the popup's class,
  // or the entry through which a lower layer opens a higher one's popup (flow/popups/PopupEntry.h).
  template <class T>
  bool OpenPopup(std::function<void(T*)> onOpened = {}, bool darkenBackground = true) {
    return OpenPopupAny(
        T::kTemplate,
        [onOpened](Popup* p) {
          if (!onOpened) return;
          if (T* t = dynamic_cast<T*>(p)) onOpened(t);
          else engine::Log::Error("{} is not of the expected popup type", p->gameObject()->name);
        },
        darkenBackground);
  }
  // The template of T's popup is there (a feature whose popup comes later is opened only then).
  template <class T>
  static bool HasTemplate() {
    return engine::Resources::Exists(std::string(T::kTemplate) + ".json");
  }
  // Opens the popup whose template has that path; the game opens its popups by type (OpenPopup).
  bool OpenPopupAny(const std::string& popupName, std::function<void(Popup*)> onOpened, bool darkenBackground);
  // Called by a closing popup: drops it and fades its panel out.
  void ClosePopup(Popup* popup);
  // Closes the top popup as the back key does (never one marked like the win popup).
  void CloseCurrentPopup();

  // The back key of the menu-like scenes: closes the top popup, or opens the quit popup when
  // none is open or opening.
  void HandleBackKey();

  void OnStartLevel();
  void OnShowShop(bool isShowCoin);
  void OnShowLife();
  // Each popup that slides a top-bar part in slides it out again when it closes; with several
  // open (the buy popup that opened the shop and closes behind it) the part slides out only when
  // the last of them lets it go.
  void OnShowUILife();
  void OnHideUILife();
  void OnShowUICoin();
  void OnHideUICoin();
  // The game scene's lives and coins bar parts out of view at once, where the level's own panel
  // is: they slide in only while a popup asks for them.
  void ParkTopBar();
  void OnShowHand(engine::Transform* parent, engine::Vector3 position);
  void OnDisableHand();
  // The scene's listener of a backend login by the social account: the type becomes Facebook,
  // the own data is read and written and the friends load.
  void OnLoginFBSuccess();
  void OnShowWaiting();
  void OnCloseWaiting();
  // Whether the scene has a banner and it is ready for the next notice.
  virtual bool NotificationGameReady();
  virtual void ShowNotification(const NotificationData& item);
  // Rewrites the coin and life numbers (the counts shown, less what is still flying in).
  void OnRefresh();
  // Rewrites the lives part of the top bar: the count or the unlimited icon, "Full" or the timer.
  void RefreshLifeBar();
  virtual void OnSetupIphoneX();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  engine::Transform* PopupParent() const;

 private:
  engine::Routine OpenRoutine(std::string name, std::function<void(Popup*)> onOpened, bool darken);
  engine::Routine Fade(engine::Ref<engine::Image> image, float target, std::function<void()> done);
  engine::Routine TopBarRoutine();
  PopupRecord* Find(int id);
  void RemoveRecord(int id);

  std::vector<PopupRecord> records_;
  int refreshListener_ = -1;
  int loginListener_ = -1;
  int nextRecordId_ = 1;
  // The popups holding each top-bar part in view.
  int lifeShown_ = 0, coinShown_ = 0;
};

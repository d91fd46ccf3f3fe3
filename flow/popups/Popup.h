#pragma once
// Base of every popup: a template loaded by path ("Popups/" + name), opened through the current
// scene (BaseScene::OpenPopup) above its dark panel. When it starts it fills its labels, raises
// `onOpen` and plays its sound; Close() plays the close sound, lets the scene drop it and its
// panel, and destroys it (after its "Close" clip, 0.7 s, when it has an animator).
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "flow/localization/BaseLocalization.h"
#include "kit/content/Event.h"

class BaseScene;

class Popup : public BaseLocalization {
 public:
  engine::Ref<BaseScene> parentScene;
  Event<> onOpen;
  Event<> onClose;
  std::string soundOpen = "PopUp/Tazlet_OpenPopup";
  std::string soundClose = "PopUp/Tazlet_ClosePopup";
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> root;
  float rootBaseSize = 1;
  bool isPopupGameWin = false;
  bool isScale43 = false;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        BaseLocalization::Fields(),
        std::tuple{Field("soundOpen", &Popup::soundOpen), Field("soundClose", &Popup::soundClose),
                   Field("root", &Popup::root), Field("rootBaseSize", &Popup::rootBaseSize),
                   Field("isPopupGameWin", &Popup::isPopupGameWin), Field("isScale43", &Popup::isScale43)});
  }

  bool skipClose() const { return skipClose_; }
  void SetSkipClose(bool skip) { skipClose_ = skip; }
  bool closing() const { return closing_; }

  void Awake() override;
  void Start() override;
  virtual void Close();
  virtual engine::Routine IEClose();
  virtual engine::Routine DestroyPopup();
  void Hide();
  // The popup's name without the clone suffix.
  std::string PopupName() const;

 private:
  bool skipClose_ = false;
  bool closing_ = false;
};

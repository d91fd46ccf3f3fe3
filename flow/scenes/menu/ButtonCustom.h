#pragma once
// A menu feature button behind a level lock: while locked a press shows the toast naming the
// unlock level; once open it runs its action. Each button reports its first appearance of the
// run to analytics. A button whose feature is not in the game yet (`featureReady` false) is
// hidden once it unlocks.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "flow/scenes/menu/LockFeature.h"

class ButtonCustom : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<LockFeature> lockFeature;
  engine::Ref<engine::UIRect> tfToast;
  bool featureReady = true;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("button", &ButtonCustom::button), Field("lockFeature", &ButtonCustom::lockFeature),
                      Field("tfToast", &ButtonCustom::tfToast), Field("featureReady", &ButtonCustom::featureReady)};
  }

  std::function<void()> onClick;
  static inline std::vector<std::string> btnShowUp;

  void Start() override;
  void OnClick();
};

#pragma once
// The in-scene notification banner: it slides over the scene to announce a daily-quest goal or
// an achievement tier reached (with a Collect button that pays the reward on the spot), a
// feature unlocked, or a message. The game manager's display routine hands it one record at a
// time once it is ready; its clip ends with the event EndAnimation, which frees it again.
#include <tuple>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/scenes/NotificationBanner.h"

namespace Morvi::Notification {

class NotificationGame : public NotificationBanner, public engine::AnimationEventReceiver {
 public:
  enum class Etype { Achievement = 0, DailyQuest = 1, UnlockFeature = 2, Message = 3 };

  engine::Ref<engine::Label> txtDesc, txtNote, txtMessage, txtReward;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Button> btnCollect;
  engine::Ref<engine::GameObject> objReward, objNormal, objMessage;
  engine::Ref<engine::Image> imgReward;
  std::string showState = "Show";

  static auto Fields() {
    using engine::Field;
    using N = NotificationGame;
    return std::tuple_cat(
        BaseLocalization::Fields(),
        std::tuple{Field("txtDesc", &N::txtDesc), Field("txtNote", &N::txtNote), Field("txtMessage", &N::txtMessage),
                   Field("txtReward", &N::txtReward), Field("animator", &N::animator),
                   Field("btnCollect", &N::btnCollect), Field("objReward", &N::objReward),
                   Field("objNormal", &N::objNormal), Field("objMessage", &N::objMessage),
                   Field("imgReward", &N::imgReward), Field("showState", &N::showState)});
  }

  // The record shown, while one is.
  const NotificationData* data() const { return hasData_ ? &data_ : nullptr; }

  void Awake() override;
  void Show(const NotificationData& record) override;
  void EndAnimation();
  void OnCollect();
  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 private:
  NotificationData data_;
  bool hasData_ = false;
  bool bound_ = false;
};

}  // namespace Morvi::Notification

#pragma once
// One row of the send-lives list: a friend with a tick (selected for sending) and a marker while
// the send to them runs, or, for the first row, the invitation to friends. A recycled row shows
// whichever friend it was last filled with; its tick changes only that friend.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/services/backend/UserData.h"

namespace Morvi {

class SendLifeUI : public engine::Component {
 public:
  static constexpr size_t kNameLength = 15;

  engine::Ref<engine::Label> TxtUsername;
  engine::Ref<engine::Image> imgAvatar;
  std::string spriteDefault;
  engine::Ref<engine::GameObject> imgTick, imgWaitToRemove;
  engine::Ref<engine::Button> btnTick, btnInvite;
  std::vector<engine::Ref<engine::GameObject>> obj;  // 0: a friend row, 1: the invitation row
  engine::Ref<engine::Image> imgBackground;
  std::vector<std::string> spriteBackground;  // 0: not ticked, 1: ticked

  static auto Fields() {
    using engine::Field;
    using S = SendLifeUI;
    return std::tuple{Field("TxtUsername", &S::TxtUsername),
                      Field("imgAvatar", &S::imgAvatar),
                      Field("spriteDefault", &S::spriteDefault),
                      Field("imgTick", &S::imgTick),
                      Field("imgWaitToRemove", &S::imgWaitToRemove),
                      Field("btnTick", &S::btnTick),
                      Field("btnInvite", &S::btnInvite),
                      Field("obj", &S::obj),
                      Field("imgBackground", &S::imgBackground),
                      Field("spriteBackground", &S::spriteBackground)};
  }

  // The friend shown; none for the invitation row.
  FriendData* friendData = nullptr;

  void Start() override;
  // Fills the row; `onResetState` runs after a tap on the tick.
  void OnShow(FriendData* data, std::function<void()> onResetState);
  void ShowUserName(const std::string& name);
  void LoadAvatar(const std::string& url);
  void ResetState();
  void Invitefriend();
  void SetWaiting(bool waiting);
  void HideTick();

  // The text a name shows as: "Friend" for none, at most 15 characters then "...".
  static std::string ShownName(const std::string& name);

 private:
  std::function<void()> onResetState_;
  bool wired_ = false;
};

}  // namespace Morvi

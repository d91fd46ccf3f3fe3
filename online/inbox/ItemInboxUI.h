#pragma once
// One row of the inbox: the group, title and description of its item's kind, the amount of a
// friend's life with the sender's name and picture once the profile arrives, the tick with its
// button, the reward-detail button (membership and tournament rows) and the marker shown while
// the item's claim runs.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/localization/ScrollCellView.h"
#include "online/inbox/ItemInbox.h"

namespace Morvi::Inbox {

class ItemInboxUI : public ScrollCellView {
 public:
  std::vector<engine::Ref<engine::GameObject>> arrItems;  // by ETypeItemInbox
  std::vector<engine::Ref<engine::Label>> txtTitle, txtDescription;
  engine::Ref<engine::Label> txtValue;
  engine::Ref<engine::Image> imgAvatar;
  std::string spriteDefault;
  engine::Ref<engine::Image> imgTick;
  engine::Ref<engine::Button> btnTick, btnRewardDetail;
  engine::Ref<engine::GameObject> imgWaitToRemove;

  static auto Fields() {
    using engine::Field;
    using R = ItemInboxUI;
    return std::tuple_cat(
        BaseLocalization::Fields(),
        std::tuple{Field("arrItems", &R::arrItems), Field("txtTitle", &R::txtTitle),
                   Field("txtDescription", &R::txtDescription), Field("txtValue", &R::txtValue),
                   Field("imgAvatar", &R::imgAvatar), Field("spriteDefault", &R::spriteDefault),
                   Field("imgTick", &R::imgTick), Field("btnTick", &R::btnTick),
                   Field("btnRewardDetail", &R::btnRewardDetail), Field("imgWaitToRemove", &R::imgWaitToRemove)});
  }

  std::shared_ptr<ItemInbox> itemInbox;
  std::function<void()> OnChangeState;

  // Fills the row; `onChangeState` runs after the tick was toggled.
  void OnShow(std::shared_ptr<ItemInbox> item, std::function<void()> onChangeState);
  void RefreshTick();
  void ShowWaitToRemove(bool on);
  // The sender's picture: the default one, and the address's picture where it can be fetched.
  void LoadAvatar(const std::string& url);

  void Awake() override;

 private:
  void OnTick();
  void OnRewardDetail();
  bool wired_ = false;
};

}  // namespace Morvi::Inbox

#pragma once
// "Popups/PopupPiggyBank": the pig with its coins (fill bar, coins/capacity, a skin for empty,
// filling and full), the level of the next free opening, and the open button: free at every
// hundredth level while the bank holds coins, otherwise the store purchase of the bank, which pays
// the full capacity and grows the bank by a level. The open button does nothing while the bank is
// empty.
//
// The first visit after the feature unlocks walks through the menu tutorial "tutorial.piggybank"
// (1: the pig, 2: the fill bar, 3: the close button with the hand, 4: closing starts a level).
#include <string>
#include <tuple>
#include <vector>

#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/Popup.h"

class PopupPiggyBank : public Popup, public IPiggyBankPopup {
 public:
  static constexpr const char* kTutorialKey = "tutorial.piggybank";

  engine::Ref<engine::GameObject> objFx, objGold, objPlusCapacity;
  engine::Ref<engine::Image> imgProgress;
  engine::Ref<engine::Label> txtprogress, txtNextFree, txtOpen, txtPrice;
  engine::Ref<engine::Button> btnOpen, btnClose, btnHelp;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::string animStart = "start", animStart2 = "start2", animIdle = "idle", animEnd = "end";
  std::vector<std::string> skins{"empty", "filling", "full"};

  static auto Fields() {
    using engine::Field;
    using P = PopupPiggyBank;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("objFx", &P::objFx), Field("objGold", &P::objGold),
                   Field("objPlusCapacity", &P::objPlusCapacity), Field("imgProgress", &P::imgProgress),
                   Field("txtprogress", &P::txtprogress), Field("txtNextFree", &P::txtNextFree),
                   Field("txtOpen", &P::txtOpen), Field("txtPrice", &P::txtPrice), Field("btnOpen", &P::btnOpen),
                   Field("btnClose", &P::btnClose), Field("btnHelp", &P::btnHelp), Field("skeleton", &P::skeleton),
                   Field("animStart", &P::animStart), Field("animStart2", &P::animStart2),
                   Field("animIdle", &P::animIdle), Field("animEnd", &P::animEnd), Field("skins", &P::skins)});
  }

  void Start() override;
  void Update() override;

  // Redraws the popup from the record (and re-evaluates the free opening at a hundredth level).
  void Show();
  void OnOpen();
  void OnHelp();
  void OnCloseButton();

  // The skin shown now (for tests and the tutorial).
  const std::string& skinShown() const { return skin_; }
  bool purchasing() const { return purchasing_; }

 private:
  engine::Routine FillRoutine();
  void SetSkin(size_t index);
  // `coins`: what the purchase paid.
  void OnPurchased(bool ok, int coins);
  static int Tutorial();
  static void SetTutorial(int value);

  std::string skin_;
  bool purchasing_ = false;
  engine::RoutineHandle fill_;
};

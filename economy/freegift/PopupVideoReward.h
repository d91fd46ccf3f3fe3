#pragma once
// "Popups/PopupVideoReward", the menu's free gift: once a day one rewarded video gives three of a
// random booster unlocked at the player's level (offered only while one is), and ten rewarded
// videos watched during the day unlock 40 coins, after which the menu's free-gift button goes
// until the next day. Below, starter-pack cards each run their own one-time three-day sale and
// sell the pack in the store.
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/data/ItemData.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/Popup.h"
#include "kit/profile/ProfileData.h"
#include "kit/profile/SecuredInt.h"

class PopupVideoReward : public Popup, public IVideoRewardPopup {
 public:
  static constexpr int kVideosForCoins = 10;
  static constexpr const char* kBoosterWatchedKey = "video.reward.freegift.watched";
  static constexpr const char* kCollectedKey = "getfreegift.today";

  // One starter-pack card: its sale starts the first time it is shown at or above the unlock
  // level of "StarterPack", lasts three days on the device clock and never starts again. Its end
  // is kept in whole seconds under "sake.pack.timeleft" + the pack id (a 64-bit value: the count
  // does not fit 32 bits); the store marks a bought card's pack ("sale.pack.bought" + id).
  class StarterPack : public engine::Component {
   public:
    int packId = 0;
    engine::Ref<engine::GameObject> objPack;
    engine::Ref<engine::Label> txtTitle, txtTimeLeft, txtTime, txtSaleRate, txtCoinValue, txtUnlimitedLiveValue,
        txtBoosterValue, txtStartBoosterValue, txtNotSale, txtPrice;
    engine::Ref<engine::Button> btnBuy;

    static auto Fields() {
      using engine::Field;
      using S = StarterPack;
      return std::tuple{Field("packId", &S::packId),
                        Field("objPack", &S::objPack),
                        Field("txtTitle", &S::txtTitle),
                        Field("txtTimeLeft", &S::txtTimeLeft),
                        Field("txtTime", &S::txtTime),
                        Field("txtSaleRate", &S::txtSaleRate),
                        Field("txtCoinValue", &S::txtCoinValue),
                        Field("txtUnlimitedLiveValue", &S::txtUnlimitedLiveValue),
                        Field("txtBoosterValue", &S::txtBoosterValue),
                        Field("txtStartBoosterValue", &S::txtStartBoosterValue),
                        Field("txtNotSale", &S::txtNotSale),
                        Field("txtPrice", &S::txtPrice),
                        Field("btnBuy", &S::btnBuy)};
    }

    void Show();
    void Off();
    void ShowLeftTime(DateTime now);
    void OnBuy();
    void OnDestroy() override { Off(); }
    bool shown() const { return objPack.IsPresent() && objPack->activeSelf(); }
    // The sale's end, whole seconds since 1 January of the year 1 (0: never started).
    std::int64_t timeLeft() const { return _timeLeft ? _timeLeft->Data() : 0; }

   private:
    void Hide();
    void OnPurchased(bool ok);

    std::unique_ptr<LongProfileData> _timeLeft;
    StarterPackData _starterPackData;
    int secondListener_ = -1;
    bool wired_ = false;
  };

  engine::Ref<engine::UIRect> tfToast;
  engine::Ref<engine::Image> imgProgress;
  engine::Ref<engine::Label> txtValueProgress;
  engine::Ref<engine::Button> btnGetReward, btnClose, btnCollect, btnInforReward, btnHelp;
  engine::Ref<engine::GameObject> btnCollectNotDone;
  engine::Ref<engine::SkeletonAnimation> animReward;
  std::vector<engine::Ref<StarterPack>> starterPacks;

  static auto Fields() {
    using engine::Field;
    using P = PopupVideoReward;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("tfToast", &P::tfToast), Field("imgProgress", &P::imgProgress),
                                     Field("txtValueProgress", &P::txtValueProgress),
                                     Field("btnGetReward", &P::btnGetReward), Field("btnClose", &P::btnClose),
                                     Field("btnCollect", &P::btnCollect), Field("btnInforReward", &P::btnInforReward),
                                     Field("btnHelp", &P::btnHelp), Field("btnCollectNotDone", &P::btnCollectNotDone),
                                     Field("animReward", &P::animReward), Field("starterPacks", &P::starterPacks)});
  }

  SecuredInt coinReward{0};

  void Start() override;
  void OnDisable() override;

  void OnClick();
  void OnCollectVideoProgress();
  void OnShowInforReward();
  void OnShowHelp();
  void OnVideoProgress();

  // The bar's fill, 0 to 1.
  static float Progress();
  // The daily booster video can be offered: not taken today and a booster is unlocked.
  static bool BoosterVideoOffered();

 private:
  void OnVideoClosed(bool rewarded);
  void SetProtected(bool on);
};

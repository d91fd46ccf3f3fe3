#pragma once
// The economy's popups as the flow opens them: the top bar's shop and lives, level selection
// without a life, the menu's piggy bank, membership and free gift. The buy popup's entry is
// IBuyItemPopup.
#include "flow/popups/PopupEntry.h"

inline constexpr char kShopPopup[] = "Popups/PopupShop";
inline constexpr char kLifeMenuPopup[] = "Popups/PopupLifeMenu";
inline constexpr char kOutOfLifePopup[] = "Popups/PopupOutOfLife";
inline constexpr char kPiggyBankPopup[] = "Popups/PopupPiggyBank";
inline constexpr char kVipPopup[] = "Popups/PopupVip";
inline constexpr char kVideoRewardPopup[] = "Popups/PopupVideoReward";

using IShopPopup = PopupEntry<kShopPopup>;
using ILifeMenuPopup = PopupEntry<kLifeMenuPopup>;
using IOutOfLifePopup = PopupEntry<kOutOfLifePopup>;
using IPiggyBankPopup = PopupEntry<kPiggyBankPopup>;
using IVipPopup = PopupEntry<kVipPopup>;
using IVideoRewardPopup = PopupEntry<kVideoRewardPopup>;

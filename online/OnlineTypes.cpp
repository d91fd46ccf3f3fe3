/*
 * Ties text names to the online features' C++ types: popups go to the popup registry, while list
 * rows and the gift code manager go to the engine's component registry. The inbox manager is
 * installed in the same pass.
 */
#include "online/OnlineTypes.h"

#include "engine/Templates.h"
#include "flow/popups/PopupTypes.h"
#include "online/giftcode/PopupReceiveGiftCode.h"
#include "online/giftcode/ReceiveGiftCodeManager.h"
#include "online/inbox/InboxManager.h"
#include "online/inbox/ItemInboxUI.h"
#include "online/inbox/PopupInbox.h"
#include "online/leaderboard/PopupLeaderboard.h"
#include "online/leaderboard/UserLeaderboardUI.h"
#include "online/sendlife/PopupSendLife.h"
#include "online/sendlife/SendLifeUI.h"
#include "online/tournament/PopupTournament.h"

void RegisterOnlineTypes() {
  // The registered name leaves out the namespace, so the string is not the type's full C++ name.
  // Renaming the class does not change the string.
  engine::ComponentRegistry::Register<Morvi::Inbox::ItemInboxUI>("ItemInboxUI");
  PopupTypes::Register<PopupInbox>("PopupInbox");
  InboxManager::Install();
  engine::ComponentRegistry::Register<ReceiveGiftCodeManager>("ReceiveGiftCodeManager");
  PopupTypes::Register<PopupReceiveGiftCode>("PopupReceiveGiftCode");
  PopupTypes::Register<PopupSendLife>("PopupSendLife");
  engine::ComponentRegistry::Register<Morvi::SendLifeUI>("SendLifeUI");
  PopupTypes::Register<PopupTournament>("PopupTournament");
  engine::ComponentRegistry::Register<TournamentRowUI>("TournamentRowUI");
  PopupTypes::Register<Morvi::Leaderboard::PopupLeaderboard>("PopupLeaderboard");
  engine::ComponentRegistry::Register<Morvi::Leaderboard::UserLeaderboardUI>("UserLeaderboardUI");
}

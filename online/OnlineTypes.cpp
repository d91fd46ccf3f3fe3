#include "online/OnlineTypes.h"

#include "engine/Templates.h"
#include "online/giftcode/PopupReceiveGiftCode.h"
#include "online/giftcode/ReceiveGiftCodeManager.h"
#include "online/sendlife/PopupSendLife.h"
#include "online/sendlife/SendLifeUI.h"
#include "online/tournament/PopupTournament.h"

void RegisterOnlineTypes() {
  engine::ComponentRegistry::Register<ReceiveGiftCodeManager>("ReceiveGiftCodeManager");
  engine::ComponentRegistry::Register<PopupReceiveGiftCode>("PopupReceiveGiftCode");
  engine::ComponentRegistry::Register<PopupSendLife>("PopupSendLife");
  engine::ComponentRegistry::Register<Morvi::SendLifeUI>("SendLifeUI");
  engine::ComponentRegistry::Register<PopupTournament>("PopupTournament");
  engine::ComponentRegistry::Register<TournamentRowUI>("TournamentRowUI");
}

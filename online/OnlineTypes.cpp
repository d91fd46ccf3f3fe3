#include "online/OnlineTypes.h"

#include "engine/Templates.h"
#include "online/inbox/InboxManager.h"
#include "online/inbox/ItemInboxUI.h"
#include "flow/popups/PopupTypes.h"
#include "online/inbox/PopupInbox.h"

void RegisterOnlineTypes() {
  engine::ComponentRegistry::Register<Morvi::Inbox::ItemInboxUI>("ItemInboxUI");
  PopupTypes::Register<PopupInbox>("PopupInbox");
  InboxManager::Install();
}

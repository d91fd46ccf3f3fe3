#include "retention/RetentionTypes.h"

#include "engine/Templates.h"
#include "retention/RetentionHub.h"
#include "retention/cards/GiftCard.h"
#include "retention/cards/StarChestAnim.h"
#include "retention/notification/NotificationGame.h"

void RegisterRetentionTypes() {
  engine::ComponentRegistry::Register<Morvi::Notification::NotificationGame>("NotificationGame");
  engine::ComponentRegistry::Register<StarChestAnim>("StarChestAnim");
  engine::ComponentRegistry::Register<GiftCard>("GiftCard");
  RetentionHub::Install();
}

// A grant as the player record takes it: credited and stored, or refused with nothing changed
// and the reason told, so that a caller (a purchase, a spend of coins) can stop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/profile/CurrentUser.h"
#include "kit/profile/Grant.h"
#include "kit/profile/UserUtils.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/values/EnumText.h"
#include "tests/kit/profile/ProfileFixture.h"

namespace {

class GrantTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    Open();
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    user = CurrentUser::main();
    for (auto [id, count] :
         {std::pair{ItemID::coin, 100}, {ItemID::life, 3}, {ItemID::lifeslot, 5}, {ItemID::BreakNChips, 1}})
      user->inventory.Set(id, count);
  }
  // The count in the record as the device holds it.
  static int Stored(ItemID id) {
    auto stored = UserUtils::ReadProfileFromDevice();
    return stored ? int(stored->Item(id)) : -1;
  }
  CurrentUser* user = nullptr;
};

TEST_F(GrantTest, CreditedGrantsChangeTheCountAndReachTheDeviceRefusedOnesChangeNothing) {
  struct Case {
    Grant grant;
    GrantOutcome outcome;
    int after;  // the item's count afterwards, held and stored
  };
  const Case cases[] = {
      {{ItemID::coin, 250, "FreePack", "MenuScene_PopupShop"}, GrantOutcome::Credited, 350},
      {{ItemID::coin, -350, "BuyMove", "GameScene_PopupOutOfMove"}, GrantOutcome::Credited, 0},
      {{ItemID::coin, -1, "BuyMove", "GameScene_PopupOutOfMove"}, GrantOutcome::NotEnough, 0},
      {{ItemID::BreakNChips, -2, "BoosterUsed", "GameScene"}, GrantOutcome::NotEnough, 1},
      {{ItemID::life, 2, "Refill", "MenuScene"}, GrantOutcome::Credited, 5},
      {{ItemID::life, 1, "Refill", "MenuScene"}, GrantOutcome::LivesFull, 5},
      {{ItemID::life, -1, "LevelLost", "GameScene"}, GrantOutcome::Credited, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.grant.item) + " " + std::to_string(c.grant.amount));
    EXPECT_EQ(user->Check(c.grant), c.outcome);
    EXPECT_EQ(user->Credit(c.grant), c.outcome);
    EXPECT_EQ(user->Item(c.grant.item), c.after);
    if (c.outcome == GrantOutcome::Credited) {
      EXPECT_EQ(Stored(c.grant.item), c.after);
    }
  }
}

TEST_F(GrantTest, MinutesOfUnlimitedLivesExtendTheUnlimitedLivesOnceTheClockHasItsTime) {
  const Grant minutes{ItemID::UnlimitedLive, 90, "OnPurchaseSuccessed", "MenuScene_PopupShop"};
  // Before the clock has its time there is nothing to count them from: refused, not lost.
  EXPECT_EQ(user->Credit(minutes), GrantOutcome::ClockUnknown);
  EXPECT_EQ(user->lifeSystem->GetUnlimitedHours(), 0.f);
  TrueTime::now = DateTime::FromDate(2026, 6, 1, 10, 0, 0);
  EXPECT_EQ(user->Credit({ItemID::UnlimitedLive, 90, "OnPurchaseSuccessed", "MenuScene_PopupShop"}),
            GrantOutcome::Credited);
  EXPECT_NEAR(user->lifeSystem->GetUnlimitedHours(), 1.5f, 0.02f);
  // Not an item of the inventory: its count stays as it was.
  EXPECT_EQ(user->Item(ItemID::UnlimitedLive), 0);
}

}  // namespace

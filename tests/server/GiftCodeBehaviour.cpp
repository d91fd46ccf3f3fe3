// Gift codes on the backend, over every storage of the behaviour fixture.
#include "server/core/GiftCodes.h"
#include "tests/server/BackendBehaviour.h"

namespace server::testing {

namespace {
// The two item lists pair up by index: this record gives 100 of item 0 and 3 of item 1.
Json Record(const std::string& expires) {
  return Json{{"items", {{"IDItems", {0, 1}}, {"ValueItems", {100, 3}}}}, {"expireDate", expires}, {"note", "Welcome"}};
}
}  // namespace

// Hands back the answer unchecked, so the same helper serves the tests that expect a refusal.
Answer BackendBehaviour::PublishGiftCode(const std::string& code, Json record) {
  return Operator("PublishGiftCode", Json{{"code", code}, {"record", std::move(record)}});
}

Answer BackendBehaviour::RedeemGiftCode(const Player& p, const std::string& code) {
  return Call(p.session, "RedeemGiftCode", Json{{"code", code}});
}

// The first character of a code picks its kind: 0 is used up by the first player to redeem it, 1
// can be redeemed once by each player.
TEST_P(BackendBehaviour, GiftCodeOneUseOnceInTotalSharedOncePerPlayer) {
  day = *GiftCodes::DayOfDate("2026/6/15");
  Player a = Device("dev-a"), b = Device("dev-b");
  ASSERT_TRUE(PublishGiftCode("0ABCDEFGHIJ", Record("2026/6/30")).ok);
  ASSERT_TRUE(PublishGiftCode("1ABCDEFGHIJ", Record("2026/6/30")).ok);

  Answer first = RedeemGiftCode(a, "0ABCDEFGHIJ");
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.value["items"]["ValueItems"], Json({100, 3}));
  EXPECT_EQ(first.value["note"], "Welcome");
  // Redeeming a one-use code removes its record, so even the player who got the items sees
  // kNotFound and not kAlreadyRedeemed.
  EXPECT_EQ(RedeemGiftCode(b, "0ABCDEFGHIJ").error, errors::kNotFound);  // gone with its one use
  EXPECT_EQ(RedeemGiftCode(a, "0ABCDEFGHIJ").error, errors::kNotFound);

  EXPECT_TRUE(RedeemGiftCode(a, "1ABCDEFGHIJ").ok);
  EXPECT_EQ(RedeemGiftCode(a, "1ABCDEFGHIJ").error, errors::kAlreadyRedeemed);  // a second device of a
  EXPECT_TRUE(RedeemGiftCode(b, "1ABCDEFGHIJ").ok);
  EXPECT_EQ(Operator("ListGiftCodes", {}).value["codes"].size(), 1u);  // the shared code stays
}

// The fixture's day is the backend's clock, counted from 1970/1/1. It starts here at 20619
// (2026/6/15), so a code dated the 15th still works and one dated the 14th has expired.
TEST_P(BackendBehaviour, GiftCodeExpiryDayCountsAndExpiredCodeIsKept) {
  day = *GiftCodes::DayOfDate("2026/6/15");
  Player a = Device("dev-a");
  ASSERT_TRUE(PublishGiftCode("0TODAY00000", Record("2026/6/15")).ok);
  ASSERT_TRUE(PublishGiftCode("0YESTERDAY0", Record("2026/6/14")).ok);
  ASSERT_TRUE(PublishGiftCode("1YESTERDAY0", Record("2026/06/14")).ok);
  EXPECT_TRUE(RedeemGiftCode(a, "0TODAY00000").ok);
  EXPECT_EQ(RedeemGiftCode(a, "0YESTERDAY0").error, errors::kExpired);
  EXPECT_EQ(RedeemGiftCode(a, "1YESTERDAY0").error, errors::kExpired);
  // Neither consumed nor marked: the operator still sees both.
  EXPECT_EQ(Operator("ListGiftCodes", {}).value["codes"].size(), 2u);
  // Back to 20618, the last valid day of both remaining codes. The redeem succeeds only because
  // the refused attempt above left no marker for this player.
  day -= 1;
  EXPECT_TRUE(RedeemGiftCode(a, "1YESTERDAY0").ok);

  // Now 20620 (2026/6/16), past both dates. The shared code is purged although a player has
  // redeemed it, and the comparison also fixes the order of the deleted codes.
  day += 2;
  Answer purged = Operator("PurgeExpiredGiftCodes", {});
  ASSERT_TRUE(purged.ok);
  EXPECT_EQ(purged.value["deleted"], Json({"0YESTERDAY0", "1YESTERDAY0"}));
  EXPECT_TRUE(Operator("ListGiftCodes", {}).value["codes"].empty());
}

TEST_P(BackendBehaviour, GiftCodeDeleteTakesTheMarkersAlong) {
  day = *GiftCodes::DayOfDate("2026/6/15");
  Player a = Device("dev-a");
  ASSERT_TRUE(PublishGiftCode("1SHARED0000", Record("2026/7/1")).ok);
  ASSERT_TRUE(RedeemGiftCode(a, "1SHARED0000").ok);
  Answer deleted = Operator("DeleteGiftCode", Json{{"code", "1SHARED0000"}});
  ASSERT_TRUE(deleted.ok);
  // One marker, since one player redeemed the code.
  EXPECT_EQ(deleted.value["markers"], 1);
  EXPECT_EQ(RedeemGiftCode(a, "1SHARED0000").error, errors::kNotFound);
  EXPECT_EQ(Operator("DeleteGiftCode", Json{{"code", "1SHARED0000"}}).error, errors::kNotFound);
  // Published again under the same name, it is a new code for everyone.
  ASSERT_TRUE(PublishGiftCode("1SHARED0000", Record("2026/7/1")).ok);
  // A marker left over from the first publication would make this kAlreadyRedeemed.
  EXPECT_TRUE(RedeemGiftCode(a, "1SHARED0000").ok);
}

TEST_P(BackendBehaviour, GiftCodeRefusals) {
  Player a = Device("dev-a");
  // The far-off date keeps expiry out of this test, which leaves the fixture's day alone.
  ASSERT_TRUE(PublishGiftCode("1TAKEN00000", Record("2999/1/1")).ok);
  EXPECT_EQ(PublishGiftCode("1TAKEN00000", Record("2999/1/1")).error, errors::kAlreadyExists);
  struct Case {
    const char* what;
    std::string code;
    Json record;
  };
  // Two item ids with one amount, so the second item would have none.
  Json unequal = Record("2999/1/1");
  unequal["items"]["ValueItems"] = {1};
  Json zero = Record("2999/1/1");
  // One zero is enough to refuse the record, even though the other amount is valid.
  zero["items"]["ValueItems"] = {0, 1};
  for (const Case& c :
       {Case{"bad date", "1NEW0000000", Record("2999/13/1")}, Case{"not a date", "1NEW0000000", Record("tomorrow")},
        Case{"unequal items", "1NEW0000000", unequal}, Case{"zero amount", "1NEW0000000", zero},
        Case{"short code", "1NEW", Record("2999/1/1")}, Case{"lower case", "1new0000000", Record("2999/1/1")},
        Case{"path", "../x0000000", Record("2999/1/1")}}) {
    EXPECT_EQ(PublishGiftCode(c.code, c.record).error, errors::kInvalidArguments) << c.what;
  }
  // Two of these differ from the published code only by a trailing space or by case: input is
  // refused as it stands, neither trimmed nor converted to upper case.
  for (const char* code : {"../x", "a/b", "1TAKEN00000 ", "", "1taken00000"})
    EXPECT_EQ(RedeemGiftCode(a, code).error, errors::kInvalidArguments) << code;
  // Only the operator publishes, lists or deletes.
  EXPECT_EQ(Call(a.session, "Operator.ListGiftCodes", Json{{"operatorKey", "guess"}}).error, errors::kNotAllowed);
  // Without the "Operator." prefix the name is no operation at all for a player, hence a different
  // error from the call above.
  EXPECT_EQ(Call(a.session, "PublishGiftCode", Json{{"code", "1MINE000000"}, {"record", Record("2999/1/1")}}).error,
            errors::kUnknownOperation);
  // The code exists and is valid, so the missing session alone causes the refusal.
  EXPECT_EQ(Call("", "RedeemGiftCode", Json{{"code", "1TAKEN00000"}}).error, errors::kNotLoggedIn);
}

TEST(GiftCodeDates, ReadsDayMonthYear) {
  EXPECT_EQ(GiftCodes::DayOfDate("1970/1/1"), 0);
  // 2024 is a leap year, so 29 February is the day just before 1 March; 2026/2/29 below must fail.
  EXPECT_EQ(GiftCodes::DayOfDate("2024/2/29"), *GiftCodes::DayOfDate("2024/3/1") - 1);
  EXPECT_EQ(GiftCodes::DayOfDate("2026/01/05"), GiftCodes::DayOfDate("2026/1/5"));
  // Text is read strictly as year/month/day: a wrong separator, a missing or extra part, a space
  // or a five-digit year gives no day.
  for (const char* bad : {"2026/2/29", "2026/0/1", "2026/1/32", "2026-1-1", "2026/1", "2026/1/1/1", "", "x/1/1",
                          "2026/1/ 1", "12345/1/1"})
    EXPECT_FALSE(GiftCodes::DayOfDate(bad)) << bad;
}

}  // namespace server::testing

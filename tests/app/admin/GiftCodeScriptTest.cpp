// Gift codes end to end: the operator publishes on a backend folder, and the whole game, run
// headless on the same folder, redeems them from the settings popup.
#include <gtest/gtest.h>

#include "app/admin/AdminBackend.h"
#include "support/SimRun.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> States(const std::string& out) {
  std::vector<Json> lines;
  for (const auto& line : morvi_test::Lines(out)) {
    Json j = Json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("scene")) lines.push_back(j);
  }
  return lines;
}

TEST(GiftCodeScript, RedeemsFromTheSettingsPopup) {
  const std::string dir = morvi_test::TempDir("giftcode-script");
  {
    admin::EmbeddedAdminBackend op(dir + "/backend", "op-secret");
    auto publish = [&](const std::string& code, Json ids, Json values, const std::string& expires) {
      auto a = op.Call(
          "PublishGiftCode",
          Json{
              {"code", code},
              {"record",
               {{"items", {{"IDItems", ids}, {"ValueItems", values}}}, {"expireDate", expires}, {"note", "Welcome"}}}});
      ASSERT_TRUE(a.ok) << a.error << " " << a.reason;
    };
    publish("1WELCOME000", {0, 1}, {50, 3}, "2999/1/1");
    publish("0WELCOME000", {0}, {2}, "2999/1/1");
    publish("1EXPIRED000", {0}, {500}, "2020/1/1");
  }
  const auto run = morvi_test::Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/giftcode-redeem.txt",
                                   "env MORVI_DATA_DIR=" + dir + "/data MORVI_BACKEND_DIR=" + dir + "/backend");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto s = States(run.out);
  ASSERT_EQ(s.size(), 7u) << run.out;
  EXPECT_EQ(s[0]["popups"], Json::array({"PopupSetting", "PopupReceiveGiftCode"})) << s[0];
  EXPECT_EQ(s[0]["backend"], true);
  EXPECT_TRUE(s[0]["tournament"].is_null());
  const int coins = s[0]["coins"];
  // Credited as the backend granted it: 50 coins now, 3 lives to the inbox.
  EXPECT_EQ(s[1]["coins"], coins + 50) << s[1];
  EXPECT_EQ(s[1]["giftCodeLives"], 3);
  EXPECT_EQ(s[1]["giftCodeRequests"], 1);
  EXPECT_EQ(s[1]["popups"].back(), "PopupVipDetail");
  // Again on this device: refused without a request.
  EXPECT_EQ(s[2]["toast"], "Message/GiftCodeReceived");
  EXPECT_EQ(s[2]["giftCodeRequests"], 1);
  EXPECT_EQ(s[2]["coins"], coins + 50);
  EXPECT_EQ(s[3]["toast"], "Message/GiftCodeInvalid");
  EXPECT_EQ(s[3]["giftCodeRequests"], 1);
  EXPECT_EQ(s[4]["toast"], "Message/GiftCodeExpired");
  EXPECT_EQ(s[4]["giftCodeRequests"], 2);
  EXPECT_EQ(s[4]["coins"], coins + 50);
  EXPECT_EQ(s[5]["coins"], coins + 52);
  EXPECT_EQ(s[5]["giftCodeLives"], 3);

  admin::EmbeddedAdminBackend op(dir + "/backend", "op-secret");
  const server::Answer listed = op.Call("ListGiftCodes", {});
  Json codes = Json::array();
  for (const auto& c : listed.value["codes"]) codes.push_back(c["code"]);
  EXPECT_EQ(codes, Json::array({"1EXPIRED000", "1WELCOME000"}));  // the one-use code is gone
}

}  // namespace

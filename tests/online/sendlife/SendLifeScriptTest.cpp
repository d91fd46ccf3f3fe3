// Sending lives from the lives menu in the whole game, headless: two players on one backend.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/SimRun.h"

namespace {

using Json = nlohmann::ordered_json;

// Plays two scripts through the simulator, Bob's before Ann's, with a data folder each and one
// shared backend folder, so what Bob's run stored is there when Ann's starts. Ann's output is then
// reduced to its state lines, and the coins, popups and toast are checked from one state to the
// next.
std::vector<Json> States(const std::string& out) {
  std::vector<Json> lines;
  for (const auto& l : morvi_test::Lines(out)) {
    // With exceptions off, a line that isn't JSON parses to a discarded value, which is_object()
    // rejects, so other output is skipped instead of ending the test.
    Json j = Json::parse(l, nullptr, false);
    if (j.is_object() && j.contains("scene")) lines.push_back(j);
  }
  return lines;
}

morvi_test::SimRun RunAs(const std::string& script, const std::string& data, const std::string& backend) {
  return morvi_test::Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/" + script,
                         "env MORVI_DATA_DIR=" + data + " MORVI_BACKEND_DIR=" + backend);
}

TEST(SendLifeScript, FromTheLivesMenuToAFriend) {
  const std::string shared = morvi_test::TempDir("sendlife-backend");
  const auto bob = RunAs("social-bob-first.txt", morvi_test::TempDir("sendlife-bob"), shared);
  ASSERT_EQ(bob.status, 0) << bob.err;
  const auto ann = RunAs("sendlife-ann.txt", morvi_test::TempDir("sendlife-ann"), shared);
  ASSERT_EQ(ann.status, 0) << ann.out << ann.err;
  const auto s = States(ann.out);
  ASSERT_EQ(s.size(), 4u) << ann.out;
  EXPECT_EQ(s[0]["login"], "Facebook");
  EXPECT_EQ(s[0]["popups"], Json::array({"PopupLifeMenu", "PopupSendLife"})) << s[0];
  EXPECT_EQ(s[1]["coins"], s[0]["coins"].get<int>() + 1) << s[1];  // the one send the backend took
  EXPECT_EQ(s[2]["coins"], s[1]["coins"]);
  EXPECT_EQ(s[2]["toast"], "Message/You_Have_Not_Selected_Any_Friend");
}

}  // namespace

// Two players on one machine with one backend between them (MORVI_BACKEND_DIR): Ann sends Bob a
// life, and on Bob's next run it waits in his inbox, which he opens from the menu and claims.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/SimRun.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> JsonLines(const std::string& out) {
  std::vector<Json> lines;
  for (const auto& l : morvi_test::Lines(out)) lines.push_back(Json::parse(l, nullptr, false));
  return lines;
}

morvi_test::SimRun RunAs(const std::string& script, const std::string& data, const std::string& backend) {
  return morvi_test::Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/" + script,
                         "env MORVI_DATA_DIR=" + data + " MORVI_BACKEND_DIR=" + backend);
}

TEST(InboxScriptTest, AFriendsLifeReachesTheInboxAndItsClaimAddsALife) {
  const std::string shared = morvi_test::TempDir("inbox-backend");
  const std::string bobData = morvi_test::TempDir("inbox-bob"), annData = morvi_test::TempDir("inbox-ann");
  const auto bob = RunAs("social-bob-first.txt", bobData, shared);
  ASSERT_EQ(bob.status, 0) << bob.err;
  const auto ann = RunAs("social-ann-sends.txt", annData, shared);
  ASSERT_EQ(ann.status, 0) << ann.err;

  const auto claims = RunAs("inbox-bob-claims.txt", bobData, shared);
  ASSERT_EQ(claims.status, 0) << claims.err;
  const auto lines = JsonLines(claims.out);
  ASSERT_EQ(lines.size(), 4u) << claims.out;  // the three state lines and the final one
  EXPECT_EQ(lines[0]["login"], "Facebook") << claims.out;
  EXPECT_EQ(lines[0]["inbox"], 1) << claims.out;
  // The level left after a move took a life; the claim gives it back and empties the inbox.
  EXPECT_EQ(lines[1]["scene"], "MenuScene") << claims.out;
  const int lives = lines[1]["lives"].get<int>();
  EXPECT_EQ(lines[1]["inbox"], 1) << claims.out;
  EXPECT_EQ(lines[2]["popups"], Json::array({"PopupInbox"})) << claims.out;
  EXPECT_EQ(lines[2]["lives"], lives + 1) << claims.out;
  EXPECT_EQ(lines[2]["inbox"], 0) << claims.out;
}

}  // namespace

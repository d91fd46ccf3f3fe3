// Two players on one machine, each with a data folder of their own and one backend between them
// (MORVI_BACKEND_DIR): Bob logs in with the social account from the settings popup, Ann does the
// same and sends him a life, and Bob's next run finds it on the backend.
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

TEST(SocialScriptTest, ALifeSentFromOneDeviceReachesTheFriendsNextRun) {
  const std::string shared = morvi_test::TempDir("social-backend");
  const std::string bobData = morvi_test::TempDir("social-bob"), annData = morvi_test::TempDir("social-ann");

  const auto bob = RunAs("social-bob-first.txt", bobData, shared);
  ASSERT_EQ(bob.status, 0) << bob.err;
  auto lines = JsonLines(bob.out);
  ASSERT_EQ(lines.size(), 2u) << bob.out;
  EXPECT_EQ(lines[0]["login"], "Facebook") << bob.out;
  EXPECT_EQ(lines[0]["backend"], true) << bob.out;
  EXPECT_EQ(lines[0]["popups"], Json::array({"PopupSetting"})) << bob.out;

  const auto ann = RunAs("social-ann-sends.txt", annData, shared);
  ASSERT_EQ(ann.status, 0) << ann.err;
  lines = JsonLines(ann.out);
  ASSERT_EQ(lines.size(), 6u) << ann.out;
  // Both data folders are on one machine: its device account is Bob's, whose profile keeps its
  // secret, so Ann's device login is refused and she has no backend session until her social login.
  EXPECT_EQ(lines[0]["login"], "NoInternet") << ann.out;
  EXPECT_EQ(lines[0]["backend"], false) << ann.out;
  EXPECT_EQ(lines[1]["login"], "Facebook") << ann.out;
  EXPECT_EQ(lines[2], (Json{{"send", "bob"}, {"ok", true}, {"message", ""}})) << ann.out;
  EXPECT_EQ(lines[3], (Json{{"send", "bob"}, {"ok", false}, {"message", "Message/Send_Life_Already_Today"}}))
      << ann.out;
  EXPECT_EQ(lines[4]["friends"], Json::array({"bob"})) << ann.out;
  const std::string annId = lines[4].value("playerId", "");
  ASSERT_FALSE(annId.empty());

  const auto again = RunAs("social-bob-again.txt", bobData, shared);
  ASSERT_EQ(again.status, 0) << again.err;
  lines = JsonLines(again.out);
  ASSERT_EQ(lines.size(), 3u) << again.out;
  EXPECT_EQ(lines[0]["login"], "Facebook") << again.out;  // the saved login, no dialog
  EXPECT_EQ(lines[1]["Free_Lives_From_Friends"], annId) << again.out;
  EXPECT_EQ(lines[1]["friends"], Json::array({"ann"})) << again.out;
  // Nothing secret reaches the output of any run.
  for (const auto* run : {&bob, &ann, &again}) {
    EXPECT_EQ(run->err.find("token"), std::string::npos) << run->err;
    EXPECT_EQ(run->err.find("social.invalid"), std::string::npos) << run->err;
  }
}

}  // namespace

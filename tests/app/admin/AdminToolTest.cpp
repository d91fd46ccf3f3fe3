// The operator tool as the operator runs it: `morvi-admin` on a backend folder of the test's own,
// with a settings file holding the operator credential.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/admin/AdminBackend.h"
#include "app/admin/SendGiftCodeManager.h"
#include "server/core/Backend.h"
#include "server/core/SqliteStorage.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;

// Runs the admin binary through a shell and judges it by exit status, standard output and standard
// error. The commands of one test share a backend folder, so a later command sees what an earlier
// one stored. Where the binary can't be steered, as in forcing two equal codes, the test drives
// the tool's classes in-process and then opens the same database to look at the result.
struct AdminRun {
  int status = -1;
  std::string out, err;
};

class AdminTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, which keeps the stored codes of one test out of
    // another's lists.
    dir = morvi_test::TempDir(std::string("admin-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    settings = dir + "/admin.json";
    WriteSettings(Json{{"operator_key", "op-secret"}, {"backend_dir", dir + "/backend"}});
  }
  // Replaces the whole file, so a key left out of the new JSON is gone. The temporary stream
  // closes at the end of its statement, before the mode is narrowed to the owner.
  void WriteSettings(const Json& j) {
    std::ofstream(settings) << j.dump(1);
    ::chmod(settings.c_str(), 0600);
  }
  // The arguments go to the shell unquoted and are split at spaces, so a value with spaces or
  // shell characters would need its own quoting. Standard error goes through a file because popen
  // hands back only one stream.
  AdminRun Admin(const std::string& args) {
    const std::string errFile = dir + "/stderr.txt";
    const std::string command = std::string(MORVI_ADMIN) + " --settings " + settings + " " + args + " 2>" + errFile;
    AdminRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // The status stays at -1, which no expected exit code equals.
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // Waits for the command to end, so the error file is complete when it is read below.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    run.err = text.str();
    return run;
  }
  // The code a publish printed.
  static std::string PublishedCode(const AdminRun& r) {
    const std::string prefix = "Send success gift code ";
    const size_t at = r.out.find(prefix);
    if (at == std::string::npos) return "";
    // The code runs from the end of the prefix to the line's end. With no newline the count is
    // huge, and substr stops at the end of the text.
    const std::string code = r.out.substr(at + prefix.size(), r.out.find('\n', at) - at - prefix.size());
    // A code is one leading digit, 0 for one use or 1 for shared, and ten more characters.
    // Anything else becomes an empty string, which fails the callers' checks.
    const bool form = code.size() == 11 &&
                      code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos &&
                      (code[0] == '0' || code[0] == '1');
    return form ? code : "";
  }
  std::string dir, settings;
};

TEST_F(AdminTool, PublishListDeleteAndPurgeGiftCodes) {
  // The pairs 0:50 and 1:3 are listed below as two parallel arrays, IDs [0,1] and amounts [50,3].
  AdminRun oneUse = Admin("giftcode publish --items 0:50,1:3 --expires 2999/1/1 --note Hello --one-use");
  ASSERT_EQ(oneUse.status, 0) << oneUse.out << oneUse.err;
  const std::string code = PublishedCode(oneUse);
  ASSERT_EQ(code.size(), 11u) << oneUse.out;
  EXPECT_EQ(code[0], '0');
  AdminRun shared = Admin("giftcode publish --items 2:1 --expires 2020/1/1");
  ASSERT_EQ(shared.status, 0) << shared.err;
  const std::string old = PublishedCode(shared);
  EXPECT_EQ(old[0], '1');  // shared unless asked otherwise

  AdminRun list = Admin("giftcode list");
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find(code + " {\"items\":{\"IDItems\":[0,1],\"ValueItems\":[50,3]},\"expireDate\":\"2999/1/1\","
                                 "\"note\":\"Hello\"}"),
            std::string::npos)
      << list.out;

  // Only the 2020 code has expired, so the count is 1 and the 2999 code is left for the delete
  // steps.
  AdminRun purge = Admin("giftcode purge-expired");
  ASSERT_EQ(purge.status, 0) << purge.err;
  EXPECT_NE(purge.out.find("Delete success gift code " + old), std::string::npos) << purge.out;
  EXPECT_NE(purge.out.find("1 expired gift codes deleted"), std::string::npos) << purge.out;

  EXPECT_EQ(Admin("giftcode delete " + code).status, 0);
  // The same delete a second time must report NotFound, which shows that the first one really
  // removed the code.
  AdminRun again = Admin("giftcode delete " + code);
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.out.find("Delete gift code false: NotFound"), std::string::npos) << again.out;
  EXPECT_EQ(Admin("giftcode list").out, "");
}

TEST_F(AdminTool, RefusesBadInputAndSettings) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  // In these cases status 2 stands for a command line or settings the tool can't use, and status 1
  // for a well-formed command whose content is refused, such as month 13.
  for (const Case& c :
       {Case{"giftcode publish --items 0:50", 2, "needs --items and --expires"},
        Case{"giftcode publish --items 0-50 --expires 2999/1/1", 2, "ID:AMOUNT"},
        Case{"giftcode publish --items 0:50 --expires 2999/13/1", 1, "expireDate"},
        Case{"giftcode publish --items 0:50 --expires 2999/1/1 --shared --one-use", 2, "either"},
        Case{"giftcode delete ../x", 1, "InvalidArguments"}, Case{"giftcode nothing", 2, "unknown command"},
        Case{"tournament start", 2, "no \"tournament\" block"}}) {
    AdminRun r = Admin(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.args << "\n" << r.out << r.err;
  }
  // Comes after the loop because it drops the operator key that the earlier commands need.
  WriteSettings(Json{{"backend_dir", dir + "/backend"}});
  AdminRun noKey = Admin("giftcode list");
  EXPECT_EQ(noKey.status, 2);
  EXPECT_NE(noKey.err.find("names no operator_key"), std::string::npos) << noKey.err;
}

TEST_F(AdminTool, EveryCommandHasHelp) {
  for (const char* command : {"giftcode publish", "giftcode delete", "giftcode purge-expired", "giftcode list",
                              "tournament start", "tournament invite", "tournament end"}) {
    // The tournament commands must print help even though these settings hold no "tournament"
    // block.
    AdminRun r = Admin(std::string(command) + " --help");
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_EQ(r.out.rfind("usage: morvi-admin [--settings FILE] " + std::string(command), 0), 0u) << r.out;
  }
  AdminRun top = Admin("--help");
  EXPECT_EQ(top.status, 0);
  EXPECT_NE(top.out.find("operator_key"), std::string::npos);
}

// The backend the game's clients use checks the credential itself: the tool's requests with
// another key are refused, and a code drawn twice is drawn again, checked at publish time.
TEST_F(AdminTool, CredentialIsCheckedAndCollisionsDrawAgain) {
  std::ostringstream log;
  {
    // Lives in its own block so that this backend is gone before the database is opened again
    // below.
    admin::EmbeddedAdminBackend backend(dir + "/backend", "op-secret");
    admin::SendGiftCodeManager tool(backend, log);
    int draws = 0;
    // Draws one and two return the same text. The first publish takes draw one; the second
    // collides on draw two and succeeds with draw three, hence three draws in all.
    tool.draw = [&draws](int) { return ++draws <= 2 ? std::string("TAKEN00000") : std::string("FRESH00000"); };
    EXPECT_EQ(tool.SendGiftCodeToUsers(
                  Json{{"items", {{"IDItems", {0}}, {"ValueItems", {1}}}}, {"expireDate", "2999/1/1"}}, true),
              "1TAKEN00000");
    EXPECT_EQ(tool.SendGiftCodeToUsers(
                  Json{{"items", {{"IDItems", {0}}, {"ValueItems", {1}}}}, {"expireDate", "2999/1/1"}}, true),
              "1FRESH00000");
    EXPECT_EQ(draws, 3);
  }
  server::SqliteStorage storage(dir + "/backend/backend.db");
  server::BackendSettings settings;
  settings.operatorCredential = "op-secret";
  server::Backend backend(storage, nullptr, settings);
  // The wrong key goes straight to the backend, past the tool. The right key then finds two codes,
  // so the collision did not overwrite the first.
  EXPECT_EQ(backend.Handle({"Operator.ListGiftCodes", "", Json{{"operatorKey", "op-guess"}}}).error, "NotAllowed");
  EXPECT_EQ(backend.Handle({"Operator.ListGiftCodes", "", Json{{"operatorKey", "op-secret"}}}).value["codes"].size(),
            2u);
}

TEST(AdminCodes, DrawsTheWholeAlphabetUniformly) {
  // 7200 characters over 36 symbols give 200 of each, with a standard deviation near 14. The
  // bounds 100 and 320 lie more than seven deviations away, so chance practically never fails the
  // test.
  const std::string s = admin::SendGiftCodeManager::RandomString(36 * 200);
  std::array<int, 128> counts{};
  for (char c : s) ++counts[static_cast<unsigned char>(c)];
  for (char c : std::string(admin::SendGiftCodeManager::kAlphabet)) {
    EXPECT_GT(counts[static_cast<unsigned char>(c)], 100) << c;  // 200 expected; far from it means a fault
    EXPECT_LT(counts[static_cast<unsigned char>(c)], 320) << c;
  }
  // The loop above counts only symbols of the alphabet, so a stray character would show up only
  // here.
  EXPECT_EQ(s.find_first_not_of(admin::SendGiftCodeManager::kAlphabet), std::string::npos);
}

}  // namespace

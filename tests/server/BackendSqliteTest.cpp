/*
 * Runs the shared behaviour suite straight against a backend on an SQLite file, then checks such a
 * file on its own. That check writes through one storage, closes it, and opens the file again to
 * read it through a backend and as raw bytes.
 */
#include <fstream>

#include "server/core/Secrets.h"
#include "server/core/SqliteStorage.h"
#include "tests/server/BackendBehaviour.h"

namespace server::testing {

INSTANTIATE_TEST_SUITE_P(Sqlite, BackendBehaviour,
                         ::testing::Values(StorageKind{"Sqlite",
                                                       [](const std::filesystem::path& folder) {
                                                         return std::make_unique<SqliteStorage>(
                                                             (folder / "backend.db").string());
                                                       }}),
                         [](const auto& info) { return info.param.name; });

// What a second process on the same file sees: every acknowledged write, and no secret in clear.
TEST(SqliteStorageFile, WritesReachTheFileAndSecretsStayDigests) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(::testing::TempDir()) / ("sqlite-" + RandomHex(6));
  fs::create_directories(folder);
  const std::string file = (folder / "backend.db").string();
  std::string secret, session, id;
  {
    // This scope closes the first storage before the file is opened again, so what is read later
    // comes from disk and not from memory the two share.
    SqliteStorage storage(file);
    Backend backend(storage, nullptr, BackendSettings{});
    Answer a = backend.Handle(Request{"LoginWithCustomID", "", Json{{"customId", "dev"}, {"createAccount", true}}});
    ASSERT_TRUE(a.ok);
    secret = a.value["secret"];
    session = a.value["sessionTicket"];
    id = a.value["playerId"];
    ASSERT_TRUE(backend.Handle(Request{"UpdateUserData", session, Json{{"data", {{"Level_Max", "4"}}}}}).ok);
  }
  SqliteStorage reopened(file);
  EXPECT_EQ(reopened.DataValue(id, "Level_Max"), "4");
  Backend backend(reopened, nullptr, BackendSettings{});
  EXPECT_TRUE(backend.Handle(Request{"GetAccountInfo", session, {}}).ok);  // sessions survive a restart
  std::string bytes;
  // Reads every file in the folder, not just backend.db, because SQLite can keep recent writes in
  // a journal file beside the database.
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    bytes += std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The ticket still worked above, so the store can recognise it without holding its text.
  EXPECT_EQ(bytes.find(secret), std::string::npos);
  EXPECT_EQ(bytes.find(session), std::string::npos);
  fs::remove_all(folder);
}

}  // namespace server::testing

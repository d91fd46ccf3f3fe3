// The leaderboards' pictures: only allowed addresses are asked, a good PNG becomes a live texture
// that rows draw by name, and a refused, bad or unanswered one leaves the default picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/LiveTexture.h"
#include "engine/services/web/PictureFetch.h"
#include "online/services/ServicesFixture.h"
#include "online/services/leaderboard/PictureLoad.h"

using namespace engine::services;
using Morvi::Leaderboard::PictureLoad;

namespace {

std::string RedPng() {
  const std::string hex =
      "89504e470d0a1a0a0000000d494844520000000200000002080600000072b60d240000001149444154789c63f8cfc0f01f8419600c"
      "0047ca07f967596eb70000000049454e44ae426082";
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

class Host : public engine::Component {};

class PictureLoadTest : public online_test::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    fetch = UseLocal<PictureFetch, LocalPictureFetch>();
    fetch->SetFolder(dir + "/pictures");
    std::filesystem::create_directories(dir + "/pictures/social.invalid/ann");
    std::ofstream(dir + "/pictures/social.invalid/ann/picture.png", std::ios::binary) << RedPng();
    std::ofstream(dir + "/pictures/social.invalid/ann/page.png") << "<html>an error page</html>";
    host = FirebaseAnalyticsManager::ServicesObject()->AddComponent<Host>();
  }
  // Loads `url` on the host and steps until it answers; nothing while it has not.
  std::optional<bool> Load(const std::string& url, const std::string& texture, int frames = 30) {
    std::optional<bool> answer;
    host->StartCoroutine(PictureLoad::Load(url, texture, [&](bool ok) { answer = ok; }));
    for (int i = 0; i < frames && !answer; ++i) Step();
    return answer;
  }

  LocalPictureFetch* fetch = nullptr;
  engine::Component* host = nullptr;
};

TEST_F(PictureLoadTest, AGoodPictureBecomesATextureAndABadOneLeavesTheDefault) {
  EXPECT_EQ(Load("https://social.invalid/ann/picture.png", "t.good"), true);
  ASSERT_NE(engine::LiveTextures::Find("t.good"), nullptr);
  EXPECT_EQ(engine::LiveTextures::Find("t.good")->width, 2);
  struct Case {
    const char* url;
    const char* texture;
  } bad[] = {{"https://evil.example/ann/picture.png", "t.host"},
             {"http://social.invalid/ann/picture.png", "t.plain"},
             {"https://social.invalid/ann/page.png", "t.page"},
             {"https://social.invalid/bob/picture.png", "t.missing"}};
  for (const auto& c : bad) {
    EXPECT_EQ(Load(c.url, c.texture), false) << c.url;
    EXPECT_EQ(engine::LiveTextures::Find(c.texture), nullptr) << c.url;
  }
  // A fetch that never answers ends at the wait's limit: nothing hangs.
  fetch->faults()->Set("Fetch", {FaultOutcome::Never});
  EXPECT_EQ(Load("https://social.invalid/ann/picture.png", "t.never", int(PictureLoad::kWait * 60) + 5), false);
  engine::LiveTextures::Remove("t.good");
}

}  // namespace

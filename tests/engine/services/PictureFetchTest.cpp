// Pictures from outside addresses: which addresses may be fetched, which bytes make a picture,
// and the local stand-in's folder of pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServicePump.h"
#include "engine/services/web/PictureFetch.h"
#include "support/TestWorld.h"

namespace {

using engine::services::LocalPictureFetch;
using engine::services::PictureFetch;

std::string Bytes(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// A 2 x 2 red PNG.
std::string RedPng() {
  return Bytes(
      "89504e470d0a1a0a0000000d494844520000000200000002080600000072b60d240000001149444154789c63f8cfc0f01f8419600c"
      "0047ca07f967596eb70000000049454e44ae426082");
}

// A valid red PNG 1100 pixels wide, one high: small in bytes, beyond the limit a side.
std::string WidePng() {
  return Bytes(
      "89504e470d0a1a0a0000000d494844520000044c000000010806000000c4883b1b0000001e4944415478daedc3410d00000c03a1f36f"
      "ba7bce0424b49aaaaaaaaaff000e9c8fe1e49b8d650000000049454e44ae426082");
}

TEST(PictureFetchTest, OnlyAllowedHostsOverHttps) {
  const std::vector<std::string> hosts{"social.invalid", "flags.example"};
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://social.invalid/ann/picture.png", true},
      {"https://flags.example/VN/flat/64.png", true},
      {"http://social.invalid/ann/picture.png", false},      // not https
      {"https://evil.example/ann.png", false},               // another host
      {"https://social.invalid.evil.example/a.png", false},  // a look-alike host
      {"https://user@social.invalid/a.png", false},          // a user in the address
      {"https://social.invalid:8443/a.png", false},          // a port
      {"https://social.invalid/../../etc/passwd", false},    // out of the path
      {"https://social.invalid/a b.png", false},             // a character no path holds
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PictureFetch::Allowed(c.url, hosts), c.allowed) << c.url;
  EXPECT_FALSE(PictureFetch::Allowed("https://social.invalid/" + std::string(3000, 'a'), hosts));
}

TEST(PictureFetchTest, APictureIsAPngWithinTheLimits) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(PictureFetch::DecodePng(RedPng(), w, h, rgba));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  ASSERT_EQ(rgba.size(), 16u);
  EXPECT_EQ(rgba[0], 255);
  EXPECT_EQ(rgba[1], 0);
  // More than the limit a side is refused before anything is decoded.
  EXPECT_FALSE(PictureFetch::DecodePng(WidePng(), w, h, rgba));
  EXPECT_FALSE(PictureFetch::DecodePng(std::string(PictureFetch::kMaxBytes + 1, 'x'), w, h, rgba));
  EXPECT_FALSE(PictureFetch::DecodePng("<html>not found</html>", w, h, rgba));
  EXPECT_FALSE(PictureFetch::DecodePng(RedPng().substr(0, 40), w, h, rgba));  // cut short
}

TEST(PictureFetchTest, TheLocalStandInServesItsFolder) {
  const std::string dir = morvi_test::TempDir("pictures");
  std::filesystem::create_directories(dir + "/social.invalid/ann");
  std::ofstream(dir + "/social.invalid/ann/picture.png", std::ios::binary) << RedPng();
  LocalPictureFetch fetch;
  fetch.SetFolder(dir);
  auto got = fetch.Fetch("https://social.invalid/ann/picture.png?height=256");
  auto missing = fetch.Fetch("https://social.invalid/bob/picture.png");
  auto refused = fetch.Fetch("https://social.invalid/../x.png");
  engine::services::ServicePump::Run();
  ASSERT_TRUE(got->IsCompleted()) << got->error;
  EXPECT_EQ(got->result, RedPng());
  EXPECT_FALSE(missing->IsCompleted());
  EXPECT_FALSE(refused->IsCompleted());
  engine::services::Network::SetOnline(false);
  auto offline = fetch.Fetch("https://social.invalid/ann/picture.png");
  engine::services::ServicePump::Run();
  engine::services::Network::SetOnline(true);
  EXPECT_FALSE(offline->IsCompleted());
  engine::services::ServicePump::Clear();
}

}  // namespace

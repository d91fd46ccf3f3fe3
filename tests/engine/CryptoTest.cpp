#include <gtest/gtest.h>

#include "engine/Crypto.h"

using namespace engine::crypto;

namespace {

Bytes HexBytes(const std::string& hex) { return FromHex(hex).value(); }

const Bytes kKey = HexBytes("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes kIv = HexBytes("000102030405060708090a0b0c0d0e0f");

}  // namespace

// Expected cipher texts from `openssl enc -aes-256-cbc -K <key> -iv <iv>` (PKCS#7 padding).
TEST(CryptoTest, AesCbcMatchesKnownAnswersBothWays) {
  struct Case {
    Bytes plain;
    const char* cipherHex;
  } cases[] = {
      {ToBytes(""), "7e9248e5d829ca7593f0c549db2f5b8c"},
      {ToBytes("hello"), "11567e234fd4575f682ce39def007307"},
      // A whole block gets a whole block of padding.
      {ToBytes("0123456789abcdef"), "af7982f678f498be053f0ec06bc547caf81dab9022f1009991cdf5a02a864a5d"},
      {ToBytes("The quick brown fox jumps over t"),
       "993f48c817946d0ccba1d7c53813cf8441e613d2cb47645dc1825884add9b9c928529587036d376cf5115633ff38ac45"},
      // The published CBC-AES256 block, followed by its padding block.
      {HexBytes("6bc1bee22e409f96e93d7e117393172a"),
       "f58c4c04d6e5f1ba779eabfb5f7bfbd6485a5c81519cf378fa36d42b8547edc0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cipherHex);
    EXPECT_EQ(Hex(AesCbcEncrypt(kKey, kIv, c.plain)), c.cipherHex);
    auto back = AesCbcDecrypt(kKey, kIv, HexBytes(c.cipherHex));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.plain);
  }
}

TEST(CryptoTest, AesCbcDecryptRefusesWhatIsNotItsOwnCipherText) {
  const Bytes cipher =
      HexBytes("993f48c817946d0ccba1d7c53813cf8441e613d2cb47645dc1825884add9b9c928529587036d376cf5115633ff38ac45");
  Bytes wrongKey = kKey;
  wrongKey[0] ^= 1;
  Bytes lastByteFlipped = cipher;
  lastByteFlipped.back() ^= 0x01;
  EXPECT_FALSE(AesCbcDecrypt(wrongKey, kIv, cipher).has_value());
  EXPECT_FALSE(AesCbcDecrypt(kKey, kIv, lastByteFlipped).has_value());  // padding no longer valid
  EXPECT_FALSE(AesCbcDecrypt(kKey, kIv, Bytes(cipher.begin(), cipher.end() - 1)).has_value());
  EXPECT_FALSE(AesCbcDecrypt(kKey, kIv, Bytes()).has_value());
  EXPECT_FALSE(AesCbcDecrypt(Bytes(16, 0), kIv, cipher).has_value());
  EXPECT_FALSE(AesCbcDecrypt(kKey, Bytes(8, 0), cipher).has_value());
  // A key or IV of the wrong size never yields a cipher text.
  EXPECT_TRUE(AesCbcEncrypt(Bytes(16, 0), kIv, ToBytes("x")).empty());
  EXPECT_TRUE(AesCbcEncrypt(kKey, Bytes(), ToBytes("x")).empty());
}

// Expected streams from RFC 6070 and from `openssl kdf ... PBKDF2` / python hashlib.pbkdf2_hmac.
TEST(CryptoTest, Pbkdf2Sha1MatchesKnownAnswers) {
  struct Case {
    const char* password;
    const char* salt;
    int iterations;
    int length;
    const char* hex;
  } cases[] = {
      {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
      {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      // 48 bytes over 10 rounds: an AES-256 key followed by its IV.
      {"secret-pass", "salty-salt", 10, 48,
       "241525063ca35d5a5213c9c65365d0e4b54233ed51088ad063dc10f9c539eda3fa014d61cfad15231d22942bf7e4fc3e"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(Hex(Pbkdf2Sha1(c.password, ToBytes(c.salt), c.iterations, c.length)), c.hex);
  }
  EXPECT_TRUE(Pbkdf2Sha1("p", ToBytes("saltsalt"), 0, 16).empty());
  EXPECT_TRUE(Pbkdf2Sha1("p", ToBytes("saltsalt"), 10, 0).empty());
}

TEST(CryptoTest, DerivedKeyAndIvCipherATextToItsKnownBase64) {
  // From: printf 'UserProfile.StarDataProfile' | openssl enc -aes-256-cbc -K <bytes 0-31> -iv <bytes 32-47> -a -A
  const Bytes stream = Pbkdf2Sha1("secret-pass", ToBytes("salty-salt"), 10, 48);
  const Bytes key(stream.begin(), stream.begin() + 32);
  const Bytes iv(stream.begin() + 32, stream.end());
  EXPECT_EQ(Base64Encode(AesCbcEncrypt(key, iv, ToBytes("UserProfile.StarDataProfile"))),
            "i07a1rQkWKEgkNKPDP6Tht2Grh9fYHl/fDD+ss3AbCc=");
  auto back = AesCbcDecrypt(key, iv, *Base64Decode("i07a1rQkWKEgkNKPDP6Tht2Grh9fYHl/fDD+ss3AbCc="));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(ToString(*back), "UserProfile.StarDataProfile");
}

// Expected digests from `openssl dgst -md5` and `openssl dgst -sha256`.
TEST(CryptoTest, DigestsMatchKnownAnswers) {
  EXPECT_EQ(Hex(Md5(ToBytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(Md5(ToBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Hex(Md5(ToBytes("The quick brown fox jumps over the lazy dog"))), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Hex(Sha256(ToBytes(""))), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(Sha256(ToBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Hex(Sha256(ToBytes("\xc3\xa9t\xc3\xa9"))),
            "bd010c64132bf5cae8aea89f6762515727dcf68a5dd1de813c87f50a16c4513c");
}

TEST(CryptoTest, HexIsTwoLowerCaseDigitsPerByte) {
  EXPECT_EQ(Hex(Bytes{}), "");
  EXPECT_EQ(Hex(Bytes{0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
}

// RFC 4648 test vectors, plus bytes that use '+' and '/'.
TEST(CryptoTest, Base64RoundTripsKnownAnswers) {
  struct Case {
    Bytes plain;
    const char* text;
  } cases[] = {
      {ToBytes(""), ""},
      {ToBytes("f"), "Zg=="},
      {ToBytes("fo"), "Zm8="},
      {ToBytes("foo"), "Zm9v"},
      {ToBytes("foob"), "Zm9vYg=="},
      {ToBytes("fooba"), "Zm9vYmE="},
      {ToBytes("foobar"), "Zm9vYmFy"},
      {Bytes{0xfb, 0xff, 0xbf}, "+/+/"},
      {Bytes{0, 0}, "AAA="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64Encode(c.plain), c.text);
    auto back = Base64Decode(c.text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.plain);
  }
}

TEST(CryptoTest, Base64DecodeRefusesBadInput) {
  const char* bad[] = {
      "Zg",        // missing padding
      "Zg=",       // short padding
      "Zm9vY",     // length not a multiple of four
      "Zg===",     // too much padding
      "====",      // padding only
      "A===",      // three padding characters
      "Zg==Zg==",  // padding in the middle
      "Zm=v",      // padding before the end
      "Zh==",      // stray bits before the padding
      "Zm9=",      // stray bits before one padding character
      "Zm9v\n",    // line break
      "Zm 9v",     // blank
      " Zm9v",     // leading blank
      "Zm9v-_==",  // URL-safe alphabet
      "Zm9@",      // character outside the alphabet
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Base64Decode(text).has_value());
  }
  EXPECT_FALSE(Base64Decode(std::string("Zm\0v", 4)).has_value());  // a zero byte
}

TEST(CryptoTest, HexReadsBothCasesAndRefusesWhatIsNotHex) {
  EXPECT_EQ(FromHex("00ffA0"), (Bytes{0x00, 0xff, 0xa0}));
  EXPECT_EQ(FromHex(""), Bytes{});
  EXPECT_FALSE(FromHex("abc").has_value());
  EXPECT_FALSE(FromHex("0g").has_value());
  EXPECT_FALSE(FromHex("0 ").has_value());
}

// The first test vector of RFC 8032 (an empty message).
TEST(CryptoTest, Ed25519MatchesTheKnownAnswerAndRefusesAnyChange) {
  const Bytes seed = HexBytes("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
  const Bytes pub = HexBytes("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
  const Bytes sig = HexBytes(
      "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24"
      "65"
      "5141438e7a100b");
  EXPECT_EQ(Ed25519PublicKey(seed), pub);
  EXPECT_EQ(Ed25519Sign(seed, Bytes()), sig);
  EXPECT_TRUE(Ed25519Verify(pub, Bytes(), sig));

  const Bytes message = ToBytes("{\"orderId\":\"1\"}");
  const Bytes signature = Ed25519Sign(seed, message);
  EXPECT_TRUE(Ed25519Verify(pub, message, signature));
  Bytes spoiled = signature;
  spoiled[10] ^= 1;
  Bytes otherKey = pub;
  otherKey[0] ^= 1;
  EXPECT_FALSE(Ed25519Verify(pub, message, spoiled));
  EXPECT_FALSE(Ed25519Verify(pub, ToBytes("{\"orderId\":\"2\"}"), signature));
  EXPECT_FALSE(Ed25519Verify(otherKey, message, signature));
  EXPECT_FALSE(Ed25519Verify(pub, message, Bytes(signature.begin(), signature.end() - 1)));
  EXPECT_TRUE(Ed25519Sign(Bytes(31, 0), message).empty());
  EXPECT_TRUE(Ed25519PublicKey(Bytes()).empty());
}

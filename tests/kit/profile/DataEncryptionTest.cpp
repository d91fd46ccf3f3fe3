#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "kit/profile/DataEncryption.h"
#include "kit/profile/SecuredInt.h"

namespace {

using Mode = DataEncryption::ENCRYPTION_MODE;

DataEncryption Aes() { return DataEncryption("test-password", "test-salt-123", 0, DataEncryption::MODE_2_BALANCE); }

// Made with the openssl command line:
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:test-password
//       -kdfopt salt:test-salt-123 -kdfopt iter:10 PBKDF2
// gives the key (first 32 bytes) and the IV (last 16); then for each text
//   printf '%s' TEXT | openssl enc -aes-256-cbc -K KEY -iv IV | openssl base64 -A
// and the check is the MD5 of the low bytes of its UTF-16 units (`openssl md5`).
struct KnownAnswer {
  const char* plain;
  const char* cipher;
};
const KnownAnswer kKnownAnswers[] = {
    {"UserProfile.StarDataProfile", "GIgbzgNQLFoX6hFpg8Bu9HTL4we0ns9OoyXKSen9GSw=;00a6f9455c83799f24214f722b9c94a2"},
    {"42", "NM4QGufuVn3dQwKP47uGPg==;a1d0c6e83f027327d8461063f4ac58a6"},
    // "café Ā": AES over the UTF-8 bytes, the check over the bytes 63 61 66 E9 20 00.
    {"caf\xc3\xa9 \xc4\x80", "rWg9182cJniMz0+WD1dcuA==;451dc227fd594b9ed6fc60ebeca6b5cc"},
};

TEST(DataEncryptionTest, AesModeMatchesTheOpensslVectors) {
  const DataEncryption cipher = Aes();
  const DataEncryption twin = Aes();
  for (const auto& k : kKnownAnswers) {
    SCOPED_TRACE(k.plain);
    EXPECT_EQ(cipher.encrypt(k.plain), k.cipher);
    EXPECT_EQ(twin.encrypt(k.plain), k.cipher);  // the same key material in a second instance
    EXPECT_EQ(cipher.decrypt(k.cipher), std::optional<std::string>(k.plain));
  }
}

TEST(DataEncryptionTest, AesDamageGivesNothingOrAnError) {
  const DataEncryption cipher = Aes();
  const std::string good = kKnownAnswers[1].cipher;  // "NM4Q...==;a1d0..."
  // A changed check is no error: nothing comes back.
  std::string changedCheck = good;
  changedCheck.back() = changedCheck.back() == '6' ? '7' : '6';
  EXPECT_EQ(cipher.decrypt(changedCheck), std::nullopt);
  EXPECT_EQ(cipher.decrypt(good.substr(0, good.find(';') + 1)), std::nullopt);  // no check at all

  // Texts that are no cipher texts raise an error.
  for (const std::string& bad : {std::string("no semicolon"), std::string("NM4QGufu!n3dQwKP47uGPg==;x"),
                                 std::string("NM4QGufuVn3dQwKP;a1"),               // truncated: not a whole block
                                 std::string("AAAAAAAAAAAAAAAAAAAAAA==;a1d0")}) {  // wrong padding
    SCOPED_TRACE(bad);
    EXPECT_THROW(cipher.decrypt(bad), CipherError);
  }
  // A changed Base64 character decrypts to other bytes (or fails): never to the text itself.
  std::string flipped = good;
  flipped[3] = flipped[3] == 'Q' ? 'R' : 'Q';
  try {
    EXPECT_NE(cipher.decrypt(flipped), std::optional<std::string>("42"));
  } catch (const CipherError&) {}
}

TEST(DataEncryptionTest, SaltMustBeEightBytesInUtf8) {
  struct Case {
    const char* salt;
    bool opens;
  };
  const Case cases[] = {{"", false},
                        {"1234567", false},
                        {"12345678", true},
                        {"\xc3\xa9\xc3\xa9\xc3\xa9", false},          // 3 characters, 6 bytes
                        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", true}};  // 4 characters, 8 bytes
  for (const auto& c : cases) {
    SCOPED_TRACE(c.salt);
    for (Mode mode : {DataEncryption::MODE_2_BALANCE, DataEncryption::MODE_3_MAXIMIZE_SECURITY}) {
      if (c.opens) {
        EXPECT_NO_THROW(DataEncryption("pw", c.salt, 0, mode));
      } else {
        EXPECT_THROW(DataEncryption("pw", c.salt, 0, mode), CipherError);
      }
    }
  }
  // Modes without AES take no salt.
  EXPECT_NO_THROW(DataEncryption("pw", "", 0, DataEncryption::MODE_1_MAXIMIZE_SPEED));
}

TEST(DataEncryptionTest, EveryModeRoundTripsAndKeepsTheEmptyText) {
  const std::string texts[] = {
      "", "a", "True", "-2147483648", "caf\xc3\xa9 \xc4\x80 \xe4\xb8\xad", std::string(100, 'x')};
  for (int m = 0; m <= 3; ++m) {
    const DataEncryption cipher("pw", "salt-of-eight", -987654, Mode(m));
    for (const std::string& t : texts) {
      SCOPED_TRACE(testing::Message() << "mode " << m << " text " << t);
      const std::string e = cipher.encrypt(t);
      if (t.empty()) {
        EXPECT_EQ(e, "");
      }
      if (m == 0) {
        EXPECT_EQ(e, t);
      }
      EXPECT_EQ(cipher.decrypt(e), std::optional<std::string>(t));
    }
  }
}

TEST(DataEncryptionTest, CheckValues) {
  EXPECT_EQ(DataEncryption::hash("abc", 2), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(DataEncryption::hash("abc", 1), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(DataEncryption::hash("42", 3), "73475cb40a568e8da8a045ced110137e159f890ac4da883b6b17dc651b3a8049");
  EXPECT_EQ(DataEncryption::hash("abc", 0), "");
  EXPECT_EQ(DataEncryption::hash("abc", 4), "");
  // Only the low byte of each UTF-16 unit counts: U+0100 and U+0000 have one check.
  EXPECT_EQ(DataEncryption::hash("\xc4\x80", 2), DataEncryption::hash(std::string(1, '\0'), 2));
  EXPECT_EQ(HashHelper::md5("abc"), DataEncryption::hash("abc", 2));
  EXPECT_EQ(HashHelper::md5Helper().Digest("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(DataEncryptionTest, SimpleModeWritesTheMaskedUnits) {
  // With the key 0 the masked units of "abc" are 97, 98 and 99: the smallest sits at 0 and the
  // others are written as their distance to it.
  const DataEncryption cipher("pw", "", 0, DataEncryption::MODE_1_MAXIMIZE_SPEED);
  const std::string e = cipher.encrypt("abc");
  EXPECT_EQ(e, DataEncryption::hash("abcpw0", 1) + ";,2;,97;,1;,2;,");
  EXPECT_EQ(cipher.decrypt(e), std::optional<std::string>("abc"));
  // The smallest unit elsewhere, and a negative key.
  const DataEncryption keyed("pw", "", -70000, DataEncryption::MODE_1_MAXIMIZE_SPEED);
  EXPECT_EQ(keyed.decrypt(keyed.encrypt("zya")), std::optional<std::string>("zya"));

  for (const std::string& bad : {e.substr(1), std::string("x;,2;,97;,1;,2;,"), std::string("c;,9;,97;,"),
                                 std::string("c;,two;,97;,"), std::string("c;,2"), std::string(";,;,")}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(cipher.decrypt(bad), std::nullopt);
  }
}

TEST(SecuredValueTest, ValuesRoundTripMasked) {
  for (std::int32_t v : {0, 1, -1, 123456789, std::numeric_limits<std::int32_t>::min()}) {
    SecuredInt s(v);
    EXPECT_EQ(s.Value(), v);
    EXPECT_EQ(s.ToString(), std::to_string(v));
    if (SecuredInt::XOR_KEY() != 0) {
      EXPECT_NE(s.internalValue, v);
    }
    s.SetValue(v ^ 0x5a5a);
    EXPECT_EQ(std::int32_t(s), v ^ 0x5a5a);
  }
  for (std::int64_t v : {std::int64_t(0), std::int64_t(-5), std::numeric_limits<std::int64_t>::max()}) {
    SecuredLong s(v);
    EXPECT_EQ(s.Value(), v);
    EXPECT_EQ(s.internalValue ^ v, SecuredLong::XOR_KEY());
  }
  // The long key is the 32-bit draw widened with its sign.
  const std::int64_t key = SecuredLong::XOR_KEY();
  EXPECT_GE(key, -1000000000);
  EXPECT_LT(key, 1000000000);
}

TEST(SecuredValueTest, FloatsKeepEveryBitPattern) {
  const float floats[] = {0.f,
                          -0.f,
                          1.5f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::denorm_min()};
  for (float f : floats) {
    const SecuredFloat s(f);
    EXPECT_EQ(TypeConverter::FloatToInt(s.Value()), TypeConverter::FloatToInt(f));
  }
  const double doubles[] = {-0.0, std::numeric_limits<double>::quiet_NaN(), 1e300,
                            -std::numeric_limits<double>::infinity()};
  for (double d : doubles) {
    const SecuredDouble s(d);
    EXPECT_EQ(TypeConverter::DoubleToLong(s.Value()), TypeConverter::DoubleToLong(d));
  }
  EXPECT_EQ(SecuredFloat(0.1f).ToString(), "0.1");
  EXPECT_EQ(SecuredDouble(-2.5).ToString(), "-2.5");
}

}  // namespace

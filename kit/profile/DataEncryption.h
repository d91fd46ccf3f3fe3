#pragma once
// The text cipher of the profile store. The game makes one instance, in MODE_2_BALANCE: AES-256-CBC
// under a key and IV derived once from the password and the salt, Base64, then ";" and an MD5
// check of the plain text. Equal plain texts always give equal ciphered texts, which the store
// relies on to find a value under the ciphered form of its key.
//
// decrypt gives nothing when the check does not match; a text that is no cipher text at all
// (no ";", bad Base64, bad padding) raises CipherError.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Crypto.h"
#include "kit/content/Event.h"

class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// RFC 1321 over the low 8 bits of each UTF-16 unit of a text (not its UTF-8 bytes).
class MD5 {
 public:
  // Raised around each digest; nothing listens to them.
  Event<> ValueChanging;
  Event<> ValueChanged;
  // The 16 digest bytes as 32 uppercase hexadecimal digits.
  std::string Digest(std::string_view text);
};

class HashHelper {
 public:
  static MD5& md5Helper();
  static constexpr const char* stringFormat = "x2";
  // The same texts as DataEncryption::hash in modes 2 and 3.
  static std::string md5(std::string_view password);
  static std::string sha256(std::string_view password);
};

class AesEncryption;
class SimpleEncryption;

class DataEncryption {
 public:
  enum ENCRYPTION_MODE : int {
    MODE_0_NO_ENCRYPTION = 0,
    MODE_1_MAXIMIZE_SPEED = 1,
    MODE_2_BALANCE = 2,
    MODE_3_MAXIMIZE_SECURITY = 3,
  };

  // Raises CipherError when the AES engine cannot be built (a salt under 8 bytes in UTF-8).
  DataEncryption(const std::string& password, const std::string& saltKey, std::int32_t xorKey, ENCRYPTION_MODE mode);
  ~DataEncryption();
  DataEncryption(const DataEncryption&) = delete;
  DataEncryption& operator=(const DataEncryption&) = delete;

  std::string encrypt(const std::string& plain) const;
  std::optional<std::string> decrypt(const std::string& encrypted) const;
  // The check value of a text: "" in mode 0 and outside 0..3, 32 lowercase hex digits of MD5 in
  // modes 1 and 2, 64 lowercase hex digits of SHA-256 over the UTF-8 bytes in mode 3.
  static std::string hash(std::string_view plain, int encryptionMode);

  ENCRYPTION_MODE encryptionMode = MODE_0_NO_ENCRYPTION;
  std::unique_ptr<AesEncryption> aesEncryption;
  std::unique_ptr<SimpleEncryption> simpleEncryption;
};

class AesEncryption {
 public:
  // PBKDF2 with HMAC-SHA1, 10 iterations: key = stream bytes 0..31, IV = bytes 32..47.
  AesEncryption(const std::string& password, const std::string& saltKey, DataEncryption::ENCRYPTION_MODE mode);
  std::string encrypt(const std::string& plain) const;
  std::optional<std::string> decrypt(const std::string& encrypted) const;

  DataEncryption::ENCRYPTION_MODE encryptionMode;

 private:
  engine::crypto::Bytes key_;
  engine::crypto::Bytes iv_;
};

class SimpleEncryption {
 public:
  SimpleEncryption(const std::string& password, std::int32_t xorKey, DataEncryption::ENCRYPTION_MODE mode);
  std::string encrypt(const std::string& plain) const;
  // Nothing on any failure: a check mismatch, a piece that is no number, a position out of range.
  std::optional<std::string> decrypt(const std::string& encrypted) const;

  DataEncryption::ENCRYPTION_MODE encryptionMode;
  std::int32_t xorKey;
  std::string password;
  static constexpr char delimiters[2] = {';', ','};
  static constexpr const char* delimitersString = ";,";

 private:
  std::string Check(const std::string& plain) const;
};

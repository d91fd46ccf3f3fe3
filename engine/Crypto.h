#pragma once
// Thin face over OpenSSL for what the game needs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& s);
std::string ToString(const Bytes& b);

// AES-256-CBC with PKCS#7 padding; decryption gives nothing on a bad key, IV or padding.
Bytes AesCbcEncrypt(const Bytes& key32, const Bytes& iv16, const Bytes& plain);
std::optional<Bytes> AesCbcDecrypt(const Bytes& key32, const Bytes& iv16, const Bytes& cipher);
// PBKDF2 with HMAC-SHA1.
Bytes Pbkdf2Sha1(const std::string& password, const Bytes& salt, int iterations, int length);
Bytes Md5(const Bytes& data);
Bytes Sha256(const Bytes& data);
std::string Hex(const Bytes& data);  // lower case
std::string Base64Encode(const Bytes& data);
std::optional<Bytes> Base64Decode(const std::string& text);  // nothing on bad input

}  // namespace engine::crypto

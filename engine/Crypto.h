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
// Encryption gives empty bytes (never a valid cipher text) for a key or IV of the wrong size.
Bytes AesCbcEncrypt(const Bytes& key32, const Bytes& iv16, const Bytes& plain);
std::optional<Bytes> AesCbcDecrypt(const Bytes& key32, const Bytes& iv16, const Bytes& cipher);
// PBKDF2 with HMAC-SHA1; empty for fewer than one iteration or byte.
Bytes Pbkdf2Sha1(const std::string& password, const Bytes& salt, int iterations, int length);
Bytes Md5(const Bytes& data);
Bytes Sha256(const Bytes& data);
std::string Hex(const Bytes& data);           // lower case
std::string Base64Encode(const Bytes& data);  // standard alphabet, '=' padding, no line breaks
// Nothing on bad input: characters outside the alphabet (blanks too), a length that is not a
// multiple of four, misplaced padding or stray bits before the padding.
std::optional<Bytes> Base64Decode(const std::string& text);

}  // namespace engine::crypto

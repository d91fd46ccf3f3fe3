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
// Ed25519 signatures: a private key is its 32-byte seed, a public key 32 bytes, a signature 64.
// The public key of a seed; empty for a seed of the wrong size.
Bytes Ed25519PublicKey(const Bytes& seed32);
// Empty for a seed of the wrong size.
Bytes Ed25519Sign(const Bytes& seed32, const Bytes& message);
// False for a key or signature of the wrong size, and for any signature that does not match.
bool Ed25519Verify(const Bytes& publicKey32, const Bytes& message, const Bytes& signature64);
std::string Hex(const Bytes& data);  // lower case
// Nothing for an odd length or a character that is not a hex digit (either case).
std::optional<Bytes> FromHex(const std::string& text);
std::string Base64Encode(const Bytes& data);  // standard alphabet, '=' padding, no line breaks
// Nothing on bad input: characters outside the alphabet (blanks too), a length that is not a
// multiple of four, misplaced padding or stray bits before the padding.
std::optional<Bytes> Base64Decode(const std::string& text);

}  // namespace engine::crypto

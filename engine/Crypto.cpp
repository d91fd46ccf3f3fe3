/*
 * Wraps OpenSSL's EVP functions for AES-256-CBC, digests, PBKDF2 and Ed25519, and converts bytes
 * to and from hex and Base64. Keys, IVs and signatures are checked for length before the library
 * reads them through bare pointers. Contexts and keys sit in unique_ptrs, so early returns free
 * them. Failure comes back as empty bytes, nullopt or false, never as an exception thrown here, so
 * callers must test the result.
 */
#include "engine/Crypto.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/Log.h"

namespace engine::crypto {
namespace {

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

constexpr std::size_t kAesKeySize = 32;
constexpr std::size_t kAesBlock = 16;

Bytes Digest(const EVP_MD* md, const Bytes& data) {
  // Sized for the largest digest, then cut to the length OpenSSL reports: 16 bytes for MD5, 32 for
  // SHA-256.
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) != 1) {
    Log::Error("digest {} failed", EVP_MD_get0_name(md));
    return {};
  }
  out.resize(len);
  return out;
}

// The value of one Base64 character, or -1 for anything outside the standard alphabet.
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string ToString(const Bytes& b) { return std::string(b.begin(), b.end()); }

Bytes AesCbcEncrypt(const Bytes& key32, const Bytes& iv16, const Bytes& plain) {
  // Empty bytes can only mean failure, because padding makes even an empty plaintext encrypt to
  // one full block.
  if (key32.size() != kAesKeySize || iv16.size() != kAesBlock) {
    Log::Error("AES: a key of {} bytes and an IV of {} bytes cannot be used", key32.size(), iv16.size());
    return {};
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key32.data(), iv16.data()) != 1) {
    Log::Error("AES: the cipher could not be set up");
    return {};
  }
  // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes become 32, and 16 also
  // become 32.
  Bytes out(plain.size() + kAesBlock);
  int len = 0;
  int tail = 0;
  if (EVP_EncryptUpdate(ctx.get(), out.data(), &len, plain.data(), int(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + len, &tail) != 1) {
    Log::Error("AES: encryption failed");
    return {};
  }
  out.resize(std::size_t(len) + std::size_t(tail));
  return out;
}

// The result is optional because empty bytes are a valid answer here: one block of cipher text can
// hold an empty plaintext.
std::optional<Bytes> AesCbcDecrypt(const Bytes& key32, const Bytes& iv16, const Bytes& cipher) {
  if (key32.size() != kAesKeySize || iv16.size() != kAesBlock) return std::nullopt;
  // Padded CBC output is a whole number of blocks and at least one, so other sizes are refused
  // before OpenSSL is called.
  if (cipher.empty() || cipher.size() % kAesBlock != 0) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key32.data(), iv16.data()) != 1)
    return std::nullopt;
  // OpenSSL asks for room for one block more than the input when decrypting with padding.
  Bytes out(cipher.size() + kAesBlock);
  int len = 0;
  int tail = 0;
  if (EVP_DecryptUpdate(ctx.get(), out.data(), &len, cipher.data(), int(cipher.size())) != 1) return std::nullopt;
  if (EVP_DecryptFinal_ex(ctx.get(), out.data() + len, &tail) != 1) return std::nullopt;  // bad padding
  out.resize(std::size_t(len) + std::size_t(tail));
  return out;
}

Bytes Pbkdf2Sha1(const std::string& password, const Bytes& salt, int iterations, int length) {
  // With at least one byte asked for, an empty result can only mean failure.
  if (iterations < 1 || length < 1) {
    Log::Error("PBKDF2: {} iterations and {} bytes cannot be derived", iterations, length);
    return {};
  }
  Bytes out(std::size_t(length), 0);
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), int(password.size()), salt.data(), int(salt.size()), iterations, length,
                             out.data()) != 1) {
    Log::Error("PBKDF2: derivation failed");
    return {};
  }
  return out;
}

Bytes Md5(const Bytes& data) { return Digest(EVP_md5(), data); }

Bytes Sha256(const Bytes& data) { return Digest(EVP_sha256(), data); }

namespace {
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
constexpr std::size_t kEdKey = 32;
constexpr std::size_t kEdSignature = 64;

Pkey PrivateKey(const Bytes& seed) {
  // A seed of another size gives a null key, which both callers turn into empty bytes.
  if (seed.size() != kEdKey) return nullptr;
  return Pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
}
}  // namespace

Bytes Ed25519PublicKey(const Bytes& seed32) {
  Pkey key = PrivateKey(seed32);
  if (!key) return {};
  Bytes out(kEdKey);
  // `len` goes in as the buffer's capacity and comes back as the number of bytes written.
  std::size_t len = out.size();
  if (EVP_PKEY_get_raw_public_key(key.get(), out.data(), &len) != 1 || len != kEdKey) return {};
  return out;
}

Bytes Ed25519Sign(const Bytes& seed32, const Bytes& message) {
  Pkey key = PrivateKey(seed32);
  MdCtx ctx(EVP_MD_CTX_new());
  // The digest argument is null because Ed25519 does its own hashing; the message is then passed
  // whole in a single call.
  if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return {};
  Bytes out(kEdSignature);
  std::size_t len = out.size();
  if (EVP_DigestSign(ctx.get(), out.data(), &len, message.data(), message.size()) != 1 || len != kEdSignature)
    return {};
  return out;
}

bool Ed25519Verify(const Bytes& publicKey32, const Bytes& message, const Bytes& signature64) {
  if (publicKey32.size() != kEdKey || signature64.size() != kEdSignature) return false;
  Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey32.data(), publicKey32.size()));
  MdCtx ctx(EVP_MD_CTX_new());
  if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Compared with 1 because OpenSSL may report an error as a negative number, which would count as
  // true in a plain test.
  return EVP_DigestVerify(ctx.get(), signature64.data(), signature64.size(), message.data(), message.size()) == 1;
}

std::optional<Bytes> FromHex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  Bytes out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    // The even length checked above keeps i + 1 in range. "4f" gives 4 * 16 + 15 = 79, and "4F"
    // gives the same.
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(std::uint8_t(hi * 16 + lo));
  }
  return out;
}

std::string Hex(const Bytes& data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(data.size() * 2);
  for (std::uint8_t b : data) {
    // The high half goes first, so 79 becomes "4f", the order FromHex reads.
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0f]);
  }
  return out;
}

std::string Base64Encode(const Bytes& data) {
  if (data.empty()) return {};
  // Each started group of three bytes takes four characters: 4 bytes need 8, plus the zero, which
  // the resize below cuts off again.
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');  // EVP_EncodeBlock adds a terminating zero
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), int(data.size()));
  out.resize(std::size_t(n));
  return out;
}

std::optional<Bytes> Base64Decode(const std::string& text) {
  // Only the canonical form is accepted: the standard alphabet, whole groups of four, at most two
  // '=' and only at the very end, and no stray bits in the last character before the padding.
  // Blanks and line breaks are refused like any other character.
  if (text.empty()) return Bytes{};
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t pad = 0;
  // The text has at least four characters here, so the index size - 2 is valid.
  if (text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t body = text.size() - pad;
  // The loop covers everything before the padding, so an '=' further forward is refused. It must
  // precede EVP_DecodeBlock, which skips blanks at the ends by itself.
  for (std::size_t i = 0; i < body; ++i)
    if (Base64Value(static_cast<unsigned char>(text[i])) < 0) return std::nullopt;
  if (pad > 0) {
    const int last = Base64Value(static_cast<unsigned char>(text[body - 1]));
    // Before "==" the last character carries 2 data bits and 4 unused ones; before a single '=' it
    // has 2 unused. In "QQ==" Q is 16, whose low four bits are zero; "QR==" is refused because R
    // is 17, though both would decode to the same byte.
    const int unused = pad == 2 ? 0x0f : 0x03;
    if (last & unused) return std::nullopt;
  }
  Bytes out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  if (n < 0 || std::size_t(n) != out.size()) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" yields 3 bytes, and removing 2 leaves the
  // single real one.
  out.resize(out.size() - pad);
  return out;
}

}  // namespace engine::crypto

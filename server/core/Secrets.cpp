/*
 * Builds hex tokens and digests through one shared hex helper, compares secrets, and filters text
 * meant for keys and paths; the functions keep no state between calls.
 */
#include "server/core/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace server {

namespace {
std::string Hex(const unsigned char* data, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // High half first: byte 0xa7 gives "a", then "7".
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}
}  // namespace

std::string RandomHex(int bytes) {
  std::vector<unsigned char> buf(static_cast<size_t>(bytes));
  size_t got = 0;
  while (got < buf.size()) {
    // `getrandom` may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // goes on from `got` until the buffer is full.
    ssize_t n = getrandom(buf.data() + got, buf.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("no random bytes from the system");
    }
    got += static_cast<size_t>(n);
  }
  return Hex(buf.data(), buf.size());
}

std::string Digest(const std::string& text) {
  unsigned char md[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), md);
  return Hex(md, sizeof md);
}

bool SameSecret(const std::string& a, const std::string& b) {
  // `CRYPTO_memcmp` reads the same number of bytes from both texts, so they must be equally long.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsSafeSegment(const std::string& text) {
  if (text.empty() || text.size() > 128) return false;
  // Read as unsigned, the bytes of UTF-8 letters (0x80 and up) pass; as signed chars they would be
  // negative and fail the control test.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return false;
    switch (c) {
      case '/':
      case '.':
      case '#':
      case '$':
      case '[':
      case ']':
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace server

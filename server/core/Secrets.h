#pragma once
// Secrets of the backend: random tokens from the operating system's generator, their one-way
// digests (what the storage keeps instead of the secret), a comparison that takes the same time
// whatever the texts hold, and the test for text used as one segment of a key or path.
#include <string>

namespace server {

// `bytes` random bytes from the OS generator as lowercase hex; throws when the OS gives none.
std::string RandomHex(int bytes);
// SHA-256 of the text as lowercase hex.
std::string Digest(const std::string& text);
bool SameSecret(const std::string& a, const std::string& b);

// True for a non-empty text that holds none of "/", ".", "#", "$", "[", "]" nor a control
// character, and at most 128 bytes: player input allowed as a key, an id or a path segment.
bool IsSafeSegment(const std::string& text);

}  // namespace server

/*
 * Turns plain text into ciphered text with a check value, and back. DataEncryption builds at most
 * one engine from its mode and forwards to it; with neither, text passes through unchanged. Both
 * engines compute the check with DataEncryption::hash at encryption and compare it again after
 * decryption, and both map an empty text to an empty text. They fail differently: the AES engine
 * can throw CipherError, while the simple one answers with nothing.
 */
#include "kit/profile/DataEncryption.h"

#include <algorithm>
#include <vector>

#include "kit/codec/NumberText.h"
#include "kit/codec/TextUnits.h"

namespace crypto = engine::crypto;

namespace {

// Part of the stored format: another count derives another key and IV, and texts already written
// no longer decrypt.
constexpr int kPbkdf2Iterations = 10;
constexpr std::size_t kMinSaltBytes = 8;

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
  return s;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'F') c = char(c - 'A' + 'a');
  return s;
}

// The low byte of every UTF-16 unit of the text.
crypto::Bytes LowBytes(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  crypto::Bytes out;
  out.reserve(units.size());
  // The letter é (U+00E9) gives the one byte E9, where its UTF-8 form would give C3 A9; ASCII text
  // gives the same bytes either way.
  for (char16_t u : units) out.push_back(std::uint8_t(u & 0xff));
  return out;
}

}  // namespace

// ---- hashes ----

std::string MD5::Digest(std::string_view text) {
  ValueChanging.Invoke();
  std::string hex = Upper(crypto::Hex(crypto::Md5(LowBytes(text))));
  ValueChanged.Invoke();
  return hex;
}

MD5& HashHelper::md5Helper() {
  // One object serves every digest made through hash, so a listener must attach to this one;
  // another MD5 object has its own events.
  static MD5 hasher;
  return hasher;
}

std::string HashHelper::md5(std::string_view password) {
  // Goes through hash, which calls the shared hasher's Digest and not this method, so the two
  // classes do not call each other in a circle.
  return DataEncryption::hash(password, DataEncryption::MODE_2_BALANCE);
}

std::string HashHelper::sha256(std::string_view password) {
  return DataEncryption::hash(password, DataEncryption::MODE_3_MAXIMIZE_SECURITY);
}

// The mode is a plain int, so values outside the enum can arrive and fall to the default. Stored
// checks are compared letter by letter, hence the Lower around the uppercase digest.
std::string DataEncryption::hash(std::string_view plain, int encryptionMode) {
  switch (encryptionMode) {
    case MODE_1_MAXIMIZE_SPEED:
    case MODE_2_BALANCE:
      return Lower(HashHelper::md5Helper().Digest(plain));
    case MODE_3_MAXIMIZE_SECURITY:
      return crypto::Hex(crypto::Sha256(crypto::Bytes(plain.begin(), plain.end())));
    default:
      return {};
  }
}

// ---- the instance ----

DataEncryption::DataEncryption(const std::string& password, const std::string& saltKey, std::int32_t xorKey,
                               ENCRYPTION_MODE mode) {
  // The salt is used only in this branch and the xor key only in the next, so a short salt raises
  // an error in modes 2 and 3 alone.
  if (mode == MODE_2_BALANCE || mode == MODE_3_MAXIMIZE_SECURITY)
    aesEncryption = std::make_unique<AesEncryption>(password, saltKey, mode);
  else if (mode == MODE_1_MAXIMIZE_SPEED) simpleEncryption = std::make_unique<SimpleEncryption>(password, xorKey, mode);
  encryptionMode = mode;
}

// Defined here, where both engine classes are complete, as the unique_ptr members need for
// deletion.
DataEncryption::~DataEncryption() = default;

std::string DataEncryption::encrypt(const std::string& plain) const {
  if (aesEncryption) return aesEncryption->encrypt(plain);
  if (simpleEncryption) return simpleEncryption->encrypt(plain);
  return plain;
}

std::optional<std::string> DataEncryption::decrypt(const std::string& encrypted) const {
  if (aesEncryption) return aesEncryption->decrypt(encrypted);
  if (simpleEncryption) return simpleEncryption->decrypt(encrypted);
  return encrypted;
}

// ---- AES ----

AesEncryption::AesEncryption(const std::string& password, const std::string& saltKey,
                             DataEncryption::ENCRYPTION_MODE mode)
    : encryptionMode(mode) {
  const crypto::Bytes salt = crypto::ToBytes(saltKey);
  if (salt.size() < kMinSaltBytes) throw CipherError("the salt must be at least 8 bytes in UTF-8");
  // The 48 bytes are a 32-byte AES-256 key followed by a 16-byte IV, one AES block.
  const crypto::Bytes stream = crypto::Pbkdf2Sha1(password, salt, kPbkdf2Iterations, 48);
  if (stream.size() != 48) throw CipherError("the key could not be derived");
  key_.assign(stream.begin(), stream.begin() + 32);
  iv_.assign(stream.begin() + 32, stream.end());
}

std::string AesEncryption::encrypt(const std::string& plain) const {
  if (plain.empty()) return {};
  const std::string check = DataEncryption::hash(plain, encryptionMode);
  const crypto::Bytes cipher = crypto::AesCbcEncrypt(key_, iv_, crypto::ToBytes(plain));
  // Base64 has no ";" in its alphabet, so the first one found by decrypt is the separator.
  return crypto::Base64Encode(cipher) + ";" + check;
}

std::optional<std::string> AesEncryption::decrypt(const std::string& encrypted) const {
  if (encrypted.empty()) return std::string();
  const auto semicolon = encrypted.find(';');
  if (semicolon == std::string::npos) throw CipherError("the ciphered text has no check");
  const auto cipher = crypto::Base64Decode(encrypted.substr(0, semicolon));
  if (!cipher) throw CipherError("the ciphered text is not Base64");
  const auto plainBytes = crypto::AesCbcDecrypt(key_, iv_, *cipher);
  if (!plainBytes) throw CipherError("the ciphered text does not decrypt");
  std::string plain = crypto::ToString(*plainBytes);
  if (DataEncryption::hash(plain, encryptionMode) != encrypted.substr(semicolon + 1)) return std::nullopt;
  return plain;
}

// ---- simple ----

SimpleEncryption::SimpleEncryption(const std::string& password_, std::int32_t xorKey_,
                                   DataEncryption::ENCRYPTION_MODE mode)
    : encryptionMode(mode), xorKey(xorKey_), password(password_) {}

std::string SimpleEncryption::Check(const std::string& plain) const {
  // The password and key go into the check too: "ab" with password "p" and key 7 hashes "abp7".
  // Decrypting under another password therefore fails the comparison.
  return DataEncryption::hash(plain + password + std::to_string(xorKey), encryptionMode);
}

// Each UTF-16 unit is xored with the key, then stored as its distance from the smallest entry,
// which alone keeps its full value. With key 3, "ab" (97, 98) becomes 98, 97; the smallest is at
// index 1, so the entries written are 1 and 97. If the smallest value repeats, the first one is
// kept and the others become 0.
std::string SimpleEncryption::encrypt(const std::string& plain) const {
  if (plain.empty()) return {};
  const std::u16string units = Utf8ToUtf16(plain);
  std::vector<std::int32_t> entries;
  entries.reserve(units.size());
  for (char16_t c : units) entries.push_back(std::int32_t(c) ^ xorKey);
  // The units differ from the key only in their low 16 bits, so no difference overflows.
  const std::size_t m = std::size_t(std::min_element(entries.begin(), entries.end()) - entries.begin());
  const std::int32_t smallest = entries[m];
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (i != m) entries[i] -= smallest;
  std::string out = Check(plain);
  out += delimitersString;
  // The check and this number come before the entries, so m + 2 is the smallest entry's index
  // among all pieces: 3 in the example.
  out += std::to_string(m + 2);
  out += delimitersString;
  for (std::int32_t e : entries) {
    out += std::to_string(e);
    out += delimitersString;
  }
  return out;
}

std::optional<std::string> SimpleEncryption::decrypt(const std::string& encrypted) const {
  if (encrypted.empty()) return std::string();
  std::vector<std::string_view> pieces;
  std::string_view rest = encrypted;
  while (!rest.empty()) {
    // Matches either character, so each ";," pair leaves an empty piece between its two signs,
    // dropped by the cut != 0 test.
    const auto cut = rest.find_first_of(delimitersString);
    if (cut != 0) pieces.push_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (pieces.size() < 2) return std::nullopt;
  const auto mPlus2 = NumberText::ParseInt(pieces[1]);
  // Pieces 0 and 1 are the check and the position itself, so a valid position starts at 2 and must
  // lie within the list.
  if (!mPlus2 || *mPlus2 < 2 || std::size_t(*mPlus2) >= pieces.size()) return std::nullopt;
  const auto smallest = NumberText::ParseInt(pieces[std::size_t(*mPlus2)]);
  if (!smallest) return std::nullopt;
  const std::size_t m = std::size_t(*mPlus2 - 2);
  std::u16string units;
  units.reserve(pieces.size() - 2);
  for (std::size_t i = 0; i + 2 < pieces.size(); ++i) {
    std::int32_t entry = *smallest;
    if (i != m) {
      const auto piece = NumberText::ParseInt(pieces[i + 2]);
      if (!piece) return std::nullopt;
      // Added as unsigned, so altered numbers wrap instead of overflowing a signed integer. In the
      // example 1 + 97 = 98, and 98 ^ 3 is 97, the "a" again.
      entry = std::int32_t(std::uint32_t(*piece) + std::uint32_t(*smallest));
    }
    units.push_back(char16_t((entry ^ xorKey) & 0xffff));
  }
  std::string plain = Utf16ToUtf8(units);
  // Numbers that parse but were changed show up only here, once the text has been rebuilt.
  if (Check(plain) != pieces[0]) return std::nullopt;
  return plain;
}

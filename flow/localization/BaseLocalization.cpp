/*
 * Fills labels with texts looked up by key from GameManager, with optional capitals, then sets
 * letter spacing for languages other than Japanese and Korean. Capitals are made by decoding UTF-8
 * to code points, mapping them with Upper and encoding them again.
 */
#include "flow/localization/BaseLocalization.h"

#include "engine/Log.h"
#include "flow/manager/GameManager.h"

namespace {

// The number of bytes follows from the size of the code point: 0xC9 lies below 0x800 and becomes
// the two bytes 0xC3 0x89.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

char32_t Upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Capitals sit 32 below their small letters here, so 0xE9 becomes 0xC9. 0xF7 is the division
  // sign and has no capital.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1 letters
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149 && c != 0x17F) {  // Latin Extended-A pairs
    // In this block a capital is mostly even with its small letter one above, as 0x100 and 0x101.
    // In these two runs the capital is odd, as 0x139 and 0x13A.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddUpper ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
  }
  return c;
}

}  // namespace

std::string BaseLocalization::ToUpper(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // A stray byte or a sequence cut off at the end is copied unchanged, one byte at a time, so
    // the loop moves on and does not read past the text.
    if (n == 1 || i + size_t(n) > text.size()) {
      out += char(b < 0x80 ? char(Upper(b)) : char(b));
      ++i;
      continue;
    }
    char32_t c = n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
    AppendUtf8(out, Upper(c));
    i += size_t(n);
  }
  return out;
}

void BaseLocalization::Localization() {
  GameManager* gm = GameManager::instance();
  for (size_t i = 0; i < listTextLocalization.size(); ++i) {
    TextLocalization& t = listTextLocalization[i];
    std::string key = t.key;
    key.erase(0, key.find_first_not_of(" \t"));
    // For a key of blanks alone the first erase empties it; here npos + 1 wraps to 0, which is
    // harmless on an empty string.
    key.erase(key.find_last_not_of(" \t") + 1);
    if (!t.txt_Text.IsPresent() || key.empty()) {
      engine::Log::Warn("{} null text localization {}", gameObject()->name, i);
      continue;
    }
    // Without a GameManager the label gets just its start and end texts.
    std::string text = t.textStart + (gm ? gm->GetText(key) : std::string()) + t.textEnd;
    t.txt_Text->text = t.isUpcaseText ? ToUpper(text) : text;
  }
}

void BaseLocalization::Start() {
  Localization();
  GameManager* gm = GameManager::instance();
  // Without a manager the language counts as English, so the spacing is applied.
  const auto lang = gm ? gm->language : GameManager::Language::English;
  const bool latin = lang != GameManager::Language::Japan && lang != GameManager::Language::Korea;
  if (!latin) return;
  for (auto& label : txt_re_space)
    if (label.IsPresent()) label->characterSpacing = Spacing;
}

/*
 * Splits tagged text into styled runs in one pass from left to right. Plain text gathers in
 * `pending`, while a stack of colours, a stack of sizes and a depth of bold tags hold the style in
 * force. At a tag the pending text is flushed and `apply` changes the style; if it refuses, the
 * tag stays in the text. Escape wraps text so that Parse gives it back as written, and Strip joins
 * the texts of the runs.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {
struct Named {
  const char* name;
  unsigned rgb;
};
// Names must be in lower case, since ParseColor lowers its input before comparing.
constexpr Named kNames[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
};

// Gives -1 for a character that is no hex digit; ParseColor tests for it before it computes a
// channel.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Removes one pair of matching quotes. A lone or mismatched quote stays, and the value then fails
// to parse as a colour or size.
std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

struct Style {
  Color color;
  float size;
  bool bold;
  bool operator==(const Style&) const = default;
};
}  // namespace

bool RichText::ParseColor(const std::string& value, Color& out) {
  if (!value.empty() && value[0] == '#') {
    std::string h = value.substr(1);
    if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return false;
    for (char c : h)
      if (Hex(c) < 0) return false;
    // Alpha starts at 1, so the forms without an alpha part come out opaque.
    float ch[4] = {1, 1, 1, 1};
    const bool shortForm = h.size() <= 4;
    const size_t n = shortForm ? h.size() : h.size() / 2;
    for (size_t i = 0; i < n; ++i) {
      // Times 17 doubles a single digit: 8 becomes 136, the same as 88 in the long form (8 * 16 +
      // 8), and f becomes 255.
      int v = shortForm ? Hex(h[i]) * 17 : Hex(h[2 * i]) * 16 + Hex(h[2 * i + 1]);
      ch[i] = float(v) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  std::string lower;
  for (char c : value) lower += char(std::tolower(static_cast<unsigned char>(c)));
  for (auto& n : kNames) {
    if (lower == n.name) {
      out = {float((n.rgb >> 16) & 0xff) / 255.f, float((n.rgb >> 8) & 0xff) / 255.f, float(n.rgb & 0xff) / 255.f, 1};
      return true;
    }
  }
  return false;
}

std::vector<TextRun> RichText::Parse(const std::string& text, Color baseColor, float baseSize) {
  std::vector<TextRun> runs;
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
  auto style = [&] {
    return Style{colors.empty() ? baseColor : colors.back(), sizes.empty() ? baseSize : sizes.back(), bold > 0};
  };
  auto append = [&](const std::string& piece) {
    if (piece.empty()) return;
    Style s = style();
    // Text in an unchanged style joins the last run, so a refused tag or an empty pair such as
    // <b></b> does not split it.
    if (!runs.empty() && Style{runs.back().color, runs.back().size, runs.back().bold} == s) runs.back().text += piece;
    else runs.push_back({piece, s.color, s.size, s.bold});
  };
  // Applies one tag; false when it is not one we understand here.
  auto apply = [&](const std::string& tag) {
    if (tag == "b") {
      ++bold;
      return true;
    }
    if (tag == "/b") {
      // Refusing a closing tag with nothing open makes the caller show it, and keeps the depth
      // from going below 0.
      if (bold == 0) return false;
      --bold;
      return true;
    }
    if (tag == "/color") {
      if (colors.empty()) return false;
      colors.pop_back();
      return true;
    }
    if (tag == "/size") {
      if (sizes.empty()) return false;
      sizes.pop_back();
      return true;
    }
    if (tag.rfind("color=", 0) == 0) {
      Color c;
      if (!ParseColor(Unquote(tag.substr(6)), c)) return false;
      // Multiplied by the base alpha and not by that of an enclosing colour tag: alpha 0.5 in the
      // tag over a base of 0.5 gives 0.25 at any depth.
      c.a *= baseColor.a;
      colors.push_back(c);
      return true;
    }
    if (tag.rfind("size=", 0) == 0) {
      std::string v = Unquote(tag.substr(5));
      // "+N" and "-N" are relative to the size in force.
      const bool relative = !v.empty() && (v.front() == '+' || v.front() == '-');
      char* end = nullptr;
      float n = std::strtof(v.c_str(), &end);
      // The number must take up the whole value, so "12px" is refused.
      if (v.empty() || *end != '\0') return false;
      // With 40 in force, +10 pushes 50, while -40 gives 0 and is refused below.
      if (relative) n += sizes.empty() ? baseSize : sizes.back();
      // Written as a negation so that NaN, which strtof can return for "nan", is refused too.
      if (!(n > 0)) return false;
      sizes.push_back(n);
      return true;
    }
    return false;
  };

  std::string pending;
  size_t i = 0;
  static const std::string kOpen = "<noparse>", kClose = "</noparse>";
  while (i < text.size()) {
    // Tested before ordinary tags, because `apply` does not know this one. The region's text goes
    // to `pending` and so keeps the style in force.
    if (text.compare(i, kOpen.size(), kOpen) == 0) {
      // Shown as written up to the closing tag (or the end).
      const size_t end = text.find(kClose, i + kOpen.size());
      const size_t stop = end == std::string::npos ? text.size() : end;
      pending += text.substr(i + kOpen.size(), stop - i - kOpen.size());
      i = end == std::string::npos ? text.size() : end + kClose.size();
      continue;
    }
    if (text[i] == '<') {
      if (size_t close = text.find('>', i + 1); close != std::string::npos) {
        // The text so far takes the style in force before the tag (equal styles merge anyway).
        append(pending);
        pending.clear();
        if (apply(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
    }
    // Moves on by one byte even after a refused tag, so a tag starting inside it is still found:
    // "<<b>x" gives a plain "<" and a bold "x".
    pending += text[i++];
  }
  append(pending);
  return runs;
}

std::string RichText::Escape(const std::string& text) {
  // A closing tag inside ends the region; outside one it is not understood and so shows as
  // written; the region then starts again.
  std::string out = "<noparse>";
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 10, "</noparse>") == 0) {
      out += "</noparse></noparse><noparse>";
      i += 10;
    } else {
      out += text[i++];
    }
  }
  return out + "</noparse>";
}

std::string RichText::Strip(const std::string& text) {
  std::string out;
  for (auto& r : Parse(text, Color::white(), 1)) out += r.text;
  return out;
}

}  // namespace engine

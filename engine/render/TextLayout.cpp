#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {
// Code point at s[i] and its length in bytes (a stray byte counts as one character).
char32_t Decode(const std::string& s, size_t i, size_t& len) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + len > s.size()) len = 1;
  if (len == 1) return c;
  char32_t cp = c & (0x7f >> len);
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  return cp;
}

// Characters a line may break before or after without a space (Chinese characters, kana,
// full-width forms and CJK punctuation). Korean breaks at spaces like Latin text.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

struct Token {
  std::string text;  // a word with the spaces after it, one CJK character, or a line feed
  size_t run;
  bool newline = false;
  size_t trailingSpaces = 0;
};

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> out;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    Token cur{"", r};
    auto flush = [&] {
      if (!cur.text.empty()) out.push_back(cur);
      cur = Token{"", r};
    };
    for (size_t i = 0; i < s.size();) {
      size_t len;
      char32_t c = Decode(s, i, len);
      if (c == '\n') {
        flush();
        out.push_back({"", r, true});
      } else if (c == ' ') {
        cur.text += ' ';
        ++cur.trailingSpaces;
      } else if (BreaksAnywhere(c)) {
        flush();
        cur.text = s.substr(i, len);
        flush();
      } else {
        if (cur.trailingSpaces > 0) flush();
        cur.text += s.substr(i, len);
      }
      i += len;
    }
    flush();
  }
  return out;
}
}  // namespace

TextLayout::Result TextLayout::Layout(const TextDraw& draw, const WidthFn& fontWidth, const MetricsFn& metrics) {
  // Character spacing widens every character by the same amount.
  auto width = [&](const std::string& text, float size, bool bold) {
    float w = fontWidth(text, size, bold);
    if (draw.spacing != 0)
      for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) w += draw.spacing;
    return w;
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;    // without the spaces at the end
    float advance = 0;  // with them
    FontMetrics m;
  };
  std::vector<Line> lines(1);
  const float maxWidth = draw.wrap ? draw.screen.width : 0;
  auto grow = [&](Line& line, size_t run) {
    FontMetrics fm = metrics(draw.runs[run].size, draw.runs[run].bold);
    line.m.ascent = std::max(line.m.ascent, fm.ascent);
    line.m.lineSkip = std::max(line.m.lineSkip, fm.lineSkip);
  };
  if (!draw.runs.empty()) grow(lines.back(), 0);

  for (const Token& t : Tokenize(draw.runs)) {
    if (t.newline) {
      lines.emplace_back();
      grow(lines.back(), t.run);
      continue;
    }
    const TextRun& run = draw.runs[t.run];
    std::string word = t.text.substr(0, t.text.size() - t.trailingSpaces);
    float full = width(t.text, run.size, run.bold);
    float bare = t.trailingSpaces ? width(word, run.size, run.bold) : full;
    Line* line = &lines.back();
    if (maxWidth > 0 && !line->pieces.empty() && line->advance + bare > maxWidth + 0.5f) {
      lines.emplace_back();
      line = &lines.back();
    }
    grow(*line, t.run);
    if (!line->pieces.empty() && line->pieces.back().run == t.run) {
      line->pieces.back().text += t.text;
      line->pieces.back().width += full;
    } else {
      line->pieces.push_back({t.text, t.run, line->advance, 0, full});
    }
    line->width = line->advance + bare;
    line->advance += full;
  }

  Result res;
  res.lines = int(lines.size());
  for (auto& l : lines) {
    res.height += l.m.lineSkip;
    res.width = std::max(res.width, l.width);
  }
  const Rect& box = draw.screen;
  const int h = HorizontalOf(draw.alignment), v = VerticalOf(draw.alignment);
  float top = v > 0 ? box.y + box.height : v < 0 ? box.y + res.height : box.y + (box.height + res.height) / 2;
  for (auto& l : lines) {
    float left = h < 0 ? box.x : h > 0 ? box.x + box.width - l.width : box.x + (box.width - l.width) / 2;
    for (auto& p : l.pieces) {
      FontMetrics fm = metrics(draw.runs[p.run].size, draw.runs[p.run].bold);
      p.x += left;
      p.top = top - (l.m.ascent - fm.ascent);  // share the baseline with the line's tallest run
      res.pieces.push_back(p);
    }
    top -= l.m.lineSkip;
  }
  return res;
}

}  // namespace engine

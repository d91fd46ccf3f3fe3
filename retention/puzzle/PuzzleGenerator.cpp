/*
 * Cuts a picture into interlocking pieces, and reads and writes the matrix of their edges as JSON.
 * GenerateFragmentPieces walks the grid row by row, draws the notes if the matrix does not fit the
 * grid, builds each piece's mask from its note and has ExtractFromImage cut the masked block.
 * Ratio links the two scales, as masks are measured in knob pixels and blocks in picture pixels.
 */
#include "retention/puzzle/PuzzleGenerator.h"

#include <algorithm>
#include <random>

#include "kit/ui/TextureUtility.h"

using Note = PuzzleGenerator::PuzzleNote;
using Matrix = PuzzleGenerator::PuzzleMatrix;

std::string Matrix::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Note& n : notes)
    list.push_back({{"top", n.top}, {"left", n.left}, {"bottom", n.bottom}, {"right", n.right}});
  nlohmann::ordered_json j;
  j["notes"] = std::move(list);
  return j.dump();
}

// One bad note rejects the whole text. The number of notes is not checked here;
// GenerateFragmentPieces compares it with the grid.
std::optional<Matrix> Matrix::FromJson(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Matrix> {
    if (error) *error = why;
    return std::nullopt;
  };
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("the edge matrix is not a JSON object");
  const auto it = j.find("notes");
  if (it == j.end() || !it->is_array()) return fail("the edge matrix has no list \"notes\"");
  Matrix m;
  for (const auto& e : *it) {
    if (!e.is_object()) return fail("an edge note is not an object");
    Note n;
    for (auto [key, field] :
         {std::pair{"top", &n.top}, {"left", &n.left}, {"bottom", &n.bottom}, {"right", &n.right}}) {
      const auto v = e.find(key);
      if (v == e.end() || !v->is_number_integer())
        return fail(std::string("an edge note has no whole \"") + key + "\"");
      *field = std::clamp(v->get<int>(), -1, 1);
    }
    m.notes.push_back(n);
  }
  return m;
}

// An 800 pixel wide picture in 4 columns with a base of 100 gives 2 across.
engine::Vector2 PuzzleGenerator::Ratio(int cols, int rows, const engine::Picture& picture, int baseSize) {
  if (baseSize < 1 || cols < 1 || rows < 1) return {};
  return {float(double(picture.width()) / cols / baseSize), float(double(picture.height()) / rows / baseSize)};
}

engine::Picture PuzzleGenerator::ExtractFromImage(const engine::Picture& picture, const PuzzleElement& piece, int x,
                                                  int y, int baseSize, engine::Vector2 ratio) {
  const double rx = ratio.x, ry = ratio.y;
  // With base 100, ratio 2 and a left tab of 30, column 1 starts at (100 - 30) * 2 = 140. Rows are
  // turned over, as y counts from the top and the block from the bottom: in a 600 pixel high
  // picture, row 0 without a bottom tab starts at 400.
  const int bx = int((double(baseSize) * x - piece.pixelOffset.x) * rx);
  const int by = int(double(picture.height()) - (y + 1) * double(baseSize) * ry - piece.pixelOffset.height * ry);
  const int w = int(rx * piece.maskWidth), h = int(ry * piece.maskHeight);
  engine::Picture out(w, h);
  if (out.empty()) return out;
  piece.ApplyMask(picture.GetPixels(bx, by, w, h), out);
  return out;
}

std::vector<PuzzleElement> PuzzleGenerator::GenerateFragmentPieces(int cols, int rows, const engine::Picture& picture,
                                                                   const engine::Picture& knob, PuzzleMatrix& matrix,
                                                                   std::uint32_t seed) {
  std::vector<PuzzleElement> pieces;
  if (picture.empty() || knob.empty()) return pieces;
  const int B = knob.width(), W = knob.width(), H = knob.height();
  cols = std::clamp(cols, kMinCells, kMaxCells);
  rows = std::clamp(rows, kMinCells, kMaxCells);
  const engine::Vector2 ratio = Ratio(cols, rows, picture, B);
  const std::vector<engine::Pixel32>& knobPixels = knob.GetPixels();
  const std::vector<engine::Pixel32> turned = TextureUtility::Rotate90(knobPixels, W, H, false);

  const size_t count = size_t(cols) * size_t(rows);
  const bool draw = matrix.notes.size() != count;
  if (draw) matrix.notes.assign(count, Note{});
  std::mt19937 random(seed);
  // Draws -1 or 0 and maps it to -1 or 1, so an inner edge is never drawn straight.
  auto sign = [&random] { return std::uniform_int_distribution<int>(-1, 0)(random) * 2 + 1; };

  pieces.reserve(count);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      const size_t i = size_t(y) * size_t(cols) + size_t(x);
      Note& n = matrix.notes[i];
      if (draw) {
        // The notes above and to the left are already drawn, so their shared edges are negated: a
        // bottom tab (1) above makes a blank (-1) here. Only bottom and right draw, in that order;
        // swapping them would change the layout a seed gives.
        n.top = y >= 1 ? -matrix.notes[i - size_t(cols)].bottom : 0;
        n.left = x >= 1 ? -matrix.notes[i - 1].right : 0;
        n.bottom = y < rows - 1 ? sign() : 0;
        n.right = x < cols - 1 ? sign() : 0;
      }
      PuzzleElement piece(n.top, n.left, n.bottom, n.right, B, W, H, knobPixels, turned);
      piece.texture = ExtractFromImage(picture, piece, x, y, B, ratio);
      // An empty texture would otherwise divide by zero.
      const float tw = float(std::max(1, piece.texture.width())), th = float(std::max(1, piece.texture.height()));
      piece.pivot = {ratio.x * piece.pixelOffset.x / tw, 1 - ratio.y * piece.pixelOffset.y / th};
      pieces.push_back(std::move(piece));
    }
  return pieces;
}

// The puzzle cutter: grid clamps, the mask of tabs and blanks, stored matrices, the drawn
// matrix's edges, block reads past the picture's edge, and the shared generator left alone.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "kit/ui/TextureUtility.h"
#include "retention/puzzle/PuzzleGenerator.h"

namespace {

using engine::Picture;
using engine::Pixel32;
using Matrix = PuzzleGenerator::PuzzleMatrix;

// A picture whose every pixel differs (so a wrong block shows), fully opaque.
Picture Gradient(int w, int h) {
  Picture p(w, h);
  std::vector<Pixel32> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = {uint8_t(x), uint8_t(y), uint8_t(x + y), 255};
  p.SetPixels(px);
  return p;
}

// A knob picture whose alphas all differ along its pixel order, so a forward and a reversed fill
// tell apart.
Picture Knob(int w, int h) {
  Picture p(w, h);
  std::vector<Pixel32> px(size_t(w) * size_t(h));
  for (size_t k = 0; k < px.size(); ++k) px[k] = {255, 255, 255, uint8_t((k * 7 + 3) % 251)};
  p.SetPixels(px);
  return p;
}

float Alpha(const std::vector<Pixel32>& px, size_t k) { return px[k].a / 255.f; }

TEST(PuzzleCutterTest, GridIsClampedToTwoThroughThirtyFive) {
  struct Case {
    int cols, rows, wantCols, wantRows;
  } cases[] = {{1, 1, 2, 2}, {40, 3, 35, 3}, {3, 40, 3, 35}, {4, 3, 4, 3}};
  const Picture knob = Knob(4, 1);
  const Picture picture = Gradient(140, 140);
  for (const Case& c : cases) {
    Matrix m;
    const auto pieces = PuzzleGenerator::GenerateFragmentPieces(c.cols, c.rows, picture, knob, m, 5);
    EXPECT_EQ(pieces.size(), size_t(c.wantCols * c.wantRows)) << c.cols << " x " << c.rows;
    EXPECT_EQ(m.notes.size(), pieces.size());
    // The last piece sits in the last column: no tab on its right.
    EXPECT_EQ(m.notes.back().right, 0);
    EXPECT_EQ(m.notes.back().bottom, 0);
  }
}

TEST(PuzzleCutterTest, MaskOfTabsAndBlanksFollowsTheKnob) {
  const int B = 100, H = 30;
  const Picture knob = Knob(B, H);
  const auto& px = knob.GetPixels();
  const auto turned = TextureUtility::Rotate90(px, B, H, false);
  // top tab, left blank, bottom tab, right straight
  const PuzzleElement e(1, -1, 1, 0, B, B, H, px, turned);
  ASSERT_EQ(e.maskWidth, 100);
  ASSERT_EQ(e.maskHeight, 160);
  EXPECT_EQ(e.pixelOffset, (engine::Rect{0, 30, 0, 30}));
  // The square covers rows 30-129: right of the blank it is whole.
  for (int row : {30, 80, 129}) EXPECT_EQ(e.MaskAt(99, row), 1.f) << row;
  EXPECT_EQ(e.MaskAt(99, 29), Alpha(px, px.size() - 1 - size_t(29 * B + 99)));  // the bottom knob, reversed
  // The top knob fills rows 130-159 forward: cell k takes pixel k.
  EXPECT_EQ(e.MaskAt(0, 130), Alpha(px, 0));
  EXPECT_EQ(e.MaskAt(57, 131), Alpha(px, size_t(B + 57)));
  EXPECT_EQ(e.MaskAt(99, 159), Alpha(px, px.size() - 1));
  // The bottom knob fills rows 0-29 reversed.
  EXPECT_EQ(e.MaskAt(0, 0), Alpha(px, px.size() - 1));
  // The left blank cuts columns 0-29 of rows 30-129 with the turned knob reversed.
  const size_t n = turned.size();
  EXPECT_FLOAT_EQ(e.MaskAt(0, 30), 1.f - Alpha(turned, n - 1));
  EXPECT_FLOAT_EQ(e.MaskAt(29, 129), 1.f - Alpha(turned, n - 1 - size_t(99 * H + 29)));
  EXPECT_EQ(e.MaskAt(30, 60), 1.f);
}

TEST(PuzzleCutterTest, MaskSizesAndPivotOfPlainAndAllTabPieces) {
  const int B = 20, H = 6;
  const Picture knob = Knob(B, H);
  const auto turned = TextureUtility::Rotate90(knob.GetPixels(), B, H, false);
  const PuzzleElement plain(0, -1, 0, -1, B, B, H, knob.GetPixels(), turned);
  EXPECT_EQ(plain.maskWidth, B);
  EXPECT_EQ(plain.maskHeight, B);
  const PuzzleElement tabs(1, 1, 1, 1, B, B, H, knob.GetPixels(), turned);
  EXPECT_EQ(tabs.maskWidth, B + 2 * H);
  EXPECT_EQ(tabs.maskHeight, B + 2 * H);

  // In a 2 x 2 cut of a 60 x 40 picture (ratio 1.5 x 1) the top-left piece has no top or left
  // tab: its pivot is (0, 1) and its picture is at least ratio x B on each side.
  const Picture picture = Gradient(60, 40);
  Matrix m;
  const auto pieces = PuzzleGenerator::GenerateFragmentPieces(2, 2, picture, knob, m, 9);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].pivot.x, 0.f);
  EXPECT_EQ(pieces[0].pivot.y, 1.f);
  const PuzzleElement& p0 = pieces[0];
  EXPECT_EQ(p0.texture.width(), int(1.5 * p0.maskWidth));
  EXPECT_EQ(p0.texture.height(), p0.maskHeight);
}

TEST(PuzzleCutterTest, DrawnMatrixHasStraightBordersAndOppositeTouchingSides) {
  const Picture knob = Knob(10, 3);
  for (auto [cols, rows] : {std::pair{2, 2}, {4, 3}, {7, 5}}) {
    Matrix m;
    PuzzleGenerator::GenerateFragmentPieces(cols, rows, Gradient(cols * 10, rows * 10), knob, m, 77);
    ASSERT_EQ(m.notes.size(), size_t(cols * rows));
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x) {
        const auto& n = m.notes[size_t(y * cols + x)];
        if (y == 0) {
          EXPECT_EQ(n.top, 0);
        }
        if (y == rows - 1) {
          EXPECT_EQ(n.bottom, 0);
        }
        if (x == 0) {
          EXPECT_EQ(n.left, 0);
        }
        if (x == cols - 1) {
          EXPECT_EQ(n.right, 0);
        }
        if (x < cols - 1) {
          EXPECT_NE(n.right, 0);
          EXPECT_EQ(n.right, -m.notes[size_t(y * cols + x + 1)].left);
        }
        if (y < rows - 1) {
          EXPECT_NE(n.bottom, 0);
          EXPECT_EQ(n.bottom, -m.notes[size_t((y + 1) * cols + x)].top);
        }
      }
  }
}

TEST(PuzzleCutterTest, StoredMatrixGivesTheSamePiecesAndAWrongSizedOneIsReplaced) {
  const Picture knob = Knob(20, 6);
  const Picture picture = Gradient(80, 60);
  Matrix first;
  const auto a = PuzzleGenerator::GenerateFragmentPieces(4, 3, picture, knob, first, 1);
  auto stored = Matrix::FromJson(first.ToJson());
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, first);
  // Another seed: the stored notes are used as they are.
  const auto b = PuzzleGenerator::GenerateFragmentPieces(4, 3, picture, knob, *stored, 12345);
  EXPECT_EQ(*stored, first);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].mask, b[i].mask) << i;
    EXPECT_EQ(a[i].texture.GetPixels(), b[i].texture.GetPixels()) << i;
  }
  // Notes for a 2 x 2 grid are replaced by 12 new ones.
  Matrix small;
  PuzzleGenerator::GenerateFragmentPieces(2, 2, picture, knob, small, 3);
  PuzzleGenerator::GenerateFragmentPieces(4, 3, picture, knob, small, 3);
  EXPECT_EQ(small.notes.size(), 12u);

  for (const char* bad : {"", "[]", "{\"notes\":3}", "{\"notes\":[{\"top\":1}]}"})
    EXPECT_FALSE(Matrix::FromJson(bad)) << bad;
}

TEST(PuzzleCutterTest, BlockPastThePictureEdgeRepeatsTheEdge) {
  const Picture picture = Gradient(20, 20);
  const Picture knob = Knob(20, 4);
  const auto turned = TextureUtility::Rotate90(knob.GetPixels(), 20, 4, false);
  // A piece of the column and row past the picture: its block lies wholly outside.
  const PuzzleElement e(1, 1, 1, 1, 20, 20, 4, knob.GetPixels(), turned);
  const Picture out = PuzzleGenerator::ExtractFromImage(picture, e, 1, 1, 20, {1, 1});
  ASSERT_EQ(out.width(), 28);
  ASSERT_EQ(out.height(), 28);
  // The block is columns 16-43, rows -24 to 3: rows below 0 read row 0, columns past 19 read 19.
  const auto& px = out.GetPixels();
  EXPECT_EQ(px[0].r, 16);
  EXPECT_EQ(px[0].g, 0);
  EXPECT_EQ(px[27].r, 19);
  EXPECT_EQ(px[size_t(27 * 28)].g, 3);
}

TEST(PuzzleCutterTest, CuttingLeavesTheSharedGeneratorAlone) {
  auto draws = [] {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(engine::Random::Range(0, 1000000));
    return v;
  };
  engine::Random::InitState(42);
  const auto expected = draws();
  engine::Random::InitState(42);
  Matrix m;
  PuzzleGenerator::GenerateFragmentPieces(4, 3, Gradient(40, 30), Knob(10, 3), m, 99);
  EXPECT_EQ(draws(), expected);
}

}  // namespace

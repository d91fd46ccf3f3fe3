#pragma once
// The puzzle collection's popup ("Popups/PopupCollectPuzzle"): the running picture cut into its
// pieces, collected pieces in colour and missing ones in grey, the reward set, a newly won piece
// flown into its place, and the claim once every piece is in (the popup cannot be closed until
// then).
//
// The picture is cut ahead of time off the main thread (PuzzleCutCache), with the edge matrix
// stored at the first opening of a picture, so every opening shows the same pieces. Piece i sits in column i mod cols,
// row i div cols; each piece's picture is published as the live textures "puzzle/<picture>/<i>" (colour) and the same
// with "/gray".
#include <string>
#include <tuple>
#include <vector>

#include "economy/items/ItemCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/data/ItemData.h"
#include "flow/popups/Popup.h"
#include "flow/popups/RetentionPopups.h"
#include "retention/puzzle/PuzzleGenerator.h"

class PopupCollectPuzzle : public Popup, public ICollectPuzzlePopup {
 public:
  static constexpr const char* kLocation = "_PopupCollectPuzzle";

  // The picture's area: pieces are placed in it, the picture scaled to fit it.
  engine::Ref<engine::UIRect> rectBoard;
  // One image per piece index; more are made from the first when the grid has more pieces.
  std::vector<engine::Ref<engine::Image>> puzzles;
  engine::Ref<engine::Image> puzzleNewCollect;
  engine::Ref<engine::GameObject> objFxNewPuzzle, objRewardView;
  engine::Ref<engine::Label> txtBtnView;
  engine::Ref<ItemCard> item1, item2, item3;
  engine::Ref<engine::Button> btnView, btnHelp, btnClose;
  // The looks of a piece image: the suffixes of its two live textures.
  std::string matUIDf, matUIGray = "/gray";

  static auto Fields() {
    using engine::Field;
    using P = PopupCollectPuzzle;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("rectBoard", &P::rectBoard), Field("puzzles", &P::puzzles),
                   Field("puzzleNewCollect", &P::puzzleNewCollect), Field("objFxNewPuzzle", &P::objFxNewPuzzle),
                   Field("objRewardView", &P::objRewardView), Field("txtBtnView", &P::txtBtnView),
                   Field("item1", &P::item1), Field("item2", &P::item2), Field("item3", &P::item3),
                   Field("btnView", &P::btnView), Field("btnHelp", &P::btnHelp), Field("btnClose", &P::btnClose),
                   Field("matUIDf", &P::matUIDf), Field("matUIGray", &P::matUIGray)});
  }

  std::vector<PuzzleElement> puzzleGrid;
  bool _collectDone = false;

  void Start() override;

  // The view/claim button: the reward panel shown or hidden, or the claim once complete.
  void OnView();
  void OnHelp();

  // The cut is in place (pieces laid out).
  bool cutReady() const { return cutReady_; }
  bool animating() const { return animating_; }
  // Where piece i is placed in the board (its centre, picture pixels from the board's centre).
  engine::Vector2 PiecePosition(int i) const;
  // The live texture piece i shows now.
  std::string PieceSprite(int i, bool colour) const;

 private:
  void StartCut();
  void Layout();
  void ShowPiece(int i);
  engine::Routine NewPieceAnimation();
  engine::Routine CloseLater(float seconds);
  void Claim();

  bool cutReady_ = false;
  bool animating_ = false;
  bool claimed_ = false;
  int cols_ = 0, rows_ = 0, targetId_ = 0;
  int pictureWidth_ = 0, pictureHeight_ = 0, knobWidth_ = 0, knobHeight_ = 0;
  engine::Vector2 ratio_;
};

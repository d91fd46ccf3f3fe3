/*
 * Shows the running picture as a board of pieces and pays the reward once they are all unlocked.
 * Start sets up the buttons and reward cards and calls StartCut, which takes the prepared cut,
 * publishes a colour and a grey texture for each piece and lets Layout place them. If the profile
 * names a newly won piece, NewPieceAnimation flies it in, clears that mark and closes the popup.
 * The view button toggles the reward panel until the set is complete, then runs Claim, which
 * grants the items and marks the profile.
 */
#include "retention/puzzle/PopupCollectPuzzle.h"

#include <algorithm>

#include "economy/items/PopupVipDetail.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/anim/Tween.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "retention/RetentionPopups.h"
#include "retention/puzzle/PuzzleCutCache.h"
#include "retention/puzzle/PuzzleData.h"

namespace {

// Null when no puzzle profile is loaded, so callers test it before use.
CollectPuzzleProfile* Profile() { return ProfileManager::puzzleProfile.get(); }

engine::Picture Gray(const engine::Picture& p) {
  std::vector<engine::Pixel32> px = p.GetPixels();
  for (engine::Pixel32& c : px) {
    // The weights 77, 150 and 29 add up to 256, so the shift by 8 brings the sum back to 0 to 255.
    // White gives l = 255 and v = 96 + 95 = 191, black gives v = 96; alpha is kept, so the grey
    // piece has the same outline as the coloured one.
    const int l = (c.r * 77 + c.g * 150 + c.b * 29) >> 8;
    const auto v = std::uint8_t(96 + l * 3 / 8);  // a light grey, the picture barely shows
    c = {v, v, v, c.a};
  }
  engine::Picture g(p.width(), p.height());
  g.SetPixels(std::move(px));
  return g;
}

// One reward entry through the game manager's grant, without fly-in; whether it was credited.
bool Credit(GameManager& gm, ItemID id, int value, const std::string& location) {
  gm.SaveItems(id, value, "OnPurchaseSuccessed", location);
  return true;
}

std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : std::string();
}

}  // namespace

void PopupCollectPuzzle::Start() {
  Popup::Start();
  if (puzzleNewCollect.IsPresent()) puzzleNewCollect->gameObject()->SetActive(false);
  if (objFxNewPuzzle.IsPresent()) objFxNewPuzzle->SetActive(false);
  CollectPuzzleProfile* profile = Profile();
  // Read once for the whole opening: it decides the close lock, the button's label and what OnView
  // does, so the three agree.
  _collectDone = profile && profile->IsUnlockAll();
  SetSkipClose(_collectDone);
  if (btnView.IsPresent()) btnView->onClick.AddListener([this] { OnView(); });
  if (btnHelp.IsPresent()) btnHelp->onClick.AddListener([this] { OnHelp(); });
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { Close(); });
  // Must come before StartCut, which switches on the pieces it lays out. When no usable cut is
  // there, the images stay hidden.
  for (auto& img : puzzles)
    if (img.IsPresent()) img->gameObject()->SetActive(false);
  StartCut();

  GameManager* gm = GameManager::instance();
  if (txtBtnView.IsPresent() && gm) txtBtnView->text = gm->GetTextLocalization(_collectDone ? "Claim" : "View");
  if (const PuzzleData* data = PuzzleData::Loaded()) {
    const Item3 set = data->RewarItem();
    // Both arrays hold addresses, of the local set and of the card members, and are used only
    // inside this block.
    const Item* items[] = {&set.item1, &set.item2, &set.item3};
    engine::Ref<ItemCard>* cards[] = {&item1, &item2, &item3};
    for (int k = 0; k < 3; ++k)
      if (cards[k]->IsPresent()) (*cards[k])->OnShow(items[k]->id, items[k]->value);
  }
  // A value of -1 means there is no new piece; 0 is a valid piece index. Started after StartCut,
  // because the flight needs the laid-out pieces.
  if (profile && profile->NewPuzzleUnlockId() >= 0) StartCoroutine(NewPieceAnimation(), "NewPuzzle");
}

void PopupCollectPuzzle::StartCut() {
  const PuzzleData* data = PuzzleData::Loaded();
  CollectPuzzleProfile* profile = Profile();
  if (!data || !profile) return;
  targetId_ = profile->TargetId();
  const std::shared_ptr<const PuzzleCutCache::Cut> cut = PuzzleCutCache::Take();
  // A cut made for another picture would not match the texture read below. In that case cutReady_
  // stays false and the grid stays empty.
  if (!cut || cut->targetId != targetId_) return;
  const engine::Picture& picture = data->TargetTexture(targetId_);
  const engine::Picture& knob = data->SubTexture();
  cols_ = cut->cols;
  rows_ = cut->rows;
  pictureWidth_ = picture.width();
  pictureHeight_ = picture.height();
  knobWidth_ = knob.width();
  knobHeight_ = knob.height();
  ratio_ = PuzzleGenerator::Ratio(cols_, rows_, picture, knobWidth_);
  puzzleGrid = cut->pieces;
  // A picture is cut once at random and keeps that cut until the next picture starts.
  if (cut->fresh || profile->StrPuzzleMatrix().empty()) {
    // The same text goes to the profile and to the cache, so both know the identical matrix.
    const std::string json = cut->matrix.ToJson();
    profile->SetStrPuzzleMatrix(json);
    PuzzleCutCache::MarkStored(json);
  }
  // Both looks are published under their names before Layout, because ShowPiece sets sprites by
  // name only.
  for (size_t i = 0; i < puzzleGrid.size(); ++i) {
    puzzleGrid[i].texture.Apply(PieceSprite(int(i), true));
    Gray(puzzleGrid[i].texture).Apply(PieceSprite(int(i), false));
  }
  Layout();
  cutReady_ = true;
}

std::string PopupCollectPuzzle::PieceSprite(int i, bool colour) const {
  return "puzzle/" + std::to_string(targetId_) + "/" + std::to_string(i) + (colour ? matUIDf : matUIGray);
}

engine::Vector2 PopupCollectPuzzle::PiecePosition(int i) const {
  if (i < 0 || size_t(i) >= puzzleGrid.size() || cols_ < 1) return {};
  const PuzzleElement& p = puzzleGrid[size_t(i)];
  const float W = float(knobWidth_), H = float(knobHeight_);
  // Each edge counts as 1 when its value is positive and as 0 otherwise, so it can switch the
  // half-knob shift below on or off.
  const float top = p.top > 0, left = p.left > 0, bottom = p.bottom > 0, right = p.right > 0;
  const int col = i % cols_, row = i / cols_;
  // A cell is ratio_.x * W wide, and the middle term moves the origin to the board's centre. With
  // a ratio of 1, W = 100 and a picture 300 wide, columns 0, 1 and 2 land at -100, 0 and 100. A
  // positive right edge adds half of H, so with H = 20 column 0 moves to -90; positive edges on
  // both sides cancel out.
  const float x =
      ratio_.x * W * col - (pictureWidth_ - ratio_.x * W) / 2 + (ratio_.x * H * right - ratio_.x * H * left) / 2;
  // Rows run downwards while y grows upwards, so the row term is subtracted: for a height of 300
  // and the same values, row 0 lies at 100 and row 2 at -100. The cell height uses W too, scaled
  // by ratio_.y.
  const float y =
      (pictureHeight_ - ratio_.y * W) / 2 - ratio_.y * W * row + (ratio_.y * H * top - ratio_.y * H * bottom) / 2;
  return {x, y};
}

void PopupCollectPuzzle::Layout() {
  if (puzzleGrid.empty()) return;
  // A grid with more pieces than the template's images gets copies of the first.
  engine::Image* first = !puzzles.empty() && puzzles[0].IsPresent() ? puzzles[0].get() : nullptr;
  // The copies go under the same parent as the first image, so positions mean the same for them.
  // If a copy cannot be made the loop ends, and ShowPiece ignores the indexes left without an
  // image.
  while (first && puzzles.size() < puzzleGrid.size()) {
    engine::GameObject* go = engine::TemplateLibrary::Instantiate(first->gameObject(), first->transform()->parent());
    if (!go) break;
    go->name = "Piece" + std::to_string(puzzles.size());
    puzzles.push_back(go->GetComponent<engine::Image>());
  }
  for (size_t i = 0; i < puzzleGrid.size(); ++i) ShowPiece(int(i));
}

void PopupCollectPuzzle::ShowPiece(int i) {
  if (i < 0 || size_t(i) >= puzzles.size() || size_t(i) >= puzzleGrid.size() || !puzzles[size_t(i)].IsPresent()) return;
  engine::Image* img = puzzles[size_t(i)].get();
  CollectPuzzleProfile* profile = Profile();
  // A piece just won is unlocked already but stays grey until NewPieceAnimation has flown it in
  // and cleared the mark.
  const bool colour = profile && profile->IsUnlockId(i) && profile->NewPuzzleUnlockId() != i;
  img->sprite = PieceSprite(i, colour);
  // The picture fits the board.
  float scale = 1;
  // The smaller of the two factors keeps the whole picture inside the board. For a board of 600 by
  // 400 and a picture of 1200 by 1000 they are 0.5 and 0.4, so 0.4 is used and a piece of 300 by
  // 250 becomes 120 by 100. Positions take the same factor, or gaps would open between pieces.
  if (rectBoard.IsPresent() && pictureWidth_ > 0 && pictureHeight_ > 0)
    scale = std::min(rectBoard->sizeDelta.x / pictureWidth_, rectBoard->sizeDelta.y / pictureHeight_);
  if (engine::UIRect* r = img->GetComponent<engine::UIRect>()) {
    const engine::Picture& t = puzzleGrid[size_t(i)].texture;
    r->sizeDelta = {t.width() * scale, t.height() * scale};
    r->anchoredPosition = PiecePosition(i) * scale;
  }
  img->gameObject()->SetActive(true);
}

engine::Routine PopupCollectPuzzle::NewPieceAnimation() {
  co_await engine::Seconds(1);
  CollectPuzzleProfile* profile = Profile();
  const int id = profile ? profile->NewPuzzleUnlockId() : -1;
  // Leaving here keeps the new-piece mark in the profile, so the flight can still be played at a
  // later opening. An empty grid, as without a cut, ends here too.
  if (id < 0 || id >= int(puzzleGrid.size()) || !puzzleNewCollect.IsPresent()) co_return;
  animating_ = true;
  engine::Image* fly = puzzleNewCollect.get();
  engine::UIRect* flyRect = fly->GetComponent<engine::UIRect>();
  const engine::UIRect* target = size_t(id) < puzzles.size() && puzzles[size_t(id)].IsPresent()
                                     ? puzzles[size_t(id)]->GetComponent<engine::UIRect>()
                                     : nullptr;
  fly->sprite = PieceSprite(id, true);
  if (flyRect && target) {
    // The flying image takes the size of its slot, so it covers the grey piece exactly on landing.
    flyRect->sizeDelta = target->sizeDelta;
    flyRect->anchoredPosition = {};
  }
  fly->transform()->localScale = {0, 0, 1};
  fly->gameObject()->SetActive(true);
  engine::Tween::Scale(fly->transform(), engine::Vector3{1, 1, 1}, 0.3f)->SetEase(engine::Ease::OutBack);
  // Covers the 0.3 seconds of growing and then holds the piece in the centre for 0.5 more.
  co_await engine::Seconds(0.3 + 0.5);
  if (flyRect && target) {
    const engine::Vector2 to = target->anchoredPosition;
    // The tween's callback holds a Ref and tests it, since the rect may be gone before the tween
    // ends.
    engine::Ref<engine::UIRect> moving = flyRect;
    engine::Tween::Value(fly, 0, 1, 0.3f, [moving, to](float t) {
      // The flight starts at {0, 0}, so scaling the target position by t is enough: t = 0.5 is
      // halfway. InBack dips below 0 first, which pulls the piece back a little before it flies.
      if (moving.IsPresent()) moving->anchoredPosition = to * t;
    })->SetEase(engine::Ease::InBack);
  }
  co_await engine::Seconds(0.3);
  if (objFxNewPuzzle.IsPresent()) {
    if (auto* fx = objFxNewPuzzle->GetComponent<engine::UIRect>(); fx && target)
      fx->anchoredPosition = target->anchoredPosition;
    objFxNewPuzzle->SetActive(true);
  }
  // The mark must be cleared before ShowPiece, which would otherwise draw the piece grey again.
  // Clearing it also keeps the flight from being repeated at the next opening.
  if (profile) profile->SetNewPuzzleUnlockId(-1);
  fly->gameObject()->SetActive(false);
  ShowPiece(id);
  animating_ = false;
  co_await engine::Seconds(1);
  Close();
}

void PopupCollectPuzzle::OnView() {
  AudioAssistant::Shot("UIButton");
  if (!_collectDone) {
    // While pieces are missing, each press flips the reward panel between shown and hidden.
    if (objRewardView.IsPresent()) objRewardView->SetActive(!objRewardView->activeSelf());
    return;
  }
  Claim();
}

void PopupCollectPuzzle::Claim() {
  CollectPuzzleProfile* profile = Profile();
  const PuzzleData* data = PuzzleData::Loaded();
  GameManager* gm = GameManager::instance();
  // The flag stops a second press from granting the set twice, and the profile is asked again
  // instead of relying on _collectDone from the opening.
  if (claimed_ || !profile || !data || !gm || !profile->IsUnlockAll()) return;
  claimed_ = true;
  const Item3 set = data->RewarItem();
  ItemData items;
  for (const Item& it : {set.item1, set.item2, set.item3}) items.Add(it.id, it.value);
  const std::string location = SceneName() + kLocation;
  bool paid = true;
  for (size_t i = 0; i < items.size(); ++i)
    paid = Credit(*gm, ItemID(items.IDItems[i]), items.ValueItems[i], location) && paid;
  // The popup that waits for the claim can always be closed again; a claim that was not paid
  // stays to be claimed (the menu opens the popup again at its next start).
  SetSkipClose(false);
  if (!paid) {
    engine::Log::Error("puzzle: the reward of picture {} could not be stored; it is offered again", targetId_);
    claimed_ = false;
    return;
  }
  // The profile is marked before the detail popup opens, so the record of the claim does not
  // depend on how the player leaves that popup.
  profile->SetEnable(false);
  profile->SetClaimed(true);
  // Without a scene there is nothing to open the detail popup on, so this popup closes at once.
  if (!parentScene.IsPresent()) {
    Close();
    return;
  }
  engine::Ref<PopupCollectPuzzle> self = this;
  const std::string note = gm->GetTextLocalization("Message/PuzzleReward");
  // The callbacks take the items and the note by value and this popup as a Ref, because the close
  // button is pressed after Claim has returned. This popup stays open behind the detail popup
  // until then.
  retention_popups::Open<PopupVipDetail>(
      parentScene.get(),
      [self, items, note](PopupVipDetail* detail) {
        if (detail->btnClose.IsPresent())
          detail->btnClose->onClick.AddListener([self] {
            // Looked up at the time of the press; a missing manager or user just leaves its field
            // empty in the event.
            GameManager* gm = GameManager::instance();
            const CurrentUser* user = CurrentUser::main();
            FirebaseAnalyticsManager::instance().buttonPress(SceneName() + kLocation, "PopupVipDetail", "Btn_Close",
                                                             gm ? ToString(gm->typeGame) : std::string(),
                                                             user ? std::to_string(user->level()) : std::string());
            if (self.IsPresent()) self->Close();
          });
        detail->OnShow(items, note);
      },
      true);
}

void PopupCollectPuzzle::OnHelp() {
  AudioAssistant::Shot("UIButton");
  if (!parentScene.IsPresent()) return;
  retention_popups::Open<PopupHelp>(parentScene.get(),
                                    [](PopupHelp* help) { help->OnShow(DataLoader::helpCollectPuzzle.HelpData); });
}

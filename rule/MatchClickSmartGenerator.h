#pragma once
// Chooses the colour of the next chip a generator makes, to steer the difficulty for beginners.
// It works on a model of the board: the colours of all active cells with every column settled by
// gravity, so that it can look at the cell where the new chip will come to rest. With few moves
// on the board it feeds colours that grow groups towards bomb size or give lonely chips a
// partner; with plenty of moves it feeds a colour that matches none of the landing cell's
// neighbours; with a colour-collection goal it favours the colours still needed.
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/contents/ItemColor.h"
#include "engine/GameObject.h"
#include "kit/values/int2.h"

class MatchClickSmartGenerator : public engine::Component {
 public:
  // The component of the scene, found on first use and kept; none when the scene has none.
  static MatchClickSmartGenerator* Instance();

  // The board model: a physical colour or Universal is a chip that can match, Unknown an empty
  // cell or content that is not a plain chip, Uncolored a blocker. In the order of the active
  // slots.
  std::vector<std::pair<int2, ItemColor>> currentSlots;
  // The design width, taken at every prediction.
  int colume = 0;
  std::mutex predictLock;

  // The colour for the next chip of the generator at `generatorPos`; Unknown leaves it open.
  ItemColor PredictNextSlots(int2 generatorPos, int moveCount, int combineCount,
                             const std::optional<std::vector<ItemColor>>& targetColors, int targetColorPercent);

  // The model of the active cells as they are now.
  void GetCurrentSlot();
  // Settles one column of the model, given bottom first: chips drop onto the nearest blocker
  // below or the bottom of the column.
  void PredictNextColume(const std::vector<int2>& column);
  // Every group of two or more touching matching cells of the model.
  std::vector<std::vector<int2>> FindMoves() const;

  // Makes the scene's generator (found at each question) the board generators' predictor.
  static void InstallPredictor();

 private:
  void Matcher(int2 cell, std::vector<int2>& group) const;
  // The model's colour of a cell; none for a cell outside the model.
  std::optional<ItemColor> ColorAt(int2 cell) const;
  void SetColor(int2 cell, ItemColor color);
  // Cell -> place in currentSlots.
  std::unordered_map<int2, size_t> modelIndex;
  static inline engine::Ref<MatchClickSmartGenerator> instance;
};

/*
 * Picks the colour of a generator's next chip from a simulated copy of the board. PredictNextSlots
 * first rolls for a goal colour; failing that, it rebuilds the model with GetCurrentSlot, settles
 * each column with PredictNextColume and reads the coloured neighbours of the landing cell. The
 * groups from FindMoves then decide between helping the player and withholding a match. The model
 * lives in currentSlots and modelIndex, which must change together, and predictLock is held for
 * the whole prediction because it rewrites both. InstallPredictor registers a forwarder to the
 * scene's component.
 */
#include "rule/MatchClickSmartGenerator.h"

#include <algorithm>
#include <exception>
#include <map>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/session/SessionInfo.h"
#include "board/slots/IColorPredictor.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "kit/Utils.h"
#include "kit/values/PlayRandom.h"

namespace {
bool Contains(const std::vector<int2>& cells, int2 cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Above, below, left and right, in that order.
constexpr int2 kNear[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
}  // namespace

// A failed search is not remembered, so later calls look again. A found component is kept until
// its reference is no longer present, and then the search repeats.
MatchClickSmartGenerator* MatchClickSmartGenerator::Instance() {
  if (instance.IsPresent()) return instance.get();
  for (engine::GameObject* go : engine::World::Get().objects()) {
    if (!go || go->isTemplate() || go->IsDestroyed()) continue;
    if (auto* found = go->GetComponent<MatchClickSmartGenerator>()) {
      instance = found;
      return found;
    }
  }
  return nullptr;
}

namespace {

// Asks the scene's generator, if there is one; a failed prediction leaves the colour open.
class ScenePredictor : public IColorPredictor {
 public:
  ItemColor PredictNextSlots(int2 generatorPos, int moveCount, int combineCount,
                             const std::optional<std::vector<ItemColor>>& targetColors,
                             int targetColorPercent) override {
    MatchClickSmartGenerator* generator = MatchClickSmartGenerator::Instance();
    if (!generator) {
      engine::Log::Warn("MatchClickSmartGenerator: none in the scene, the colour is left open");
      return ItemColor::Unknown;
    }
    // An exception becomes an open colour, so the asking generator still gets an answer. The lock
    // taken inside PredictNextSlots is released as the exception unwinds.
    try {
      return generator->PredictNextSlots(generatorPos, moveCount, combineCount, targetColors, targetColorPercent);
    } catch (const std::exception& e) {
      engine::Log::Error("MatchClickSmartGenerator: the prediction failed: {}", e.what());
      return ItemColor::Unknown;
    }
  }
};

}  // namespace

void MatchClickSmartGenerator::InstallPredictor() {
  // Static because Use gets only the address, so the object has to outlive this call.
  static ScenePredictor scene;
  IColorPredictor::Use(&scene);
}

ItemColor MatchClickSmartGenerator::PredictNextSlots(int2 generatorPos, int moveCount, int combineCount,
                                                     const std::optional<std::vector<ItemColor>>& targetColors,
                                                     int targetColorPercent) {
  std::lock_guard<std::mutex> hold(predictLock);

  // Goal colours first.
  if (targetColors && !targetColors->empty() && targetColorPercent >= 1) {
    const int r = PlayRandom::Range(0, 100);
    // The percentage counts once per goal colour: 20 with three colours makes a threshold of 60,
    // so a roll of 60 takes a goal colour and 61 goes on to the board model.
    if (r <= targetColorPercent * int(targetColors->size())) return Utils::GetRandom(*targetColors);
  }

  SessionInfo* session = SessionInfo::current.get();
  if (!session || !session->design()) {
    engine::Log::Warn("MatchClickSmartGenerator: no session, the colour is left open");
    return ItemColor::Unknown;
  }
  colume = session->design()->width();
  // The order matters: the model is refreshed, then every column is settled, and only then are the
  // landing cell and the groups read from it.
  GetCurrentSlot();
  for (int x = 0; x < colume; ++x) {
    std::vector<int2> column;
    for (const auto& [cell, color] : currentSlots)
      if (cell.x == x) column.push_back(cell);
    std::sort(column.begin(), column.end(), [](int2 a, int2 b) { return a.y < b.y; });
    PredictNextColume(column);
  }

  // The cell where the new chip comes to rest.
  std::optional<int2> landing;
  // The lowest Unknown cell of the settled column. With heights 0 and 1 filled and 2 and 3
  // Unknown, the chip lands at 2; a column without an Unknown cell leaves the colour open.
  for (const auto& [cell, color] : currentSlots)
    if (cell.x == generatorPos.x && color == ItemColor::Unknown && (!landing || cell.y < landing->y)) landing = cell;
  if (!landing) return ItemColor::Unknown;

  std::vector<int2> nears;
  std::vector<ItemColor> nearColors;
  for (int2 d : kNear) {
    const int2 cell = *landing + d;
    const std::optional<ItemColor> color = ColorAt(cell);
    if (!color || !ItemColorUtils::IsMatchableColor(*color)) continue;
    nears.push_back(cell);
    nearColors.push_back(*color);
  }
  if (nears.empty()) return ItemColor::Unknown;

  const std::vector<std::vector<int2>> groups = FindMoves();
  // Example with moveCount 5 and combineCount 2: groups of 2, 4 and 9 cells are too few moves, and
  // only the group of 4 is a candidate. One is fewer than 2, so a neighbour in that group lends
  // its colour and the new chip makes it 5.
  if (int(groups.size()) < moveCount) {
    std::vector<const std::vector<int2>*> bombCandidates;
    for (const auto& g : groups)
      if (g.size() >= 4 && g.size() <= 8) bombCandidates.push_back(&g);
    if (int(bombCandidates.size()) < combineCount) {
      std::vector<int2> growing;
      for (int2 n : nears)
        if (std::any_of(bombCandidates.begin(), bombCandidates.end(),
                        [n](const std::vector<int2>* g) { return Contains(*g, n); }))
          growing.push_back(n);
      if (!growing.empty()) return *ColorAt(Utils::GetRandom(growing));
    }
    // A neighbour that belongs to no group gains a partner and becomes a new move. If all coloured
    // neighbours are already grouped, the colour is left open.
    std::vector<int2> lonely;
    for (int2 n : nears)
      if (std::none_of(groups.begin(), groups.end(), [n](const std::vector<int2>& g) { return Contains(g, n); }))
        lonely.push_back(n);
    if (!lonely.empty()) return *ColorAt(Utils::GetRandom(lonely));
    return ItemColor::Unknown;
  }

  // Plenty of moves: a session colour that none of the neighbours has.
  std::vector<ItemColor> others;
  for (const auto& [from, to] : session->colorMask)
    if (std::find(nearColors.begin(), nearColors.end(), to) == nearColors.end()) others.push_back(to);
  if (others.empty()) return ItemColor::Unknown;
  return Utils::GetRandom(others);
}

void MatchClickSmartGenerator::GetCurrentSlot() {
  currentSlots.clear();
  modelIndex.clear();
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (!slot) continue;
    // The default covers an empty slot too: null content fails both casts and stays Unknown, as
    // does a chip that is not a common chip or has no colour.
    ItemColor color = ItemColor::Unknown;
    ISlotContent* content = slot->GetCurrentContent();
    if (dynamic_cast<IChip*>(content)) {
      const IColored* paint = content->colored();
      if (dynamic_cast<ICommonChip*>(content) && paint) color = paint->color();
    } else if (dynamic_cast<IBlock*>(content)) {
      color = ItemColor::Uncolored;
    }
    SetColor(position, color);
  }
}

// Works upwards and rewrites the model as it goes, so each chip sees the lower ones already at
// rest. A column of blocker, empty, empty, Red ends as blocker, Red, empty, empty. Each cell must
// already be in the model, because the result of ColorAt is dereferenced unchecked.
void MatchClickSmartGenerator::PredictNextColume(const std::vector<int2>& column) {
  for (size_t i = 0; i < column.size(); ++i) {
    const int2 cell = column[i];
    const ItemColor color = *ColorAt(cell);
    if (!ItemColorUtils::IsMatchableColor(color)) continue;
    std::vector<int2> below;
    for (size_t j = 0; j < i; ++j)
      if (!ItemColorUtils::IsMatchableColor(*ColorAt(column[j]))) below.push_back(column[j]);
    if (below.empty()) continue;
    // `below` is in ascending order, so the reverse search finds the highest blocker; free cells
    // beneath it are out of the chip's reach.
    auto blocker =
        std::find_if(below.rbegin(), below.rend(), [this](int2 c) { return ColorAt(c) == ItemColor::Uncolored; });
    if (blocker != below.rend()) {
      const int highest = blocker->y;
      std::erase_if(below, [highest](int2 c) { return c.y <= highest; });
      if (below.empty()) continue;
    }
    // moveCandy
    SetColor(below.front(), color);
    SetColor(cell, ItemColor::Unknown);
  }
}

std::vector<std::vector<int2>> MatchClickSmartGenerator::FindMoves() const {
  std::vector<int2> open;
  for (const auto& [cell, color] : currentSlots)
    if (ItemColorUtils::IsMatchableColor(color)) open.push_back(cell);
  std::vector<std::vector<int2>> groups;
  // Matcher always puts its start cell into the group, so each pass shrinks `open` and the loop
  // ends. Single cells are removed too but not reported.
  while (!open.empty()) {
    std::vector<int2> group;
    Matcher(open.front(), group);
    std::erase_if(open, [&group](int2 c) { return Contains(group, c); });
    if (group.size() > 1) groups.push_back(std::move(group));
  }
  return groups;
}

// Depth-first fill in which `group` is both the result and the visited list. The cell is added
// before its neighbours are explored, otherwise two matching cells would call each other without
// end. A neighbour is compared with the cell it was reached from, not with the first one.
void MatchClickSmartGenerator::Matcher(int2 cell, std::vector<int2>& group) const {
  group.push_back(cell);
  const ItemColor color = *ColorAt(cell);
  for (int2 d : kNear) {
    const int2 next = cell + d;
    const std::optional<ItemColor> nextColor = ColorAt(next);
    if (!nextColor || Contains(group, next)) continue;
    if (ItemColorUtils::IsMatchWith(color, *nextColor)) Matcher(next, group);
  }
}

std::optional<ItemColor> MatchClickSmartGenerator::ColorAt(int2 cell) const {
  auto it = modelIndex.find(cell);
  if (it == modelIndex.end()) return std::nullopt;
  return currentSlots[it->second].second;
}

// Recolouring keeps a cell's place, so the indices in modelIndex stay valid. For a new cell the
// index is taken before the append, when the size equals its future place.
void MatchClickSmartGenerator::SetColor(int2 cell, ItemColor color) {
  if (auto it = modelIndex.find(cell); it != modelIndex.end()) {
    currentSlots[it->second].second = color;
    return;
  }
  modelIndex.emplace(cell, currentSlots.size());
  currentSlots.emplace_back(cell, color);
}

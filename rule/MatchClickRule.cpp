#include "rule/MatchClickRule.h"

#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "board/contents/HitContext.h"
#include "board/contents/IBlock.h"
#include "board/contents/ISlotContent.h"
#include "board/contents/ISlotModifier.h"
#include "board/contents/SimpleChip.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/UIFocus.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kit/Utils.h"
#include "kit/anim/EasingFunctions.h"
#include "kit/content/Content.h"
#include "kit/pool/PoolManager.h"
#include "kit/ui/SpriteHelper.h"
#include "kit/values/Wrap32.h"
#include "rule/bombs/ColoredNodeBomb.h"
#include "rule/bombs/IBomb.h"
#include "rule/bombs/IChipMix.h"
#include "rule/effects/ScoreEffect.h"

using engine::Ref;
using engine::Vector3;

namespace {

bool HasCanNotTouchModifier(const Slot* slot) {
  return slot->CheckModifier([](ISlotModifier* m) { return engine::Component::Cast<ICanNotTouch>(m) != nullptr; });
}

// The colour of coloured content; none for content without colour.
std::optional<ItemColor> ColorOf(const ISlotContent* content) {
  if (!content) return std::nullopt;
  if (const IColored* paint = engine::Component::Cast<IColored>(content)) return paint->color();
  return std::nullopt;
}

// The slot's chip, when it may join a group or a cluster as a neighbour: present, resting, not
// being destroyed and in a slot.
IChip* RestingChip(const Slot* slot) {
  IChip* chip = slot->chip();
  if (!engine::IsPresent(chip) || chip->falling || chip->destroying() || !chip->slot.IsPresent()) return nullptr;
  return chip;
}

void PlayPress(ISlotContent* content) {
  if (!engine::IsPresent(content)) return;
  if (ContentAnimator* clips = content->animator.get()) clips->Play("Press");
}

SessionInfo* Session() { return SessionInfo::current.get(); }

// What the searches ask of a kind of content, found once per run-time type: the searches run on
// every return to Wait and in the shuffle, and casts across the interface tree are the bulk of
// their cost.
struct Kind {
  const std::type_info* type = nullptr;
  bool colored = false;
  bool canNotMerge = false;
  bool bomb = false;
};

const Kind& KindOf(const ILiveContent* content) {
  // A deque: adding a kind keeps the references handed out before valid.
  static std::deque<Kind> kinds;
  const std::type_info& type = typeid(*content);
  for (const Kind& k : kinds)
    if (k.type == &type) return k;
  for (const Kind& k : kinds)
    if (*k.type == type) return k;
  Kind k;
  k.type = &type;
  k.colored = dynamic_cast<const IColored*>(content) != nullptr;
  k.canNotMerge = dynamic_cast<const ICanNotMerge*>(content) != nullptr;
  k.bomb = dynamic_cast<const IBomb*>(content) != nullptr;
  kinds.push_back(k);
  return kinds.back();
}

bool IsBomb(const ISlotContent* content) { return content && KindOf(content).bomb; }

// Some modifier of the slot keeps it out of groups.
bool Webbed(const Slot* s) {
  for (const auto& m : s->modifiers)
    if (const ISlotModifier* modifier = m.get(); modifier && KindOf(modifier).canNotMerge) return true;
  return false;
}

// The colour of coloured content, through the plain chip's own field when it is one.
ItemColor ColorFast(const ISlotContent* content) {
  if (typeid(*content) == typeid(SimpleChip)) return static_cast<const SimpleChip*>(content)->_color;
  return engine::Component::Cast<IColored>(content)->color();
}

// The board as the move check sees it: one cell per position of the active slots' bounds.
struct Cell {
  Slot* slot = nullptr;  // none: no active slot here
  // The straight neighbours in the slot's own neighbour order (walls cut some links), as cell
  // indices; -1 ends the list. `outside` counts the neighbours that are no active slot.
  int near[4] = {-1, -1, -1, -1};
  int outside = 0;
  // For the move search: the slot's colour (its block's, else its chip's) and whether its content
  // and modifiers let it merge.
  ItemColor slotColor = ItemColor::Unknown;
  bool mergeable = false;
};

struct BoardModel {
  std::vector<Cell> cells;
  int x0 = 0, y0 = 0, width = 0, height = 0;

  void Read() {
    int x1 = 0, y1 = 0;
    bool first = true;
    for (const auto& [pos, ref] : Slot::allActive) {
      if (first) {
        x0 = x1 = pos.x;
        y0 = y1 = pos.y;
        first = false;
      }
      x0 = std::min(x0, pos.x);
      x1 = std::max(x1, pos.x);
      y0 = std::min(y0, pos.y);
      y1 = std::max(y1, pos.y);
    }
    width = first ? 0 : x1 - x0 + 1;
    height = first ? 0 : y1 - y0 + 1;
    cells.assign(size_t(width) * size_t(height), Cell{});
    for (const auto& [pos, ref] : Slot::allActive) {
      Slot* s = ref.get();
      if (!s) continue;
      Cell& c = cells[size_t((pos.y - y0) * width + (pos.x - x0))];
      c.slot = s;
      int links = 0;
      for (const auto& [side, nearRef] : s->nearSlot) {
        // The straight sides are the even ones (Null is -1).
        if (links == 4 || int(side) < 0 || (int(side) & 1)) continue;
        const Slot* n = nearRef.get();
        if (!n) continue;
        const int nx = n->x() - x0, ny = n->y() - y0;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height || !n->isActiveSlot) {
          ++c.outside;
          continue;
        }
        c.near[links++] = ny * width + nx;
      }
      ISlotContent* content = s->GetCurrentContent();
      const bool webbedSlot = !s->modifiers.empty() && Webbed(s);
      c.mergeable = !webbedSlot && !(content && KindOf(content).canNotMerge);
      if (!content) continue;
      const Kind& kind = KindOf(content);
      if (kind.colored && (s->block.IsPresent() || content == s->chip())) c.slotColor = ColorFast(content);
    }
  }
};

// The board as the group search of FindMoves sees it: one entry per active slot, in board order.
// The links (each slot's straight neighbours that are active slots, in its own neighbour order)
// are kept from search to search while the slots, their links and the active set stay as they
// were; the contents are read again in one pass per search, and the flood runs on plain arrays.
// The groups of the last full search are kept too: a board read the same as then has the same
// groups (the rule, the hint and the bots each ask for them when the rule waits).
class GroupBoard {
 public:
  // Reads the board; the links are made again first when they no longer hold.
  void Read() {
    if (version_ != Slot::linksVersion || slots_.size() != Slot::allActive.size()) Link();
    if (!ReadContents()) {
      Link();
      ReadContents();
    }
  }

  // The group of one slot, appended to `group`: the slot itself when its content is coloured, and
  // then, unless a modifier keeps it out of groups, every joinable neighbour of a matching colour,
  // searched on from each one that joins. The slot needs not be a candidate (a tap on it decides).
  // Only the slots the search reaches are read (each once, when it first looks at them), so a
  // tap's group costs what the group and its rim cost, not a read of the board.
  void GroupFrom(Slot* first, std::vector<Slot*>& group) {
    if (!ColorOf(first->GetCurrentContent())) return;
    const auto it = Slot::allActive.find(first->position);
    const bool onBoard = it != Slot::allActive.end() && it->second.get() == first;
    if (!onBoard || (!first->modifiers.empty() && Webbed(first))) {
      group.push_back(first);
      return;
    }
    if (version_ != Slot::linksVersion || slots_.size() != Slot::allActive.size()) Link();
    NewSearch();
    NewRead();
    found_.clear();
    const int from = int(it - Slot::allActive.begin());
    if (!ReadOne(size_t(from)) || !FloodReading(from)) {
      // The active map no longer holds the slots the links were made for: read it all again.
      Read();
      NewSearch();
      found_.clear();
      Flood(from);
    }
    for (int k : found_) group.push_back(slots_[size_t(k)]);
  }

  // Every group of two or more slots, from each candidate not yet in a group, in board order.
  std::vector<std::vector<Slot*>> Groups() {
    if (groupsKept_ && keptColor_ == color_ && keptFlags_ == flags_) return groups_;
    // The groups go into one flat list first, so that the result is allocated once per group.
    found_.clear();
    ends_.clear();
    // An entry is in a group of this search when its stamp is at least `first`.
    if (search_ > ~0u - unsigned(slots_.size()) - 1) {
      std::fill(stamp_.begin(), stamp_.end(), 0u);
      search_ = 0;
    }
    const unsigned first = search_ + 1;
    const int n = int(slots_.size());
    for (int i = 0; i < n; ++i) {
      if (!(flags_[size_t(i)] & kCandidate) || stamp_[size_t(i)] >= first) continue;
      ++search_;
      const size_t start = found_.size();
      Flood(i);
      if (found_.size() - start < 2) found_.resize(start);
      else ends_.push_back(found_.size());
    }
    std::vector<std::vector<Slot*>> groups(ends_.size());
    size_t start = 0;
    for (size_t g = 0; g < ends_.size(); ++g) {
      groups[g].reserve(ends_[g] - start);
      for (size_t k = start; k < ends_[g]; ++k) groups[g].push_back(slots_[size_t(found_[k])]);
      start = ends_[g];
    }
    groups_ = groups;
    keptColor_ = color_;
    keptFlags_ = flags_;
    groupsKept_ = true;
    return groups;
  }

 private:
  // A fresh stamp for one group search.
  void NewSearch() {
    if (search_ == ~0u) {
      std::fill(stamp_.begin(), stamp_.end(), 0u);
      search_ = 0;
    }
    ++search_;
  }

  static constexpr unsigned char kCandidate = 1;  // a group may start here
  // A group may spread into the entry: its content is coloured, its slot not kept out of groups,
  // and its chip rests there, present, not being destroyed and free to merge.
  static constexpr unsigned char kJoinable = 2;

  // What may start or join a group, entry by entry; false, with nothing read, when the active
  // map no longer holds the slots the links were made for.
  bool ReadContents() {
    size_t i = 0;
    for (const auto& [pos, ref] : Slot::allActive) {
      Slot* s = ref.get();
      if (s != slots_[i] || (s && s->isActiveSlot != bool(active_[i]))) return false;
      color_[i] = ItemColor::Unknown;
      flags_[i] = 0;
      if (s) Read(i, s);
      ++i;
    }
    return true;
  }

  // One slot, as Slot::GetCurrentContent sees it.
  void Read(size_t i, const Slot* s) {
    IChip* chip = s->chip();
    const bool chipPresent = chip && !chip->IsDestroyed();
    ISlotContent* content = nullptr;
    if (const IBlock* block = s->block.get(); block && !block->IsDestroyed()) content = s->block.get();
    else if (chipPresent) content = chip;
    else if (!s->modifiers.empty()) content = s->modifiers.front().get();
    if (!content) return;
    const std::type_info& type = typeid(*content);
    const Kind& kind = Of(type, content);
    if (!kind.colored) return;
    color_[i] = &type == &typeid(SimpleChip) ? static_cast<const SimpleChip*>(content)->_color : ColorFast(content);
    if (!s->modifiers.empty() && Webbed(s)) return;
    unsigned char flags = 0;
    if (!kind.canNotMerge) flags |= kCandidate;
    if (chipPresent) {
      // The chip's own kind is the content's when the chip is the content.
      const bool canNotMerge = chip == content ? kind.canNotMerge : KindOf(chip).canNotMerge;
      if (!chip->falling && !chip->destroying() && chip->slot.IsPresent() && !canNotMerge) flags |= kJoinable;
    }
    flags_[i] = flags;
  }

  bool Joinable(size_t i) const { return flags_[i] & kJoinable; }

  // A fresh stamp for reading entries one by one.
  void NewRead() {
    if (readSearch_ == ~0u) {
      std::fill(readStamp_.begin(), readStamp_.end(), 0u);
      readSearch_ = 0;
    }
    ++readSearch_;
  }

  // Reads one entry unless this read has already; false, with nothing read, when the active map
  // no longer holds the slot the links were made for there.
  bool ReadOne(size_t i) {
    if (readStamp_[i] == readSearch_) return true;
    Slot* s = (Slot::allActive.begin() + long(i))->second.get();
    if (s != slots_[i] || (s && s->isActiveSlot != bool(active_[i]))) return false;
    readStamp_[i] = readSearch_;
    color_[i] = ItemColor::Unknown;
    flags_[i] = 0;
    if (s) Read(i, s);
    return true;
  }

  // Flood, reading each entry as the search first looks at it; false when one cannot be read.
  bool FloodReading(int from) {
    const size_t f = size_t(from);
    stamp_[f] = search_;
    found_.push_back(from);
    for (int at : near_[f]) {
      if (at < 0) break;
      const size_t a = size_t(at);
      if (stamp_[a] == search_) continue;
      if (!ReadOne(a)) return false;
      if (!active_[a] || !ItemColorUtils::IsMatchWith(color_[a], color_[f]) || !Joinable(a)) continue;
      if (!FloodReading(at)) return false;
    }
    return true;
  }

  // The kind of the content's type, through the last type looked up.
  const Kind& Of(const std::type_info& type, const ISlotContent* content) {
    if (&type != lastType_) {
      lastKind_ = &KindOf(content);
      lastType_ = &type;
    }
    return *lastKind_;
  }

  void Link() {
    version_ = Slot::linksVersion;
    const size_t n = Slot::allActive.size();
    slots_.clear();
    active_.clear();
    for (const auto& [pos, ref] : Slot::allActive) {
      Slot* s = ref.get();
      slots_.push_back(s);
      active_.push_back(s && s->isActiveSlot);
    }
    near_.assign(n, {-1, -1, -1, -1});
    for (size_t i = 0; i < n; ++i) {
      const Slot* s = slots_[i];
      if (!s) continue;
      int links = 0;
      for (const auto& [side, nearRef] : s->nearSlot) {
        if (links == 4 || !Utils::IsStraight(side)) continue;
        const Slot* near = nearRef.get();
        // A neighbour out of play is linked too: the searches pass over it while it stays out,
        // and the tap's search, which reads only what it reaches, sees it come back.
        if (!near) continue;
        const auto it = Slot::allActive.find(near->position);
        if (it == Slot::allActive.end()) continue;
        const size_t at = size_t(it - Slot::allActive.begin());
        if (slots_[at]) near_[i][size_t(links++)] = int(at);
      }
    }
    color_.assign(n, ItemColor::Unknown);
    groupsKept_ = false;
    flags_.assign(n, 0);
    stamp_.assign(n, 0);
    search_ = 0;
    readStamp_.assign(n, 0);
    readSearch_ = 0;
  }

  // The group search from an entry, in the order of the slot-by-slot search (Matcher).
  void Flood(int from) {
    const size_t f = size_t(from);
    stamp_[f] = search_;
    found_.push_back(from);
    for (int at : near_[f]) {
      if (at < 0) break;
      const size_t a = size_t(at);
      if (stamp_[a] == search_ || !active_[a] || !ItemColorUtils::IsMatchWith(color_[a], color_[f]) || !Joinable(a))
        continue;
      Flood(at);
    }
  }

  unsigned version_ = 0;
  const std::type_info* lastType_ = nullptr;
  const Kind* lastKind_ = nullptr;
  std::vector<Slot*> slots_;  // none: a dead slot in the active map
  std::vector<unsigned char> active_;
  std::vector<std::array<int, 4>> near_;  // entry indices; -1 ends the list
  std::vector<ItemColor> color_;
  std::vector<unsigned char> flags_;
  std::vector<unsigned> stamp_;  // the last group searched that holds the entry
  unsigned search_ = 0;
  std::vector<unsigned> readStamp_;  // the last one-by-one read that read the entry
  unsigned readSearch_ = 0;
  std::vector<int> found_;    // the entries of the groups kept so far, group after group
  std::vector<size_t> ends_;  // where each kept group ends in found_
  // The groups of the last full search, and the board as it was read for it.
  bool groupsKept_ = false;
  std::vector<std::vector<Slot*>> groups_;
  std::vector<ItemColor> keptColor_;
  std::vector<unsigned char> keptFlags_;
};

// Clears the tap routine's flag however the routine ends.
struct RunningFlag {
  bool* flag;
  explicit RunningFlag(bool* f) : flag(f) { *flag = true; }
  ~RunningFlag() { *flag = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
};

}  // namespace

// ---- template tables ----

std::optional<std::string> MatchClickRule::Combination::Problem() const {
  IChip* b = bomb.get();
  if (!b) return "the bomb template is missing";
  if (!dynamic_cast<IBomb*>(b)) return "\"" + b->gameObject()->name + "\" is not a bomb";
  return std::nullopt;
}

void ReadValue(std::vector<MatchClickRule::Combination>& table, const engine::Json& json, engine::FieldReader& reader) {
  engine::ReadValue<std::vector<MatchClickRule::Combination>>(table, json, reader);
  auto* list = &table;
  const std::string file = reader.file, where = reader.where;
  reader.deferred->push_back([list, file, where] {
    std::vector<MatchClickRule::Combination> kept;
    for (size_t i = 0; i < list->size(); ++i) {
      if (auto problem = (*list)[i].Problem()) {
        engine::Log::Error("{}: {}[{}] refused: {}", file, where, i, *problem);
        continue;
      }
      kept.push_back((*list)[i]);
    }
    *list = std::move(kept);
  });
}

void ReadValue(std::vector<BombMix>& table, const engine::Json& json, engine::FieldReader& reader) {
  engine::ReadValue<std::vector<BombMix>>(table, json, reader);
  auto* list = &table;
  const std::string file = reader.file + ": " + reader.where;
  reader.deferred->push_back([list, file] { *list = BombMix::Refuse(*list, file); });
}

// ---- construction ----

MatchClickRule::MatchClickRule()
    : waitMatching(
          [] {
            return !matching && !ILiveContent::AnyOf<ISlotContent>([](ISlotContent* c) { return c->destroying(); });
          },
          0) {}

// ---- groups, combinations and moves ----

namespace {

// The one group search of the rule.
GroupBoard& TheGroupBoard() {
  static GroupBoard board;
  return board;
}

// The group search, on the board as it is now.
GroupBoard& CurrentGroups() {
  GroupBoard& board = TheGroupBoard();
  board.Read();
  return board;
}

}  // namespace

std::vector<Slot*>& MatchClickRule::Matcher(std::vector<Slot*>& all, Slot* first) {
  if (first) TheGroupBoard().GroupFrom(first, all);
  return all;
}

std::vector<Slot*>& MatchClickRule::BombMatcher(std::vector<Slot*>& all, Slot* first) {
  if (!first) return all;
  for (const auto& [side, ref] : first->nearSlot) {
    if (!Utils::IsStraight(side)) continue;
    Slot* near = ref.get();
    if (!engine::IsPresent(near) || !near->isActiveSlot) continue;
    if (std::find(all.begin(), all.end(), near) != all.end()) continue;
    IChip* chip = RestingChip(near);
    if (!chip || !IsBomb(chip)) continue;
    all.push_back(near);
    BombMatcher(all, near);
  }
  return all;
}

void MatchClickRule::SortByPriority(std::vector<Slot*>& cluster) {
  auto priority = [](Slot* s) {
    auto* bomb = engine::Component::Cast<IBomb>(s ? s->chip() : nullptr);
    return bomb ? bomb->GetCombinePriority() : 0;
  };
  std::stable_sort(cluster.begin(), cluster.end(), [&](Slot* a, Slot* b) { return priority(a) > priority(b); });
}

bool MatchClickRule::Combination::IsSuitable(const std::vector<ISlotContent*>& content) const {
  int xmin = 100, ymin = 100, xmax = -100, ymax = -100;
  for (const ISlotContent* c : content) {
    const Slot* s = c ? c->slot.get() : nullptr;
    if (!s) continue;
    xmin = std::min(xmin, s->x());
    xmax = std::max(xmax, s->x());
    ymin = std::min(ymin, s->y());
    ymax = std::max(ymax, s->y());
  }
  if (int(content.size()) < minCount) return false;
  if (ymax - ymin < minVCount || xmax - xmin < minHCount) return false;
  if (minVCount == minHCount) return true;
  return (ymax - ymin >= xmax - xmin) == vert;
}

const MatchClickRule::Combination* MatchClickRule::FindCombination(const std::vector<ISlotContent*>& content) const {
  for (const Combination& c : combinations)
    if (c.IsSuitable(content)) return &c;
  return nullptr;
}

std::vector<std::vector<Slot*>> MatchClickRule::FindMoves() { return CurrentGroups().Groups(); }

bool MatchClickRule::IsThereAnyMoves() {
  // A slot of matchable colour whose content and modifiers let it merge, beside such a slot of a
  // matching colour; the slot colour is its block's when there is one, else its chip's.
  auto mergeColor = [](Slot* s, ItemColor& color) {
    ISlotContent* content = s->GetCurrentContent();
    if (content && KindOf(content).canNotMerge) return false;
    if (!s->modifiers.empty() && Webbed(s)) return false;
    color = s->color();
    return true;
  };
  static BoardModel model;
  model.Read();
  for (Cell& c : model.cells) {
    if (!c.slot || !c.mergeable || !ItemColorUtils::IsMatchableColor(c.slotColor)) continue;
    for (int k = 0; k < 4 && c.near[k] >= 0; ++k) {
      const Cell& n = model.cells[size_t(c.near[k])];
      if (n.mergeable && ItemColorUtils::IsMatchWith(c.slotColor, n.slotColor)) return true;
    }
    if (c.outside == 0) continue;
    // Neighbours outside the played window count as well.
    for (Side side : Utils::straightSides) {
      Slot* near = (*c.slot)[side];
      ItemColor n;
      if (near && !near->isActiveSlot && mergeColor(near, n) && ItemColorUtils::IsMatchWith(c.slotColor, n))
        return true;
    }
  }
  for (const Ref<ILiveContent>& ref : ILiveContent::all())
    if (ILiveContent* live = ref.get(); live && KindOf(live).bomb) return true;
  return false;
}

std::optional<std::vector<ItemColor>> MatchClickRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                      const std::map<Side, ItemColor>& nears,
                                                                      GenerationType type) {
  switch (type) {
    case GenerationType::AllUnkonwn: {
      std::vector<ItemColor> result;
      for (ItemColor c : colors) {
        bool matches = false;
        for (const auto& [side, near] : nears)
          if (Utils::IsStraight(side) && ItemColorUtils::IsMatchWith(c, near)) matches = true;
        if (!matches) result.push_back(c);
      }
      return result;
    }
    case GenerationType::EvenSlots:
    case GenerationType::OddSlots: {
      std::vector<ItemColor> from = colors;
      if (from.empty())
        for (const auto& [side, near] : nears)
          if (std::find(from.begin(), from.end(), near) == from.end()) from.push_back(near);
      return std::vector<ItemColor>{from.empty() ? ItemColor::Red : Utils::GetRandom(from)};
    }
    default:
      return std::nullopt;
  }
}

// ---- taps ----

void MatchClickRule::Control(bool isBegan, bool /*isPress*/, bool IsOverUI, engine::Vector2 point) {
  if (IsOverUI || !isBegan) return;
  hit = SlotHit::Raycast(point);
  // The spotlight's block in front of the board takes every touch but those on lifted slots.
  UIFocus* focus = UIFocus::main();
  const bool blocked = focus && focus->BlockIsUp() && (!hit || focus->BlocksTouch(hit.slot.get()));
  if (!hit && !blocked) return;
  if (ControlAssistant::HasMain()) ControlAssistant::main()->onTouchScreen();
  Slot* slot = hit.slot.get();
  if (!slot || blocked) return;
  SessionInfo* session = Session();
  ISlotContent* content = slot->GetCurrentContent();
  const bool untouchable = engine::Component::Cast<ICanNotTouch>(content) != nullptr;
  if (session && session->GetMovesCount() >= 1 && !untouchable && !HasCanNotTouchModifier(slot)) {
    if (!isRunningMatchRoutine && GetMode() == PlayingMode::Wait) Match(slot);
    return;
  }
  if (untouchable) {
    PlayPress(slot->chip());
    PlayPress(slot->block.get());
  }
}

void MatchClickRule::Match(Slot* slot) { StartCoroutine(MatchRoutine(slot), "Match"); }

engine::Routine MatchClickRule::MatchRoutine(Ref<Slot> slotRef) {
  RunningFlag running(&isRunningMatchRoutine);
  Slot* slot = slotRef.get();
  if (disableClick || !slot || !Slot::IsInteractive(slot)) co_return;
  IChip* chip = slot->chip();
  if (!engine::IsPresent(chip) || chip->falling || chip->destroying()) {
    PlayPress(slot->block.get());
    co_return;
  }
  if (IsBomb(slot->GetCurrentContent())) {
    co_await BombTap(slotRef);
  } else {
    co_await GroupTap(slotRef);
  }
}

engine::Routine MatchClickRule::BombTap(Ref<Slot> target) {
  Slot* slot = target.get();
  SessionInfo* session = Session();
  if (!slot || !session) co_return;
  std::vector<Slot*> found;
  BombMatcher(found, slot);
  SortByPriority(found);
  std::vector<Ref<Slot>> cluster(found.begin(), found.end());
  Ref<IChip> first, second;
  const BombMix* entry = nullptr;
  if (found.size() >= 2) {
    first = found[0]->chip();
    second = found[1]->chip();
    entry = BombMix::Find(bombMixes, first.get(), second.get());
  }

  if (!entry) {
    session->BurnMove();
    auto context = std::make_shared<HitContext>(slot, HitReason::Unknown);
    slot->HitAndScore(context);
    SetMode(PlayingMode::Matching);
    usedMoveVrome = WrapAdd(usedMoveVrome, 1);
    co_return;
  }

  // Two touching bombs mix.
  const Ref<IChipMix> mixTemplate = entry->mix;
  ShowBombSuggestion({});
  matching = true;
  session->BurnMove();
  SetMode(PlayingMode::Matching);
  SetMascot(BearState::ngacnhien3);

  float progress = 0;
  const float duration = 0.5f;
  std::vector<Ref<Slot>> toPull;
  for (const Ref<Slot>& s : cluster)
    if (s.get() != slot) toPull.push_back(s);

  for (const Ref<Slot>& s : cluster) {
    Slot* each = s.get();
    if (!each) continue;
    const auto modifiers = each->modifiers;
    for (const auto& m : modifiers)
      if (auto* cover = engine::Component::Cast<IProtectModifier>(m.get())) cover->Hit(nullptr);
  }
  for (const Ref<Slot>& s : toPull)
    if (Slot* each = s.get(); each && engine::IsPresent(each->chip()))
      each->chip()->StopCoroutine(IChip::physicsRoutine);

  auto waitForEffect = std::make_shared<bool>(false);
  auto* firstNode = engine::Component::Cast<NodeBomb>(first.get());
  auto* secondNode = engine::Component::Cast<NodeBomb>(second.get());
  if (firstNode && secondNode) {
    *waitForEffect = true;
    const std::optional<ItemColor> color = ColorOf(first.get());
    if (PoolManager::HasMain()) {
      if (Fx_Particle* fx = PoolManager::main()->CreateFx2Hoa(slot->transform()->position(),
                                                              int(color.value_or(ItemColor::Unknown)))) {
        std::function<void()> previous = fx->hideAction;
        fx->hideAction = [previous, waitForEffect] {
          *waitForEffect = false;
          if (previous) previous();
        };
      } else {
        *waitForEffect = false;
      }
    } else {
      *waitForEffect = false;
    }
    firstNode->StartDestroy();
    secondNode->StartDestroy();
  }

  while (progress < duration || *waitForEffect) {
    const float t = EasingFunctions::easeInOutQuad(progress / duration);
    Slot* here = target.get();
    if (!here) break;
    const Vector3 to = here->transform()->position();
    for (const Ref<Slot>& s : toPull) {
      Slot* each = s.get();
      IChip* bomb = each ? each->chip() : nullptr;
      if (!engine::IsPresent(bomb)) continue;
      bomb->transform()->SetPosition(Vector3::Lerp(bomb->transform()->position(), to, t));
    }
    progress += engine::Time::deltaTime;
    co_await engine::NextFrame();
  }

  slot = target.get();
  if (!slot || !mixTemplate) {
    matching = false;
    co_return;
  }
  IChipMix* mix = nullptr;
  try {
    mix = Content::Emit<IChipMix>(mixTemplate.get());
  } catch (const std::exception& e) {
    engine::Log::Error("MatchClickRule: the mix \"{}\" cannot be made: {}", mixTemplate->gameObject()->name, e.what());
  }
  if (mix) {
    mix->transform()->SetPosition(slot->transform()->position());
    mix->Prepare(first.get(), second.get(), slot->position);
    mix->Activate();
  }
  matchDate = WrapAdd(matchDate, 1);

  for (const Ref<Slot>& s : cluster) {
    Slot* each = s.get();
    if (!each || !engine::IsPresent(each->chip())) continue;
    IChip* bomb = each->chip();
    if (bomb == first.get() || bomb == second.get()) continue;
    if (!each->GetCurrentContent()) continue;
    if (IDestroyable* d = bomb->destroyable()) session->AddScorePoint(d->destroyReward());
    bomb->Kill();
  }

  const Ref<IChipMix> running = mix;
  while (running.IsPresent()) co_await engine::NextFrame();
  matching = false;
  usedMoveVrome = WrapAdd(usedMoveVrome, 1);
}

engine::Routine MatchClickRule::GroupTap(Ref<Slot> tapped) {
  Slot* slot = tapped.get();
  SessionInfo* session = Session();
  if (!slot || !session) co_return;
  std::vector<Slot*> found;
  Matcher(found, slot);
  if (found.size() <= 1) {
    PlayPress(slot->chip());
    co_return;
  }
  std::vector<Ref<Slot>> group(found.begin(), found.end());
  matching = true;
  SetMode(PlayingMode::Matching);

  Ref<Slot> target = tapped;
  std::vector<Ref<IChip>> commons;
  for (const Ref<Slot>& s : group)
    if (ISlotContent* c = s->GetCurrentContent(); c && engine::Component::Cast<ICommonChip>(c))
      if (auto* chip = engine::Component::Cast<IChip>(c)) commons.emplace_back(chip);
  if (!commons.empty() && !engine::Component::Cast<ICommonChip>(slot->GetCurrentContent())) {
    const Ref<IChip> picked = Utils::GetRandom(commons);
    if (picked) target = picked->slot;
  }

  HitContextPtr context;
  const Combination* combination = nullptr;
  if (!commons.empty()) {
    std::vector<ISlotContent*> contents;
    for (const Ref<Slot>& s : group)
      if (ISlotContent* c = s->GetCurrentContent()) contents.push_back(c);
    combination = FindCombination(contents);
  }

  if (combination) {
    const Ref<IChip> bombTemplate = combination->bomb;
    const std::optional<ItemColor> color = ColorOf(commons.front().get());
    // Fly out, then in to the target slot.
    const float fixedStep = engine::Time::fixedDeltaTime;
    for (int phase = 0; phase < 2; ++phase) {
      for (float t = 0; t <= 1;) {
        Slot* to = target.get();
        if (!to) break;
        const Vector3 aim = to->transform()->position();
        for (const Ref<IChip>& c : commons) {
          IChip* chip = c.get();
          Slot* home = chip ? chip->slot.get() : nullptr;
          if (!home) continue;
          const Vector3 from = home->transform()->position();
          const Vector3 end = phase == 0 ? from + (from - aim) * 0.5f : aim;
          chip->transform()->SetPosition(Vector3::Lerp(from, end, t));
          if (phase == 0) chip->igroneFxDie = true;
        }
        t += (phase == 0 ? 5 : 7) * fixedStep;
        co_await engine::NextFrame();
      }
    }
    Slot* to = target.get();
    if (to) {
      const Vector3 aim = to->transform()->position();
      for (const Ref<IChip>& c : commons)
        if (IChip* chip = c.get()) chip->transform()->SetPosition(aim);
      try {
        if (to->CheckModifier(
                [](ISlotModifier* m) { return engine::Component::Cast<IProtectModifier>(m) != nullptr; })) {
          to->Hit(nullptr);
        } else if (ISlotContent* content = to->GetCurrentContent()) {
          if (IDestroyable* d = content->destroyable()) session->AddScorePoint(d->destroyReward());
        }
      } catch (const std::exception& e) {
        engine::Log::Warn("MatchClickRule: the target of a combination: {}", e.what());
      }
      context = std::make_shared<HitContext>(group, HitReason::Matching);
      IChip* reference = bombTemplate.get();
      if (reference && reference->gameObject()->name == "CrossGrayBomb")
        if (IChip* registered = Content::GetTemplate<IChip>(
                std::function<bool(IChip*)>([](IChip* c) { return c->gameObject()->name == "CrossGrayBomb"; })))
          reference = registered;
      if (reference && FieldAssistant::HasMain()) {
        ISlotContent* bomb = FieldAssistant::main()->Add(reference, to, color.value_or(ItemColor::Unknown), true);
        // The level's log of bombs made, which the end-of-level popups hand to the daily quests.
        if (bomb && SessionInfo::current) SessionInfo::current->createItemList.push_back(bomb->itemID);
      }
    }
  }

  std::erase_if(group, [](const Ref<Slot>& s) { return !s.IsPresent(); });
  if (!context) context = std::make_shared<HitContext>(group, HitReason::Matching);
  matchDate = WrapAdd(matchDate, 1);

  std::vector<Ref<ISlotContent>> targets;
  for (const Ref<Slot>& s : group)
    if (ISlotContent* c = s->GetCurrentContent(); c && !IsBomb(c)) targets.emplace_back(c);
  if (targets.empty()) {
    matching = false;
    co_return;
  }
  int points = 0;
  for (const Ref<ISlotContent>& c : targets)
    if (ISlotContent* content = c.get())
      if (Slot* s = content->slot.get()) points = WrapAdd(points, s->Hit(context));
  if (Slot* at = target.get()) ScoreEffect::ShowScore(at->transform()->position(), points, at->color(), 1);

  session->BurnMove();
  usedMoveVrome = WrapAdd(usedMoveVrome, 1);
  matching = false;
}

engine::Routine MatchClickRule::SessionModes(PlayingMode mode) {
  switch (mode) {
    case PlayingMode::Wait:
    case PlayingMode::Gravity:
      co_await engine::NextFrame();
      break;
    case PlayingMode::Matching:
      HideSuggestion();
      if (matching || !ISlotContent::gravityLockers.empty()) co_await waitMatching.Wait();
      co_yield PlayingMode::Reaction;
      break;
    default:
      break;
  }
}

// ---- helpers and hints ----

namespace {

// Appends the bomb icons of an object and its children, inactive ones included, in the order of
// a search of the children.
void HelpersUnder(const engine::GameObject* object, std::vector<SpriteHelper*>& out) {
  for (const auto& c : object->components())
    if (auto* h = engine::Component::Cast<SpriteHelper>(c.get()); h && !c->IsDestroyed()) out.push_back(h);
  for (const engine::Transform* child : object->transform()->children()) HelpersUnder(child->gameObject(), out);
}

// Sets the bomb icon of one content (none: the plain look); false when an icon would not take it.
bool SetHelperOf(ISlotContent* content, const std::string* helper) {
  // The icons are gathered into one list kept from call to call (this runs for every content
  // whenever the board settles); a call made while icons change uses the part after this one's.
  static std::vector<SpriteHelper*> found;
  const size_t start = found.size();
  bool set = true;
  try {
    HelpersUnder(content->gameObject(), found);
    for (size_t i = start; i < found.size(); ++i) {
      if (helper) found[i]->SetHelper(*helper);
      else found[i]->SetHelper(nullptr);
    }
  } catch (const std::exception& e) {
    engine::Log::Warn("MatchClickRule: a helper icon: {}", e.what());
    set = false;
  }
  found.resize(start);
  return set;
}

// The icon the rule last gave each content (none: the plain look), so that a return to Wait sets
// only the icons that change. What is kept holds for one stay of the content in the live list: a
// content that a pool parks (which puts the plain look back) and hands out again is set afresh.
struct ShownIcon {
  engine::Ref<ISlotContent> content;  // empty: nothing is known of the icon
  std::uint32_t joins = 0;            // the content's joins to the live list when it was set
  std::optional<std::string> icon;
  unsigned pass = 0;  // the last ShowHelpers pass whose groups gave the content an icon
};

std::unordered_map<const ISlotContent*, ShownIcon>& ShownIcons() {
  static std::unordered_map<const ISlotContent*, ShownIcon> shown;
  return shown;
}

// Sets the icon of one content, unless the rule gave it that icon during its present stay.
ShownIcon* SetIcon(ISlotContent* content, const std::string* icon) {
  if (!engine::IsPresent(content)) return nullptr;
  ShownIcon& shown = ShownIcons()[content];
  const bool same = icon ? shown.icon == *icon : !shown.icon;
  if (same && shown.content.get() == content && shown.joins == content->joins()) return &shown;
  if (SetHelperOf(content, icon)) {
    shown.content = content;
    shown.joins = content->joins();
    shown.icon = icon ? std::optional<std::string>(*icon) : std::nullopt;
  } else {
    shown.content.reset();  // asked again next time
  }
  return &shown;
}

// Forgets the contents that left the live list (their next stay starts afresh).
void ForgetUnlisted() {
  std::erase_if(ShownIcons(), [](const auto& entry) {
    const ISlotContent* c = entry.second.content.get();
    return !c || !c->listed();
  });
}

}  // namespace

void MatchClickRule::ShowHelper(ISlotContent* chip, const std::optional<std::string>& helper) {
  SetIcon(chip, helper ? &*helper : nullptr);
}

void MatchClickRule::ShowHelpers() {
  static unsigned pass = 0;
  ++pass;
  std::vector<ISlotContent*> contents;
  for (const std::vector<Slot*>& group : FindMoves()) {
    contents.clear();
    for (Slot* s : group)
      if (ISlotContent* c = s->GetCurrentContent()) contents.push_back(c);
    const Combination* combination = FindCombination(contents);
    if (!combination || !combination->bomb) continue;
    const std::string& helper = combination->bomb->gameObject()->name;
    for (ISlotContent* c : contents)
      if (ShownIcon* shown = SetIcon(c, &helper)) shown->pass = pass;
  }
  // Every other content shows the plain look.
  for (ISlotContent* c : ILiveContent::GetAll<ISlotContent>()) {
    const auto it = ShownIcons().find(c);
    if (it == ShownIcons().end() || it->second.pass != pass) SetIcon(c, nullptr);
  }
  ForgetUnlisted();
  ShowCombineBombHelper();
}

void MatchClickRule::HideHelpers() {
  for (ISlotContent* c : ILiveContent::GetAll<ISlotContent>()) SetIcon(c, nullptr);
  ForgetUnlisted();
}

void MatchClickRule::ShowCombineBombHelper() {
  std::vector<Slot*> bombs;
  for (const auto& [pos, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && IsBomb(s->GetCurrentContent())) bombs.push_back(s);
  // The bombs that touch another bomb, in the order the pairs (i, j), i < j, of the board's order
  // first meet them. Each bomb looks only at its four neighbours, so a board full of bombs costs
  // no more than one with a few.
  std::vector<std::pair<Slot*, size_t>> byAddress;
  byAddress.reserve(bombs.size());
  for (size_t i = 0; i < bombs.size(); ++i) byAddress.emplace_back(bombs[i], i);
  std::sort(byAddress.begin(), byAddress.end());
  auto indexOf = [&byAddress](Slot* s) -> std::optional<size_t> {
    auto it = std::lower_bound(byAddress.begin(), byAddress.end(), std::pair<Slot*, size_t>{s, 0});
    if (it == byAddress.end() || it->first != s) return std::nullopt;
    return it->second;
  };
  std::vector<Slot*> touching;
  auto add = [&touching](Slot* s) {
    if (std::find(touching.begin(), touching.end(), s) == touching.end()) touching.push_back(s);
  };
  std::vector<size_t> later;
  for (size_t i = 0; i < bombs.size(); ++i) {
    later.clear();
    for (Side side : Utils::straightSides)
      if (Slot* near = (*bombs[i])[side])
        if (auto j = indexOf(near); j && *j > i) later.push_back(*j);
    std::sort(later.begin(), later.end());
    later.erase(std::unique(later.begin(), later.end()), later.end());
    for (size_t j : later) {
      add(bombs[i]);
      add(bombs[j]);
    }
  }
  auto same = [&] {
    if (touching.size() != showingBombGroup.size()) return false;
    for (Slot* s : touching)
      if (std::find(showingBombGroup.begin(), showingBombGroup.end(), s) == showingBombGroup.end()) return false;
    return true;
  };
  if (same()) return;
  showingBombGroup.assign(touching.begin(), touching.end());
  std::vector<int2> positions;
  for (Slot* s : touching) positions.push_back(s->position);
  ShowBombSuggestion(positions);
}

void MatchClickRule::ShowBombSuggestion(const std::vector<int2>& positions) {
  bombSuggestion = positions;
  if (!bombHighlight.IsPresent()) {
    try {
      if (auto* made = Content::Emit<SlotHighlight>(static_cast<const SlotHighlight*>(nullptr))) {
        if (FieldAssistant::HasMain() && FieldAssistant::main()->sceneFolder.IsPresent())
          made->transform()->SetParent(FieldAssistant::main()->sceneFolder.get(), false);
        Utils::Reset(made->transform());
        bombHighlight = made;
      }
    } catch (const std::exception& e) {
      engine::Log::Warn("MatchClickRule: no bomb highlight: {}", e.what());
    }
  }
  bombHighlightRoutine = StartCoroutine(BombHighlightRoutine(positions), "ShowBombSuggestion");
}

engine::Routine MatchClickRule::BombHighlightRoutine(std::vector<int2> positions) {
  SlotHighlight* highlight = bombHighlight.get();
  if (!highlight) co_return;
  highlight->autohide = false;
  highlight->StartCoroutine(highlight->Show(std::move(positions), true), "Show");
}

void MatchClickRule::HideBombSuggestion() {
  StopCoroutine(bombHighlightRoutine);
  bombSuggestion.clear();
  if (SlotHighlight* highlight = bombHighlight.get()) highlight->PoolListFxHl();
}

void MatchClickRule::ShowSuggestion() {
  if (SessionInfo::CurrentShell().IsTutShowing()) return;
  std::vector<int2> positions;
  const auto groups = FindMoves();
  if (!groups.empty()) {
    const std::vector<Slot*>& group = groups[size_t(engine::Random::Range(0, int(groups.size())))];
    for (Slot* s : group) positions.push_back(s->position);
  } else {
    for (const auto& [pos, ref] : Slot::allActive)
      if (Slot* s = ref.get(); s && IsBomb(s->GetCurrentContent())) positions.push_back(pos);
  }
  if (positions.empty()) return;
  StopCoroutine(highlightRoutine);
  suggestion = std::move(positions);
  highlightRoutine = StartCoroutine(HintRoutine(), "ShowSuggestion");
}

engine::Routine MatchClickRule::HintRoutine() {
  co_await engine::Seconds(waitToShowFxGlassShadow);
  if (!suggestion || !PoolManager::HasMain()) co_return;
  const std::vector<int2> positions = *suggestion;
  for (const int2& p : positions) {
    Slot* s = Slot::HasSlot(p);
    if (!s) continue;
    PoolManager::main()->CreateSuggestion(s->transform()->position(), s->color());
  }
}

void MatchClickRule::HideSuggestion() {
  StopCoroutine(highlightRoutine);
  highlightRoutine = {};
  if (suggestion) {
    if (PoolManager::HasMain()) PoolManager::main()->HideSuggestion();
    suggestion.reset();
  }
}

/*
 * Moves characters along paths linked from slot to slot. Set-up turns the side flags of the slot
 * records into links, then gives each character standing on a linked slot its whole path in
 * advance. From then on StepAll does all the moving, whether called by the wait mode, by the end
 * of a flag or by the reaction to a spent move, and each call takes a character at most one slot
 * further.
 */
#include "content/characters/CharacterMovePath.h"

#include <algorithm>

#include "board/contents/IBlock.h"
#include "board/session/PlayingMode.h"
#include "board/slots/Slot.h"
#include "content/characters/DestinationFlag.h"
#include "kit/content/Project.h"

namespace {
// This order is also the order of a slot's links, so where a path forks, Right is tried before
// Top, Left and Bottom.
constexpr Side kSides[] = {Side::Right, Side::Top, Side::Left, Side::Bottom};

bool IsFree(const Slot* s) { return s && s->isActiveSlot && !s->chip() && !s->block.IsPresent(); }
}  // namespace

void CharacterMovePath::Setup(LevelExtensionInfo& setup) {
  links.clear();
  walkers.clear();
  for (SlotExtension& record : setup.slotParameters)
    for (Side side : kSides)
      if (record.HasParameter(ToString(side)) && record.Item(ToString(side)).Bool()) {
        // A flag towards no slot leads nowhere (the design check refuses it): skipped.
        if (!Slot::HasSlot(record.coord + side)) continue;
        links[record.coord].push_back(side);
      }
  // Needs the finished links, since PathFrom reads them. The map is unordered, so the order of the
  // walkers, and with it who steps first, is not fixed.
  for (const auto& [coord, sides] : links)
    if (Slot* s = Slot::HasSlot(coord))
      if (auto* c = dynamic_cast<CharacterChipBase*>(s->chip())) walkers.push_back({c, PathFrom(coord), 0});

  Project::onPlayingModeChanged.Add(this, [this](PlayingMode mode) {
    if (mode == PlayingMode::Wait) StepAll();
  });
  Project::onSlotContentDestroyed.Add(this, [this](ISlotContent* content) {
    if (dynamic_cast<DestinationFlag*>(content)) StepAll();
  });
}

void CharacterMovePath::OnKill() {
  Project::onPlayingModeChanged.RemoveAll(this);
  Project::onSlotContentDestroyed.RemoveAll(this);
  ILevelExtension::OnKill();
}

// Takes the first link of each slot that leads to a slot not yet on the path, and ends when there
// is none, so a ring of links ends too. With A linked to B, and B linked back to A and on to C,
// the path from A is A, B, C.
std::vector<int2> CharacterMovePath::PathFrom(int2 from) const {
  std::vector<int2> path{from};
  for (;;) {
    auto it = links.find(path.back());
    if (it == links.end()) break;
    bool extended = false;
    for (Side side : it->second) {
      const int2 next = path.back() + side;
      if (std::find(path.begin(), path.end(), next) != path.end()) continue;
      path.push_back(next);
      extended = true;
      break;
    }
    if (!extended) break;
  }
  return path;
}

int CharacterMovePath::StepAll() {
  int stepped = 0;
  for (Walker& w : walkers) {
    CharacterChipBase* c = w.character.get();
    if (!c || !w.character.IsPresent() || w.at + 1 >= w.path.size()) continue;
    // A flag may have handed the character a slot of its own: go on from where it stands.
    if (Slot* s = c->slot.get()) {
      auto here = std::find(w.path.begin(), w.path.end(), s->position);
      // A character found off its path keeps its old index.
      if (here != w.path.end()) w.at = size_t(here - w.path.begin());
    }
    if (w.at + 1 >= w.path.size()) continue;
    Slot* next = Slot::HasSlot(w.path[w.at + 1]);
    // A blocked character keeps its index and tries again at the next call. Walkers move one after
    // another, so a slot left by one is already free for a later one in the same pass.
    if (!IsFree(next)) continue;
    c->ParentRemove();
    next->chip(c);
    c->StartCoroutine(c->Move(), "Move");
    ++w.at;
    ++stepped;
  }
  return stepped;
}

bool CharacterMovePathReaction::IsSuitable() { return ILiveContent::Contains<CharacterMovePath>(); }

engine::Routine CharacterMovePathReaction::React() {
  int stepped = 0;
  for (CharacterMovePath* path : ILiveContent::GetAll<CharacterMovePath>()) stepped += path->StepAll();
  // Gravity is asked for only when a character has really moved.
  if (stepped > 0) co_yield ReactionResult::Gravity;
}

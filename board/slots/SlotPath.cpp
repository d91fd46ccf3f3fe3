/*
 * Draws one cell of a path by switching on prepared arrow objects. DrawPath hides all pieces,
 * turns the offsets to the neighbouring slots into direction words and joins them into a piece
 * name; ShowPiece parses that name back into a Direct value, which indexes DirectObjs.
 */
#include "board/slots/SlotPath.h"

#include <cctype>

#include "board/slots/Slot.h"
#include "engine/Log.h"

namespace {

// Must keep the order of the Direct enum, because values are cast to indices here and back.
const char* const kDirectNames[SlotPath::kDirectCount] = {
    "LeftUp",  "LeftRight", "LeftDown", "UpRight",   "UpDown", "UpLeft", "RightDown", "RightLeft",
    "RightUp", "DownLeft",  "DownUp",   "DownRight", "Left",   "Up",     "Right",     "Down"};

bool SameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  // Both strings must end together, so "Left" does not match "LeftUp".
  return i == a.size() && !b[i];
}

}  // namespace

const char* SlotPath::DirectName(Direct d) {
  const int i = static_cast<int>(d);
  return i >= 0 && i < kDirectCount ? kDirectNames[i] : "";
}

std::optional<SlotPath::Direct> SlotPath::ParseDirect(const std::string& name) {
  for (int i = 0; i < kDirectCount; ++i)
    if (SameIgnoringCase(name, kDirectNames[i])) return static_cast<Direct>(i);
  return std::nullopt;
}

std::string SlotPath::int2ToString(int2 offset) {
  if (offset == int2(0, 1)) return "Up";
  if (offset == int2(1, 0)) return "Right";
  if (offset == int2(0, -1)) return "Down";
  if (offset == int2(-1, 0)) return "Left";
  return "";
}

void SlotPath::AttachSlot(Slot* slot) {
  if (!engine::IsPresent(slot)) {
    engine::Log::Warn("SlotPath: no slot to attach to");
    return;
  }
  transform()->SetParent(slot->transform(), false);
  transform()->localPosition = engine::Vector3(0, 0, 0);
}

void SlotPath::Reset() {
  for (auto& piece : DirectObjs)
    if (engine::GameObject* go = piece.get()) go->SetActive(false);
}

bool SlotPath::ShowPiece(const std::string& name) {
  const std::optional<Direct> d = ParseDirect(name);
  if (!d) {
    engine::Log::Error("SlotPath: \"{}\" is no path piece", name);
    return false;
  }
  // Recorded even when the piece has no object; that case only warns and still counts as success.
  direct = *d;
  const size_t index = static_cast<size_t>(*d);
  if (engine::GameObject* go = index < DirectObjs.size() ? DirectObjs[index].get() : nullptr) go->SetActive(true);
  else engine::Log::Warn("SlotPath: no object for the piece {}", name);
  return true;
}

void SlotPath::DrawPath(Slot* slot, const std::vector<Slot*>& prevs, Slot* next) {
  // Hiding comes before the checks, so a failed call does not leave the previous path visible.
  Reset();
  if (!engine::IsPresent(slot)) {
    engine::Log::Warn("SlotPath: no slot to draw the path on");
    return;
  }
  auto word = [slot](Slot* other) {
    return engine::IsPresent(other) ? int2ToString(other->position - slot->position) : std::string();
  };
  // A cell that is no straight neighbour has no word; its piece would read as another one.
  const std::string to = word(next);
  if (to.empty()) {
    engine::Log::Error("SlotPath: the next cell is no straight neighbour of {}", slot->position.ToString());
    return;
  }
  if (prevs.empty()) {
    ShowPiece(to);
    return;
  }
  // From the left neighbour to the upper one gives "Left" + "Up", the piece LeftUp. A null entry
  // adds no first word and yields a starting piece. If a previous cell is also the next,
  // "LeftLeft" names no piece and drawing stops; pieces already shown stay on.
  for (Slot* previous : prevs) {
    const std::string from = previous ? word(previous) : std::string();
    if (previous && from.empty()) {
      engine::Log::Error("SlotPath: a previous cell is no straight neighbour of {}", slot->position.ToString());
      return;
    }
    if (!ShowPiece(from + to)) return;
  }
}

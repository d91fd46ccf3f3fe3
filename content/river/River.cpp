/*
 * Carries chips and boats one cell along rivers that lead back into themselves. At set-up a river
 * reads its direction and makes sure the shared outline exists. In play, React gets the rivers to
 * move from MovingRivers, has each take its load out of the slot in GetReady, then calls Swim
 * every frame until the load has arrived. All of them must be ready before the first Swim, because
 * Swim fills the slots and boat places that GetReady empties.
 */
#include "content/river/River.h"

#include <algorithm>
#include <map>

#include "board/contents/IBlock.h"
#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/SlotRenderer.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kit/content/Content.h"

namespace {
bool HoldsBlock(const Slot* s) { return s && s->block.IsPresent(); }
}  // namespace

// Draws the outline over the cells whose design holds `name`. Once `renderer` is present further
// calls return at once, so each river can call this at set-up.
void BuildModifierOutline(engine::Ref<SlotRenderer>& renderer, const std::string& templ, const std::string& name) {
  if (renderer.IsPresent() || templ.empty()) return;
  SessionInfo* session = SessionInfo::current.get();
  if (!session || !session->design()) return;
  SlotRenderer* made = nullptr;
  try {
    made = Content::Emit<SlotRenderer>(templ);
  } catch (const std::exception& e) {
    // The level goes on without the outline. `renderer` stays empty, so the next river set up
    // tries again.
    engine::Log::Warn("{}: the outline {} cannot be made: {}", name, templ, e.what());
    return;
  }
  if (!made) return;
  if (FieldAssistant::HasMain())
    if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get())
      made->transform()->SetParent(folder, false);
  std::vector<int2> cells;
  for (const SlotSettings& s : session->design()->slots)
    if (s.HasContent(name)) cells.push_back(s.position);
  made->Rebuild(cells);
  renderer = made;
}

// ---- River ----

void River::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* info) {
  BuildModifierOutline(renderer, slotRenderer, gameObject()->name);
  if (info) moveDirection = static_cast<Side>(info->Item("direction").Int());
  // A side counts steps of 45 degrees: direction 2 turns the arrow by 90, direction 6 by 270.
  if (engine::GameObject* a = arrow.get(); a && moveDirection != Side::Null)
    a->transform()->SetRotation(45.f * float(int(moveDirection)));
}

void River::Serialize(pugi::xml_node xContent) {
  xContent.append_attribute("direction") = ToString(moveDirection).c_str();
}

River* River::GetTarget() {
  Slot* own = slot.get();
  if (!own || HoldsBlock(own)) return nullptr;
  // The neighbour is searched for once and the answer kept, even when there is none. Blocks are
  // tested on every call instead, since they can go during play.
  if (!targetLooked) {
    targetLooked = true;
    target = nullptr;
    if (Slot* next = (*own)[moveDirection])
      for (const auto& m : next->modifiers)
        if (auto* r = dynamic_cast<River*>(m.get())) {
          target = r;
          break;
        }
  }
  River* t = target.get();
  if (!t || HoldsBlock(t->slot.get())) return nullptr;
  return t;
}

// Moves the load from the slot into `chip` and `zboat`. With no target or no chip it only clears
// `chip`, so a later Swim carries no old one.
void River::GetReady() {
  Slot* own = slot.get();
  IChip* carried = own ? own->chip() : nullptr;
  if (!GetTarget() || !carried) {
    chip = nullptr;
    return;
  }
  chip = carried;
  // The ride places the chip; its own falling steps wait until it has arrived.
  carried->StopCoroutine(IChip::physicsRoutine);
  own->chip(nullptr);
  zboat = boat;
  boat = nullptr;
}

void River::Swim(float t) {
  River* to = GetTarget();
  if (!to) return;
  Slot* own = slot.get();
  Slot* next = to->slot.get();
  if (!own || !next) return;
  IChip* carried = chip.get();
  // Only a chip without a slot is put into the next one, so the handover is not repeated on every
  // frame.
  if (carried && !carried->slot.IsPresent()) next->chip(carried);
  if (t < 1) {
    // The world position is set from the two slots each frame: at t = 0.25 chip and boat are a
    // quarter of the way across.
    const engine::Vector3 from = own->transform()->position();
    const engine::Vector3 way = next->transform()->position() - from;
    if (carried) carried->transform()->SetPosition(from + way * t);
    if (engine::GameObject* b = zboat.get()) b->transform()->SetPosition(from + way * t);
    return;
  }
  if (engine::GameObject* b = zboat.get()) {
    // The next river's own boat was moved to its `zboat` by GetReady, so this does not overwrite
    // it while that boat is still to be handed on.
    to->boat = b;
    b->transform()->SetParent(to->transform(), false);
    b->transform()->localPosition = engine::Vector3::zero();
  }
  zboat = nullptr;
  if (carried) {
    carried->transform()->localPosition = engine::Vector3::zero();
    if (carried->gameObject()->activeInHierarchy())
      carried->StartCoroutine(carried->ChipPhysics(), IChip::physicsRoutine);
  }
  chip = nullptr;
}

bool River::IsTagVisible(const SlotSettings& slot) { return slot.HasContent("River"); }

void River::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  auto directionOf = [](const SlotContent& record) {
    return static_cast<Side>(const_cast<SlotContent&>(record).Item("direction").Int());
  };
  const Side side = directionOf(place.record);
  if (side != Side::Right && side != Side::Top && side != Side::Left && side != Side::Bottom) {
    place.Fault(notes, "\"direction\" " + std::to_string(int(side)) + " is none of 0, 2, 4, 6");
    return;
  }
  // Reported once, at the second river (in slot order) that points at the same river.
  const int2 into = place.slot.position + side;
  if (!place.design) return;
  const auto& slots = place.design->slots;
  if (std::none_of(slots.begin(), slots.end(),
                   [&](const SlotSettings& s) { return s.position == into && s.HasContent(place.record.name); }))
    return;
  for (const SlotSettings& other : slots) {
    // Compared by address, so the place's slot must be an element of this design's list for the
    // search to stop here.
    if (&other == &place.slot) return;
    const SlotContent* river = const_cast<SlotSettings&>(other).GetSlotContent(place.record.name);
    if (river && other.position + directionOf(*river) == into) {
      place.Fault(notes, "it and the " + place.record.name + " at " + other.position.ToString() +
                             " both point at the " + place.record.name + " at " + into.ToString());
      return;
    }
  }
}

// ---- RiverReaction ----

std::vector<River*> RiverReaction::MovingRivers() {
  // Only rivers in an active slot whose current content is a chip can start or extend a walk.
  std::vector<River*> loaded = ILiveContent::GetAll<River>([](River* r) {
    Slot* s = r->slot.get();
    return s && s->isActiveSlot && dynamic_cast<IChip*>(s->GetCurrentContent()) != nullptr;
  });
  std::vector<River*> moving;
  std::vector<River*> visited;
  auto isLoaded = [&](River* r) { return std::find(loaded.begin(), loaded.end(), r) != loaded.end(); };
  auto isVisited = [&](River* r) { return std::find(visited.begin(), visited.end(), r) != visited.end(); };
  for (River* start : loaded) {
    if (isVisited(start)) continue;
    std::vector<River*> walk{start};
    visited.push_back(start);
    for (River* at = start;;) {
      River* next = at->GetTarget();
      if (!next) break;
      // For A to B to C to A the walk is A, B, C, and C's target is already in it, so all three
      // move. This test must come before the visited test below, because the walk's own rivers are
      // marked visited too and the loop would look like a dead end.
      if (std::find(walk.begin(), walk.end(), next) != walk.end()) {
        moving.insert(moving.end(), walk.begin(), walk.end());
        break;
      }
      // An unloaded river ends the walk with nothing moved. A visited one outside this walk was
      // already settled by an earlier walk.
      if (!isLoaded(next) || isVisited(next)) break;
      visited.push_back(next);
      walk.push_back(next);
      at = next;
    }
  }
  return moving;
}

engine::Routine RiverReaction::React() {
  const std::vector<River*> moving = MovingRivers();
  if (moving.empty()) co_return;
  moving.front()->PlaySound("Splash");
  // The ride lasts several frames, so the rivers are held by reference and looked up again before
  // each use.
  std::vector<engine::Ref<River>> rivers(moving.begin(), moving.end());
  for (auto& r : rivers)
    if (River* river = r.get()) river->GetReady();
  float t = 0;
  while (t < 1) {
    for (auto& r : rivers)
      if (River* river = r.get()) river->Swim(t);
    co_await engine::NextFrame();
    t += engine::Time::fixedDeltaTime / kSwimTime;
  }
  // The loop ends as soon as t reaches or passes 1, without a Swim for that value. This call lands
  // the loads exactly and hands over the boats.
  for (auto& r : rivers)
    if (River* river = r.get()) river->Swim(1);
  // Yielded only after every chip has arrived; a board with nothing to move has returned above
  // without a result.
  co_yield ReactionResult::Gravity;
}

// The falling routine of IChip (declared in IChip.h). Every chip runs it from the moment it is
// enabled, one step per fixed time step: it heads for the centre of its slot and, near the
// centre, asks the slot for the gravity step, which may hand it on to the next slot at once
// (the chip keeps its speed); when nothing is granted it settles and plays its landing.
//
// At rest the routine costs nothing on a fixed step at which it has nothing to do: the first
// such step parks it (IdleAtRest answers idle), and it is asked again only when something it read
// for that answer changes. Each source wakes it at the moment of the change:
// - what every resting chip reads alike (the current session, whether it plays, its rule and the
//   rule's mode, its physic, whether gravity is locked): the world's check of parked routines
//   (CheckRestShared) compares them at the very times a step-by-step question would have seen
//   them, and wakes every parked routine when they differ;
// - the chip's own slot and destroying flag (ISlotContent::SetSlot, SetDestroying), and its
//   position leaving the centre (its routine parks on the alarm of its local position);
// - the slot it rests on and each slot of that slot's falling map, and the chip and block of
//   each: the answer lists the chip with each of them (RestWatchers), and a slot wakes its list
//   when its chip, block, gravity or falling map change, a content when its destruction is asked
//   for, a slot too.
// A wake too many costs one question; a change that ends nothing parks the routine again.
#include <algorithm>
#include <cmath>

#include "board/contents/ContentKinds.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "kit/content/Project.h"

namespace {
const Project& Settings() {
  if (Project::HasMain()) return *Project::main();
  static const Project fallback;
  static bool warned = false;
  if (!warned) {
    warned = true;
    engine::Log::Warn("ChipPhysics: no project settings, chips fall with the default speeds");
  }
  return fallback;
}

bool SessionIsPlaying() {
  SessionInfo* session = SessionInfo::current.get();
  return session && session->isPlaying;
}

float SqrMagnitude(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

engine::Vector3 Normalized(engine::Vector3 v) {
  const float m = v.magnitude();
  return m > 1e-5f ? v / m : engine::Vector3::zero();
}
}  // namespace

void IChip::OnEnable() { StartCoroutine(ChipPhysics(), physicsRoutine); }

void IChip::ResetForReuse() {
  ISlotContent::ResetForReuse();
  velocity = 0;
  falling = false;
  _velocityBuffer = 0;
  threshold = 0;
  v = 0;
  moveVector = {};
  toLand = true;
}

namespace {
// What every resting chip's question reads alike.
struct RestShared {
  const SessionInfo* session = nullptr;
  bool playing = false;
  const LevelRule* rule = nullptr;
  PlayingMode mode = PlayingMode::NA;
  const IChipPhysic* physic = nullptr;
  bool locked = false;
  bool operator==(const RestShared&) const = default;
};

RestShared CurrentRestShared() {
  RestShared now;
  now.session = SessionInfo::current.get();
  if (now.session) {
    now.playing = now.session->isPlaying;
    now.rule = now.session->rule.get();
    if (now.rule) now.mode = now.rule->GetMode();
    now.physic = now.session->chipPhysic;
  }
  now.locked = !ISlotContent::gravityLockers.empty();
  return now;
}

// What the parked chips read when they were parked: the world's check runs before any parked
// routine would have been asked again, so every parked chip read this.
RestShared parkedUnder;
// The chips parked only for what holds every chip.
RestWatchers heldEverywhere;

void CheckRestShared() {
  const RestShared now = CurrentRestShared();
  if (now == parkedUnder) return;
  // A chip held by its own slot and neighbours stays held whatever the rest, unless the physic
  // that answered for the neighbours changed.
  const bool newPhysic = now.physic != parkedUnder.physic;
  parkedUnder = now;
  if (newPhysic) engine::World::Get().WakeAllAsleep();
  else heldEverywhere.Wake();
}

// The chip parks held by its slot: it watches the slots and contents the answer read.
void WatchHeldHere(const IChip* chip, Slot* own) {
  own->restWatchers.Add(chip);
  auto watchContents = [chip](Slot* s) {
    if (IChip* c = s->chip(); c && c != chip && engine::IsPresent(c)) c->restWatchers.Add(chip);
    if (s->block.IsPresent()) s->block->restWatchers.Add(chip);
  };
  watchContents(own);
  for (const auto& [side, target] : own->falling)
    if (Slot* t = target.get()) {
      t->restWatchers.Add(chip);
      watchContents(t);
    }
}
}  // namespace

bool IChip::IdleAtRest(const void* of) {
  const IChip* chip = static_cast<const IChip*>(of);
  // What the rest of ChipPhysics asks, in its order: waiting, the slot gone, back at the centre,
  // a gravity step that may hand the chip on. Parked, the chip is woken by its own slot, flag and
  // position (always), by what holds every chip (while it rests for that alone), and by its slot
  // and neighbours (while they hold it).
  if (!(chip->IsKind(kDestroyableKind) && chip->destroying())) {
    if (!SessionIsPlaying()) {
      heldEverywhere.Add(chip);
    } else {
      Slot* own = chip->slot.IsPresent() ? chip->slot.get() : nullptr;
      if (!own || !(chip->transform()->localPosition == engine::Vector3::zero())) return false;
      if (own->GravityHeldHere()) {
        WatchHeldHere(chip, own);
      } else {
        if (!Slot::GravityHeldEverywhere()) return false;
        heldEverywhere.Add(chip);
        own->restWatchers.Add(chip);  // the slot may go
      }
    }
  }
  // Parking now. Any chip parked before read what the world's check has just seen (it runs before
  // the walk asks anything and after every change a routine can make), so this is what every
  // parked chip read; with none parked, the check may not have run.
  parkedUnder = CurrentRestShared();
  return true;
}

engine::Routine IChip::ChipPhysics() {
  using engine::Vector3;
  velocity = 0;
  IDestroyable* destroyableSelf = destroyable();
  falling = false;
  // Every wait that goes back to the rest below.
  engine::RoutineAlarm* alarm = &transform()->localPosition.alarm();
  engine::World::Get().SetAsleepCheck(&CheckRestShared);
  auto rest = [this, alarm] { return engine::FixedStepAsleepWhileIdle(&IChip::IdleAtRest, this, alarm); };
  co_await rest();

  while (true) {
    // Rest.
    if (!SessionIsPlaying() || (destroyableSelf && destroying())) {
      co_await rest();
      continue;
    }
    if (!slot.IsPresent()) {
      if (destroying()) co_return;
      // A chip whose slot went without destroying it goes back to its pool (or is killed).
      ParkOrKill();
      co_return;
    }
    slot->GravityReaction();

    // Travel, settling one step later, until the chip is back at the centre of its slot.
    while (true) {
      if (transform()->localPosition == Vector3::zero()) {
        co_await rest();
        break;  // -> Rest
      }
      falling = true;
      if (destroyableSelf && destroying()) {
        co_await engine::FixedStep();
        break;  // -> Rest
      }

      const Project& settings = Settings();
      const float step = engine::Time::fixedDeltaTime;
      if (velocity == 0) velocity = settings.chip_start_velosity;
      velocity += settings.chip_acceleration * step;
      if (velocity > settings.chip_max_velocity) velocity = settings.chip_max_velocity;

      Vector3 local = transform()->localPosition;
      local.z = 0;
      transform()->localPosition = local;

      // The frame's travel in sub-steps, asking for the next slot between them, so that a fast
      // chip cannot pass a cell. A sub-step never carries the chip across the whole window in
      // which it asks for the next slot (squared distance below `threshold`): a chip that jumped
      // it would swing around the centre for ever.
      _velocityBuffer = velocity;
      bool land = false;
      if (velocity > 0) {
        do {
          threshold = step;
          const float acrossWindow = 0.9f * 2.f * std::sqrt(threshold) / step;
          v = std::min({velocity * std::min(1.f, 1.f / (step * 40.f)), _velocityBuffer, 20.f, acrossWindow});
          _velocityBuffer -= v;
          if (slot.IsPresent() && SqrMagnitude(transform()->localPosition) < threshold && !slot->GravityReaction()) {
            land = true;
            break;
          }
          const Vector3 at = transform()->localPosition;
          Vector3 direction = at * -1.f;
          if (std::fabs(at.x) > 0.1f) direction.x = at.x < 0 ? 1.f : -1.f;
          if (std::fabs(at.y) > 0.1f) direction.y = at.y < 0 ? 1.f : -1.f;
          moveVector = Normalized(direction) * v;
          transform()->localPosition = at + moveVector * step;
        } while (_velocityBuffer > 0);
      }

      if (land) {
        // Land: straight to the centre, then the landing feedback.
        while (!(transform()->localPosition == Vector3::zero())) {
          transform()->localPosition = Vector3::MoveTowards(transform()->localPosition, Vector3::zero(),
                                                            engine::Time::fixedDeltaTime * velocity);
          co_await engine::FixedStep();
        }
        falling = false;
        _velocityBuffer = 0;
        velocity = 0;
        if (toLand) {
          OnLand();
          toLand = false;
        }
      }
      co_await engine::FixedStep();
      // Settle.
      falling = false;
    }
  }
}

bool IChip::GravityMove() {
  SessionInfo* session = SessionInfo::current.get();
  Slot* own = slot.get();
  if (!session || !session->chipPhysic || !own) return false;
  Slot* target = session->chipPhysic->GetFallingSlot(own);
  if (!target) return false;
  target->chip(this);
  StartCoroutine(Move());
  return true;
}

#pragma once
// One cause of hits: the slots hit together by it and why. Making a context for slots announces
// it to the board (Project::onHitSolution), so that neighbours can react once per cause.
//
// Contexts are shared: hitters make them with std::make_shared and contents keep the one of their
// last accepted hit, so a context outlives the call that made it.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "kit/values/EnumText.h"

class Slot;

enum class HitReason : int {
  Unknown = 0,
  Matching = 1,
  BombExplosion = 2,
  Reaction = 3,
  CollectDestinationFlag = 4,
};

template <>
struct engine::EnumNames<HitReason> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, HitReason> names[] = {
      {"Unknown", HitReason::Unknown},
      {"Matching", HitReason::Matching},
      {"BombExplosion", HitReason::BombExplosion},
      {"Reaction", HitReason::Reaction},
      {"CollectDestinationFlag", HitReason::CollectDestinationFlag},
  };
};

class HitContext {
 public:
  // An empty group; announces nothing.
  explicit HitContext(HitReason reason);
  // A group of the one slot (none when it carries a protecting modifier); announced.
  HitContext(Slot* slot, HitReason reason);
  // A copy of the group without the slots that carry a protecting modifier; announced.
  HitContext(const std::vector<Slot*>& group, HitReason reason);
  HitContext(const std::vector<engine::Ref<Slot>>& group, HitReason reason);

  HitContext(const HitContext&) = delete;
  HitContext& operator=(const HitContext&) = delete;

  // The slots hit together by this cause; never one that carries a protecting modifier.
  std::vector<engine::Ref<Slot>> group;
  HitReason reason = HitReason::Unknown;

 private:
  void Fill(const std::vector<Slot*>& slots);
};

using HitContextPtr = std::shared_ptr<HitContext>;

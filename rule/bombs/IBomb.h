#pragma once
// The contract every bomb honours, and what a mixable bomb adds: the tap rule ranks touching
// bombs by their combine priority, and a mix lets the mixable one with the higher mixing-logic
// priority run its own explosion with a partner.
#include <functional>

#include "board/contents/ContentInterfaces.h"
#include "engine/Routine.h"

class IChip;
class LevelRule;

class IBomb : public IDestroyable {
 public:
  // Sets the bomb off where it stands.
  virtual void Explode() = 0;
  // Rank within a group of touching bombs; the highest first.
  virtual int GetCombinePriority() = 0;

  // Shakes the game camera with a stress; nothing without a camera.
  static void Shake(float stress);
  // True only for the tap rule (or a rule derived from it); false for no rule.
  static bool IsTapRule(const LevelRule* rule);
};

class IMixable {
 public:
  virtual ~IMixable() = default;
  virtual int GetMixingLogicPriority() = 0;
  // This chip's own explosion with an optional partner (none: a plain explosion).
  virtual engine::Routine Mixing(IChip* secondChip) = 0;
};

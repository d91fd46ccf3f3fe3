#pragma once
// Water, a sink: after each spent move every chip standing on water (and under no block) plays
// the drop, shrinks away over 0.6 s and leaves the board without a hit, points or destroyed
// events; the slots then fill again (WaterReaction, a Move reaction of priority -50, before every
// other). The reaction waits for the wave effect of the first draining water, at most the
// wave's expected time plus a margin.
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/ISlotModifier.h"
#include "content/contract/ContentReaction.h"

class SlotRenderer;
class SlotSettings;

class Water : public ISlotModifier, public INeedToBeSetup {
 public:
  // Template of the outline drawn under all water of the board (may be empty).
  std::string slotRenderer;
  // The effect played at a draining water (may be empty).
  std::string waveEffect;
  // How long the wave is expected to play.
  float waveTime = 0.6f;
  static inline engine::Ref<SlotRenderer> renderer;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("slotRenderer", &Water::slotRenderer),
                                                             engine::Field("waveEffect", &Water::waveEffect),
                                                             engine::Field("waveTime", &Water::waveTime)});
  }

  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* /*slot*/) override {}
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
  std::vector<std::string> GetAnimationNames() override { return {"Drop"}; }
  std::vector<std::string> GetSoundNames() override { return {"Drop"}; }

  static bool IsTagVisible(const SlotSettings& slot);
};

class WaterReaction : public ContentReaction<Water> {
 public:
  static constexpr float kShrinkTime = 0.6f;

  int GetPriority() override { return -50; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;
};

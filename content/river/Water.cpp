/*
 * Drains chips from water in one routine. React gathers the active slots whose current content is
 * a chip, starts sound, animation and wave at each, shrinks all the chips together, hides them,
 * and yields Gravity once the wait for the wave is over. Slots and chips are held as Refs because
 * the routine suspends between frames.
 */
#include "content/river/Water.h"

#include <memory>

#include "board/contents/IChip.h"
#include "board/design/LevelDesign.h"
#include "board/slots/Slot.h"
#include "content/river/River.h"
#include "content/watch/Watchdog.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kit/content/Content.h"
#include "rule/effects/IEffect.h"

void Water::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  BuildModifierOutline(renderer, slotRenderer, gameObject()->name);
}

bool Water::IsTagVisible(const SlotSettings& slot) { return slot.HasContent("Water"); }

engine::Routine WaterReaction::React() {
  std::vector<Water*> draining = ILiveContent::GetAll<Water>([](Water* w) {
    Slot* s = w->slot.get();
    return s && s->isActiveSlot && dynamic_cast<IChip*>(s->GetCurrentContent()) != nullptr;
  });
  // Ends without yielding a result, so a move that drains nothing asks for no gravity.
  if (draining.empty()) co_return;

  engine::Ref<IEffect> wave;
  float waveTime = 0;
  std::vector<engine::Ref<Slot>> slots;
  std::vector<engine::Ref<IChip>> chips;
  for (Water* water : draining) {
    water->PlaySound("Drop");
    water->PlayAnimation("Drop");
    if (!water->waveEffect.empty()) {
      IEffect* made = nullptr;
      try {
        made = Content::Emit<IEffect>(water->waveEffect);
      } catch (const std::exception& e) {
        engine::Log::Warn("Water: the wave {} cannot be made: {}", water->waveEffect, e.what());
      }
      if (made) {
        made->transform()->SetPosition(water->transform()->position());
        made->Play();
        // The first wave that could be made sets the wait; later ones only play.
        if (!wave) {
          wave = made;
          waveTime = water->waveTime;
        }
      }
    }
    Slot* s = water->slot.get();
    slots.emplace_back(s);
    chips.emplace_back(s->chip());
  }

  // t is the scale itself and falls by a fixed step per frame: with a step of 0.02 s that is about
  // 30 frames for 0.6 s.
  for (float t = 1; t > 0; t -= engine::Time::fixedDeltaTime / kShrinkTime) {
    for (auto& c : chips)
      if (IChip* chip = c.get()) chip->transform()->localScale = engine::Vector3(t, t, t);
    co_await engine::NextFrame();
  }
  for (auto& s : slots)
    if (Slot* slot = s.get())
      if (IChip* chip = slot->chip()) {
        // Full scale is restored before hiding, so the chip does not keep its shrunken size.
        chip->transform()->localScale = engine::Vector3::one();
        chip->Hide();
      }

  // Named, not temporaries of the co_await: they live in this routine's frame.
  std::function<bool()> playing = [wave] { return wave.IsPresent() && wave->gameObject()->activeInHierarchy(); };
  engine::Routine waiting = Watchdog::While(playing, waveTime, "WaterReaction: the wave effect");
  co_await std::move(waiting);
  co_yield ReactionResult::Gravity;
}

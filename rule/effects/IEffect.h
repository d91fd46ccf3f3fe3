#pragma once
// Base of every short-lived board visual: made from a named template (or taken from the effect
// pool), placed, optionally configured, played once, and handed back to the effect pool (which
// keeps the reused kinds and kills the rest) once it is complete.
#include <tuple>

#include "board/contents/ContentSound.h"
#include "board/contents/IBoardEffect.h"
#include "board/contents/ItemColor.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "kit/anim/ContentAnimator.h"
#include "kit/content/ILiveContent.h"

class IEffect : public ILiveContent, public IBoardEffect {
 public:
  bool killAfterLifetime = true;
  engine::Ref<ContentSound> sound;
  engine::Ref<ContentAnimator> animator;
  bool isStarted = false;

  static auto Fields() { return std::tuple{engine::Field("killAfterLifetime", &IEffect::killAfterLifetime)}; }

  // Takes `sound` and `animator` from the object.
  void Initialize() override;
  // An effect nobody started plays itself once.
  void Start() override;

  virtual bool IsComplete() = 0;
  virtual void Launch() = 0;

  // Starts the effect once: activates it, launches it, finishes it when its lifetime is over, and
  // puts a parentless effect under the field's scene folder.
  void Play() override;
  // Stops the clip the animator plays.
  void Stop();
  // Tints every colour switcher under the effect, inactive ones included.
  void Repaint(ItemColor color) override;

  // Plays a clip and a sound by short name, each when the component exists.
  void PlayAnimation(const std::string& name);
  void PlaySound(const std::string& name);

  // Hands an effect to the scene's effect pool (parked or killed); killed without pools.
  static void Finish(ILiveContent* effect);

 private:
  engine::Routine Finishing();
};

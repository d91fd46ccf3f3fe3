/*
 * Ties the kit's component classes to text names in the engine's component registry. All the work
 * is one function of explicit calls, so nothing here is registered until RegisterKitTypes runs. A
 * new kit component needs its header included above and a line of its own in the function.
 */
#include "kit/KitTypes.h"

#include "engine/Templates.h"
#include "kit/anim/AnimationSpeed.h"
#include "kit/anim/AnimatorController.h"
#include "kit/anim/ChipAnimationEvent.h"
#include "kit/anim/ContentAnimator.h"
#include "kit/anim/LinearAnimatior.h"
#include "kit/anim/ParallaxAnimator.h"
#include "kit/anim/RandomTransform.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/audio/ButtonSound.h"
#include "kit/codec/BitOperationTester.h"
#include "kit/content/Content.h"
#include "kit/content/Message.h"
#include "kit/content/ObjectTag.h"
#include "kit/content/Project.h"
#include "kit/pool/Fx_Particle.h"
#include "kit/pool/Fx_Suggestion.h"
#include "kit/pool/PoolManager.h"
#include "kit/pool/Pooler.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/time/TrueTime.h"
#include "kit/tutorial/FoxTutorial.h"
#include "kit/tutorial/SpeechBubble.h"
#include "kit/ui/CustomPremadeModifier.h"
#include "kit/ui/CustomVideoSize.h"
#include "kit/ui/HSVSprite.h"
#include "kit/ui/HurtFlashEffect.h"
#include "kit/ui/ItemCounter.h"
#include "kit/ui/SetRandomSprite.h"
#include "kit/ui/SetSortingLayer.h"
#include "kit/ui/ShowNumbers.h"
#include "kit/ui/SliderValueFromMemory.h"
#include "kit/ui/SpriteHelper.h"
#include "kit/ui/Toast.h"
#include "kit/ui/UIAnimationIssue.h"
#include "kit/ui/UIGradient.h"
#include "kit/values/ItemMask.h"

// Each call pairs a C++ type with a separate string. The compiler does not check that the two
// agree: renaming a class leaves its registered name as it was, and a mistyped string still
// compiles.
void RegisterKitTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Content>("Content");
  // SDSMask has no header of its own name in the include list; its declaration comes in through
  // one of the other headers, so removing an include that looks unneeded can break this line.
  ComponentRegistry::Register<SDSMask>("SDSMask");
  ComponentRegistry::Register<Project>("Project");
  ComponentRegistry::Register<ProfileAssistant>("ProfileAssistant");
  ComponentRegistry::Register<TrueTime>("TrueTime");
  ComponentRegistry::Register<HSVSprite>("HSVSprite");
  ComponentRegistry::Register<UIGradient>("UIGradient");
  ComponentRegistry::Register<UIAnimationIssue>("UIAnimationIssue");
  ComponentRegistry::Register<ItemCounter>("ItemCounter");
  ComponentRegistry::Register<BitOperationTester>("BitOperationTester");
  ComponentRegistry::Register<PoolManager>("PoolManager");
  ComponentRegistry::Register<Pooler>("Pooler");
  // Fx_Particle derives from Pooler, yet both have a line, because each call names one exact type.
  ComponentRegistry::Register<Fx_Particle>("Fx_Particle");
  ComponentRegistry::Register<Fx_Suggestion>("Fx_Suggestion");
  ComponentRegistry::Register<AudioAssistant>("AudioAssistant");
  ComponentRegistry::Register<ButtonSound>("ButtonSound");
  ComponentRegistry::Register<ContentAnimator>("ContentAnimator");
  ComponentRegistry::Register<SpeechBubble>("SpeechBubble");
  ComponentRegistry::Register<FoxTutorial>("FoxTutorial");
  ComponentRegistry::Register<AnimatorController>("AnimatorController");
  ComponentRegistry::Register<SetRandomSprite>("SetRandomSprite");
  ComponentRegistry::Register<SpriteHelper>("SpriteHelper");
  ComponentRegistry::Register<ObjectTag>("ObjectTag");
  ComponentRegistry::Register<ItemMask>("ItemMask");
  ComponentRegistry::Register<SetSortingLayer>("SetSortingLayer");
  ComponentRegistry::Register<RandomTransform>("RandomTransform");
  // The string repeats the class's spelling letter for letter, "Animatior" included; a lookup
  // under another spelling would not match this entry.
  ComponentRegistry::Register<LinearAnimatior>("LinearAnimatior");
  ComponentRegistry::Register<AnimationSpeed>("AnimationSpeed");
  ComponentRegistry::Register<ParallaxAnimator>("ParallaxAnimator");
  // Like SDSMask, this type is declared in a header named after something else, so it needs its
  // own line beside ParallaxAnimator.
  ComponentRegistry::Register<ParallaxTweenAnimator>("ParallaxTweenAnimator");
  ComponentRegistry::Register<ChipAnimationEvent>("ChipAnimationEvent");
  ComponentRegistry::Register<HurtFlashEffect>("HurtFlashEffect");
  ComponentRegistry::Register<Toast>("Toast");
  ComponentRegistry::Register<ShowNumbers>("ShowNumbers");
  ComponentRegistry::Register<SliderValueFromMemory>("SliderValueFromMemory");
  // Here Message is the component class from the kit's content headers, registered under that same
  // short name.
  ComponentRegistry::Register<Message>("Message");
  ComponentRegistry::Register<CustomPremadeModifier>("CustomPremadeModifier");
  ComponentRegistry::Register<CustomVideoSize>("CustomVideoSize");
}

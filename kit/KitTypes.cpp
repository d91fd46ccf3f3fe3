#include "kit/KitTypes.h"

#include "engine/Templates.h"
#include "kit/BitOperationTester.h"
#include "kit/Content.h"
#include "kit/Toast.h"
#include "kit/ShowNumbers.h"
#include "kit/SliderValueFromMemory.h"
#include "kit/Message.h"
#include "kit/CustomPremadeModifier.h"
#include "kit/CustomVideoSize.h"
#include "kit/AnimationSpeed.h"
#include "kit/AnimatorController.h"
#include "kit/AudioAssistant.h"
#include "kit/ButtonSound.h"
#include "kit/ChipAnimationEvent.h"
#include "kit/ContentAnimator.h"
#include "kit/ContentSound.h"
#include "kit/Fx_Particle.h"
#include "kit/Fx_Suggestion.h"
#include "kit/HurtFlashEffect.h"
#include "kit/ItemMask.h"
#include "kit/LinearAnimatior.h"
#include "kit/ObjectTag.h"
#include "kit/ParallaxAnimator.h"
#include "kit/PoolManager.h"
#include "kit/Pooler.h"
#include "kit/RandomTransform.h"
#include "kit/SetRandomSprite.h"
#include "kit/SetSortingLayer.h"
#include "kit/SetSpriteColor.h"
#include "kit/SpriteHelper.h"
#include "kit/ItemCounter.h"
#include "kit/ProfileAssistant.h"
#include "kit/Project.h"
#include "kit/TrueTime.h"
#include "kit/HSVSprite.h"
#include "kit/UIAnimationIssue.h"
#include "kit/UIGradient.h"

void RegisterKitTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Content>("Content");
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
  ComponentRegistry::Register<Fx_Particle>("Fx_Particle");
  ComponentRegistry::Register<Fx_Suggestion>("Fx_Suggestion");
  ComponentRegistry::Register<AudioAssistant>("AudioAssistant");
  ComponentRegistry::Register<ContentSound>("ContentSound");
  ComponentRegistry::Register<ButtonSound>("ButtonSound");
  ComponentRegistry::Register<ContentAnimator>("ContentAnimator");
  ComponentRegistry::Register<AnimatorController>("AnimatorController");
  ComponentRegistry::Register<SetSpriteColor>("SetSpriteColor");
  ComponentRegistry::Register<SetRandomSprite>("SetRandomSprite");
  ComponentRegistry::Register<SpriteHelper>("SpriteHelper");
  ComponentRegistry::Register<ObjectTag>("ObjectTag");
  ComponentRegistry::Register<ItemMask>("ItemMask");
  ComponentRegistry::Register<SetSortingLayer>("SetSortingLayer");
  ComponentRegistry::Register<RandomTransform>("RandomTransform");
  ComponentRegistry::Register<LinearAnimatior>("LinearAnimatior");
  ComponentRegistry::Register<AnimationSpeed>("AnimationSpeed");
  ComponentRegistry::Register<ParallaxAnimator>("ParallaxAnimator");
  ComponentRegistry::Register<ParallaxTweenAnimator>("ParallaxTweenAnimator");
  ComponentRegistry::Register<ChipAnimationEvent>("ChipAnimationEvent");
  ComponentRegistry::Register<HurtFlashEffect>("HurtFlashEffect");
  ComponentRegistry::Register<Toast>("Toast");
  ComponentRegistry::Register<ShowNumbers>("ShowNumbers");
  ComponentRegistry::Register<SliderValueFromMemory>("SliderValueFromMemory");
  ComponentRegistry::Register<Message>("Message");
  ComponentRegistry::Register<CustomPremadeModifier>("CustomPremadeModifier");
  ComponentRegistry::Register<CustomVideoSize>("CustomVideoSize");
}

/*
 * Enters the engine's component classes in ComponentRegistry, each under its class name as text.
 * GameObject::Attach later looks a component up there by its exact C++ type, to learn its
 * registered type and which per-frame hooks it has.
 */
#include "engine/EngineTypes.h"

#include "engine/Templates.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/AspectAnchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
// Call this before components are attached through a plain Component pointer: the lookup happens
// once, at that moment, and a type not found then is given every hook, so the frame loop calls its
// empty ones too.
void RegisterEngineTypes() {
  // The text is separate from the class name: renaming a class leaves its registered name as it
  // was, and a misspelt one still compiles.
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<TextRenderer>("TextRenderer");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<SpriteMask>("SpriteMask");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<UIRect>("UIRect");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Label>("Label");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<InputField>("InputField");
  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<Slider>("Slider");
  // The layout groups are entered one by one because the lookup goes by a component's exact type;
  // an entry for a shared base would not be found for them.
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentRegistry::Register<ScrollView>("ScrollView");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<AspectAnchors>("AspectAnchors");
  ComponentRegistry::Register<Animation>("Animation");
  ComponentRegistry::Register<Animator>("Animator");
  ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
  ComponentRegistry::Register<AudioSource>("AudioSource");
}
}  // namespace engine

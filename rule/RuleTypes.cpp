/*
 * Fills the component registry with the rule's bombs, effects, displays and boosters, pairing each
 * class with a string name. Between those calls it runs two install functions and gives
 * PoolManager three sets of callbacks: for CrossGrayBomb, for GrayBomb and for effects. The
 * callbacks take ILiveContent pointers and cast them back to the concrete class, so their caller
 * needs no knowledge of these types. The registry and the PoolManager kinds are shared state, so
 * the function has to run before anything relies on these names or hooks.
 */
#include "rule/RuleTypes.h"

#include "board/goals/TargetCounter.h"
#include "board/slots/Slot.h"
#include "engine/Templates.h"
#include "kit/pool/PoolManager.h"
#include "rule/MatchClickRule.h"
#include "rule/MatchClickSmartGenerator.h"
#include "rule/MoveUtil.h"
#include "rule/bombs/BigExplosionMix.h"
#include "rule/bombs/BombsBonus.h"
#include "rule/bombs/ColoredNodeBomb.h"
#include "rule/bombs/CrossExplosionMix.h"
#include "rule/bombs/CrossGrayBomb.h"
#include "rule/bombs/GrayBomb.h"
#include "rule/bombs/IMixableChipMix.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterButton.h"
#include "rule/boosters/BoosterPanel.h"
#include "rule/boosters/BoosterUI.h"
#include "rule/boosters/BreakCrossLineBooster.h"
#include "rule/boosters/BreakNChips.h"
#include "rule/boosters/BreakSquareBooster.h"
#include "rule/boosters/ExtraMovesBooster.h"
#include "rule/boosters/ExtraMovesBoosterMulti.h"
#include "rule/boosters/FireworkBooster.h"
#include "rule/boosters/GloveBooster.h"
#include "rule/boosters/PaintBooster.h"
#include "rule/boosters/PearlBooster.h"
#include "rule/boosters/RandomPaintBooster.h"
#include "rule/boosters/SurpriseBooster.h"
#include "rule/boosters/TornadoBooster.h"
#include "rule/effects/AnimationEffect.h"
#include "rule/effects/BoardOverlay.h"
#include "rule/effects/CarrotCollectionEffect.h"
#include "rule/effects/CollectionEffect.h"
#include "rule/effects/Fx_BombBonus.h"
#include "rule/effects/Fx_ClampItem.h"
#include "rule/effects/Fx_StarHit.h"
#include "rule/effects/LineExplosionEffect.h"
#include "rule/effects/ParticleEffect.h"
#include "rule/effects/ScoreEffect.h"
#include "rule/effects/StrikeEffect.h"
#include "rule/hud/Feedback.h"
#include "rule/hud/ScoreBar.h"
#include "rule/hud/ScoreBarSpot.h"
#include "rule/hud/ScoreCounter.h"
#include "rule/hud/ScoreStar.h"
#include "rule/hud/ScoreStarFromMemory.h"
#include "rule/hud/TargetPanelAssistant.h"

// The class and the string are two separate inputs, and the compiler does not compare them. When a
// class is renamed, decide about its string separately, because whatever refers to the component
// by name still uses the old text.
void RegisterRuleTypes() {
  // The tap rule.
  engine::ComponentRegistry::Register<MatchClickRule>("MatchClickRule");
  engine::ComponentRegistry::Register<MatchClickSmartGenerator>("MatchClickSmartGenerator");
  MatchClickSmartGenerator::InstallPredictor();
  // Bombs, their mixes and the board effects.
  engine::ComponentRegistry::Register<GrayBomb>("GrayBomb");
  engine::ComponentRegistry::Register<CrossGrayBomb>("CrossGrayBomb");
  engine::ComponentRegistry::Register<ColoredNodeBomb>("ColoredNodeBomb");
  engine::ComponentRegistry::Register<LightningBombAnim>("LightningBombAnim");
  engine::ComponentRegistry::Register<IMixableChipMix>("IMixableChipMix");
  // The mixes are components with a game object of their own, so they are registered. BombMix,
  // whose entries point to them, is a plain value described by its Fields and needs no name here.
  engine::ComponentRegistry::Register<BigExplosionMix>("BigExplosionMix");
  engine::ComponentRegistry::Register<CrossExplosionMix>("CrossExplosionMix");
  engine::ComponentRegistry::Register<NodeEffect>("NodeEffect");
  engine::ComponentRegistry::Register<RocketEffect>("RocketEffect");
  engine::ComponentRegistry::Register<CollectionEffect>("CollectionEffect");
  engine::ComponentRegistry::Register<CarrotCollectionEffect>("CarrotCollectionEffect");
  engine::ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
  engine::ComponentRegistry::Register<LineExplosionEffect>("LineExplosionEffect");
  engine::ComponentRegistry::Register<AnimationEffect>("AnimationEffect");
  engine::ComponentRegistry::Register<ScoreEffect>("ScoreEffect");
  {
    // The hooks are collected in a local value and assigned to PoolManager further down, once they
    // are all set. A hook added to the local after that assignment would not reach the pool.
    auto rocket = PoolManager::PieceKind::Of<CrossGrayBomb>();
    // static_cast does no check at run time, so these hooks are valid only for content that really
    // is a CrossGrayBomb. Clearing both flags keeps a reused bomb from starting in the state in
    // which it was removed. That matters elsewhere: CollapseAllPowerups in BombsBonus does not
    // trigger a bomb that is being destroyed, yet goes on waiting while it is active.
    rocket.clearFlags = [](ILiveContent* c) {
      auto* b = static_cast<CrossGrayBomb*>(c);
      b->falling = false;
      b->SetDestroying(false);
    };
    rocket.clearSlot = [](ILiveContent* c) { static_cast<CrossGrayBomb*>(c)->SetSlot(nullptr); };
    rocket.resetOrderSprite = [](ILiveContent* c) { static_cast<CrossGrayBomb*>(c)->OnResetOrderSprite(); };
    // The direction arrives as a plain int and is cast to the bomb's own enum unchecked, so the
    // caller has to pass a value that Direction defines.
    rocket.init = [](ILiveContent* c, int d) {
      static_cast<CrossGrayBomb*>(c)->Init(static_cast<CrossGrayBomb::Direction>(d));
    };
    PoolManager::rocketKind = rocket;
    // The same pattern for GrayBomb. The two hook sets cannot be swapped, because each casts to
    // its own class. No init is assigned here.
    auto area = PoolManager::PieceKind::Of<GrayBomb>();
    area.clearFlags = [](ILiveContent* c) {
      auto* b = static_cast<GrayBomb*>(c);
      b->falling = false;
      b->SetDestroying(false);
    };
    area.clearSlot = [](ILiveContent* c) { static_cast<GrayBomb*>(c)->SetSlot(nullptr); };
    area.resetOrderSprite = [](ILiveContent* c) { static_cast<GrayBomb*>(c)->OnResetOrderSprite(); };
    PoolManager::grayBombKind = area;
    PoolManager::EffectKind fx;
    // A null object yields null without a lookup. The effect found is widened to ILiveContent, the
    // type the other effect hooks accept.
    fx.find = [](engine::GameObject* go) -> ILiveContent* { return go ? go->GetComponent<IEffect>() : nullptr; };
    fx.isKept = [](ILiveContent* c) { return dynamic_cast<LineExplosionEffect*>(c) || dynamic_cast<ScoreEffect*>(c); };
    // Content that is not a line explosion gives an empty list. Heads already gone are skipped: of
    // two heads with one destroyed, one pointer comes back. The pointers are borrowed, so use them
    // before the heads can be destroyed.
    fx.rocketHeads = [](ILiveContent* c) {
      std::vector<ILiveContent*> heads;
      if (auto* line = dynamic_cast<LineExplosionEffect*>(c))
        for (auto& h : line->rocketHeads)
          if (h.IsPresent()) heads.push_back(h.get());
      return heads;
    };
    // Unlike the two hooks above, this one casts unchecked and dereferences at once, so it needs a
    // non-null effect.
    fx.stop = [](ILiveContent* c) { static_cast<IEffect*>(c)->Stop(); };
    fx.clearStarted = [](ILiveContent* c) { static_cast<IEffect*>(c)->isStarted = false; };
    PoolManager::effectKind = fx;
  }
  engine::ComponentRegistry::Register<ScoreBar>("ScoreBar");
  engine::ComponentRegistry::Register<ScoreBarStar>("ScoreBarStar");
  engine::ComponentRegistry::Register<ScoreBarSpot>("ScoreBarSpot");
  engine::ComponentRegistry::Register<MoveUtil>("MoveUtil");
  engine::ComponentRegistry::Register<TargetPanelAssistant>("TargetPanelAssistant");
  // The score and goal displays and the fly-in effects.
  engine::ComponentRegistry::Register<ScoreBarGauge>("ScoreBarGauge");
  engine::ComponentRegistry::Register<ScoreBarNotch>("ScoreBarNotch");
  engine::ComponentRegistry::Register<Fx_StarHit>("Fx_StarHit");
  engine::ComponentRegistry::Register<ScoreStar>("ScoreStar");
  engine::ComponentRegistry::Register<ScoreStarFromMemory>("ScoreStarFromMemory");
  engine::ComponentRegistry::Register<ScoreCounter>("ScoreCounter");
  engine::ComponentRegistry::Register<TargetPanel>("TargetPanel");
  engine::ComponentRegistry::Register<TargetPanelPreview>("TargetPanelPreview");
  engine::ComponentRegistry::Register<Fx_BombBonus>("Fx_BombBonus");
  engine::ComponentRegistry::Register<Fx_ClampItem>("Fx_ClampItem");
  // BoardOverlay gets no name here; this static call connects it, so leaving the line out would
  // not show up as an unknown component name.
  BoardOverlay::Install();
  engine::ComponentRegistry::Register<Feedback>("Feedback");
  engine::ComponentRegistry::Register<BombsBonus>("BombsBonus");
  // Boosters, their runner and bar.
  engine::ComponentRegistry::Register<BoosterAssistant>("BoosterAssistant");
  engine::ComponentRegistry::Register<BoosterUI>("BoosterUI");
  engine::ComponentRegistry::Register<BoosterPanel>("BoosterPanel");
  engine::ComponentRegistry::Register<BoosterButton>("BoosterButton");
  engine::ComponentRegistry::Register<BreakSquareBooster>("BreakSquareBooster");
  engine::ComponentRegistry::Register<BreakSquareBoosterAnim>("BreakSquareBoosterAnim");
  engine::ComponentRegistry::Register<BreakNChips>("BreakNChips");
  engine::ComponentRegistry::Register<BreakNChipsAnim>("BreakNChipsAnim");
  engine::ComponentRegistry::Register<BreakCrossLineBooster>("BreakCrossLineBooster");
  engine::ComponentRegistry::Register<BreakCrossLineBoosterAnim>("BreakCrossLineBoosterAnim");
  engine::ComponentRegistry::Register<RandomPaintBooster>("RandomPaintBooster");
  engine::ComponentRegistry::Register<RandomPaintBoosterAnim>("RandomPaintBoosterAnim");
  engine::ComponentRegistry::Register<TornadoBooster>("TornadoBooster");
  engine::ComponentRegistry::Register<GloveBooster>("GloveBooster");
  engine::ComponentRegistry::Register<FireworkBooster>("FireworkBooster");
  engine::ComponentRegistry::Register<ExtraMovesBooster>("ExtraMovesBooster");
  engine::ComponentRegistry::Register<ExtraMovesBoosterMulti>("ExtraMovesBoosterMulti");
  engine::ComponentRegistry::Register<PaintBooster>("PaintBooster");
  engine::ComponentRegistry::Register<PearlBooster>("PearlBooster");
  engine::ComponentRegistry::Register<SurpriseBooster>("SurpriseBooster");
}

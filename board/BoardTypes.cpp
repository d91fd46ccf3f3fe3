/*
 * Ties text names to the board's C++ types, so that a type can be found from its name alone. A
 * single function does it all: component types go to the engine's component registry, one reaction
 * goes to the registry of Reaction, and the pool manager receives a description of the plain chip.
 * That description carries callbacks, through which the pools can reset a chip without knowing its
 * class.
 */
#include "board/BoardTypes.h"

#include "board/contents/ContentSound.h"
#include "board/contents/SimpleChip.h"
#include "board/design/LevelAssistant.h"
#include "board/goals/CollectionGoal.h"
#include "board/goals/ColorCollectionGoal.h"
#include "board/goals/FloodGoal.h"
#include "board/goals/IngredientsGoal.h"
#include "board/goals/MergeGoal.h"
#include "board/goals/SodaGoalReaction.h"
#include "board/goals/StarsGoal.h"
#include "board/goals/TargetCounter.h"
#include "board/goals/TimerGoal.h"
#include "board/session/ControlAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/AntiGravitation.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "board/slots/SlotPath.h"
#include "board/slots/Wall.h"
#include "board/view/BorderRenderer.h"
#include "board/view/DeepLevelEdges.h"
#include "board/view/FieldArea.h"
#include "board/view/GameCamera.h"
#include "board/view/SetSpriteColor.h"
#include "board/view/SlotHighlight.h"
#include "board/view/SlotRenderer.h"
#include "board/view/UIFocusRegister.h"
#include "engine/Templates.h"
#include "kit/pool/PoolManager.h"

// The names are string literals, independent of the C++ identifiers: renaming a class leaves its
// registered name as it was, while editing a literal changes the name it is found by.
void RegisterBoardTypes() {
  engine::ComponentRegistry::Register<Slot>("Slot");
  engine::ComponentRegistry::Register<SimpleChip>("SimpleChip");
  // What the kit's pools need to know of the board.
  auto plainChip = PoolManager::PieceKind::Of<SimpleChip>();
  // A pooled chip is the same object used again, so flags from its earlier use would stay set
  // unless cleared. The static_cast is unchecked: this callback may only be given a SimpleChip.
  plainChip.clearFlags = [](ILiveContent* c) {
    auto* chip = static_cast<SimpleChip*>(c);
    chip->falling = false;
    chip->SetDestroying(false);
  };
  plainChip.resetOrderSprite = [](ILiveContent* c) { static_cast<SimpleChip*>(c)->OnResetOrderSprite(); };
  // The description is copied here, so both callbacks have to be set before this line; one set on
  // the local afterwards would not reach the pool manager.
  PoolManager::simpleChipKind = plainChip;
  engine::ComponentRegistry::Register<SetSpriteColor>("SetSpriteColor");
  engine::ComponentRegistry::Register<ContentSound>("ContentSound");
  engine::ComponentRegistry::Register<LevelAssistant>("LevelAssistant");
  engine::ComponentRegistry::Register<SessionAssistant>("SessionAssistant");
  engine::ComponentRegistry::Register<FieldAssistant>("FieldAssistant");
  engine::ComponentRegistry::Register<GameCamera>("GameCamera");
  engine::ComponentRegistry::Register<FieldArea>("FieldArea");
  engine::ComponentRegistry::Register<ControlAssistant>("ControlAssistant");
  engine::ComponentRegistry::Register<StarsGoal>("StarsGoal");
  engine::ComponentRegistry::Register<CollectionGoal>("CollectionGoal");
  engine::ComponentRegistry::Register<TransformStoneCollectionGoal>("TransformStoneCollectionGoal");
  engine::ComponentRegistry::Register<MergeGoal>("MergeGoal");
  engine::ComponentRegistry::Register<ColorCollectionGoal>("ColorCollectionGoal");
  engine::ComponentRegistry::Register<IngredientsGoal>("IngredientsGoal");
  engine::ComponentRegistry::Register<TimerGoal>("TimerGoal");
  engine::ComponentRegistry::Register<FloodGoal>("FloodGoal");
  engine::ComponentRegistry::Register<TargetCounter>("TargetCounter");
  // A derived type needs its own entry: the one for TargetCounter names the base class only.
  engine::ComponentRegistry::Register<TargetCounterColor>("TargetCounterColor");
  // Reactions are registered through Reaction, not through the component registry.
  Reaction::Register<SodaGoalReaction>("SodaGoalReaction");
  engine::ComponentRegistry::Register<SlotGenerator>("SlotGenerator");
  engine::ComponentRegistry::Register<SlotGeneratorExtended>("SlotGeneratorExtended");
  engine::ComponentRegistry::Register<Wall>("Wall");
  engine::ComponentRegistry::Register<UIFocusRegister>("UIFocusRegister");
  engine::ComponentRegistry::Register<AntiGravitation>("AntiGravitation");
  engine::ComponentRegistry::Register<DeepLevelEdges>("DeepLevelEdges");
  engine::ComponentRegistry::Register<SlotRenderer>("SlotRenderer");
  engine::ComponentRegistry::Register<BorderRenderer>("BorderRenderer");
  engine::ComponentRegistry::Register<SlotHighlight>("SlotHighlight");
  engine::ComponentRegistry::Register<SlotPath>("SlotPath");
}

#include "board/BoardTypes.h"

#include "board/AntiGravitation.h"
#include "board/BigBlockNHits.h"
#include "board/BorderRenderer.h"
#include "board/ColorCollectionGoal.h"
#include "board/CollectionGoal.h"
#include "board/DeepLevelEdges.h"
#include "board/ControlAssistant.h"
#include "board/FieldArea.h"
#include "board/FieldAssistant.h"
#include "board/GameCamera.h"
#include "board/FloodGoal.h"
#include "board/IngredientsGoal.h"
#include "board/LevelAssistant.h"
#include "board/MergeGoal.h"
#include "board/SessionAssistant.h"
#include "board/SlotGenerator.h"
#include "board/SlotHighlight.h"
#include "board/SlotPath.h"
#include "board/SlotRenderer.h"
#include "board/StarsGoal.h"
#include "board/TimerGoal.h"
#include "board/Wall.h"
#include "board/SimpleChip.h"
#include "board/SodaGoalReaction.h"
#include "board/TargetCounter.h"
#include "board/Slot.h"
#include "board/SessionInfo.h"
#include "engine/Templates.h"
#include "kit/ContentSound.h"
#include "kit/PoolManager.h"
#include "kit/SetSpriteColor.h"

void RegisterBoardTypes() {
  engine::ComponentRegistry::Register<Slot>("Slot");
  engine::ComponentRegistry::Register<SimpleChip>("SimpleChip");
  // What the kit's pools, colour switchers and content sounds need to know of the board.
  auto plainChip = PoolManager::PieceKind::Of<SimpleChip>();
  plainChip.clearFlags = [](ILiveContent* c) {
    auto* chip = static_cast<SimpleChip*>(c);
    chip->falling = false;
    chip->_destroying = false;
  };
  plainChip.resetOrderSprite = [](ILiveContent* c) { static_cast<SimpleChip*>(c)->OnResetOrderSprite(); };
  PoolManager::simpleChipKind = plainChip;
  SetSpriteColor::realColors = [](int color) { return RealColors::Get(static_cast<ItemColor>(color)); };
  ContentSound::sessionIsPlaying = [] { return SessionInfo::current && SessionInfo::current->isPlaying; };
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
  engine::ComponentRegistry::Register<TargetCounterColor>("TargetCounterColor");
  Reaction::Register<SodaGoalReaction>("SodaGoalReaction");
  engine::ComponentRegistry::Register<SlotGenerator>("SlotGenerator");
  engine::ComponentRegistry::Register<SlotGeneratorExtended>("SlotGeneratorExtended");
  engine::ComponentRegistry::Register<Wall>("Wall");
  engine::ComponentRegistry::Register<AntiGravitation>("AntiGravitation");
  engine::ComponentRegistry::Register<DeepLevelEdges>("DeepLevelEdges");
  engine::ComponentRegistry::Register<BigBlockNHits>("BigBlockNHits");
  engine::ComponentRegistry::Register<SlotRenderer>("SlotRenderer");
  engine::ComponentRegistry::Register<BorderRenderer>("BorderRenderer");
  engine::ComponentRegistry::Register<SlotHighlight>("SlotHighlight");
  engine::ComponentRegistry::Register<SlotPath>("SlotPath");
}

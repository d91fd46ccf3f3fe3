/*
 * Ties each board content class, and each reaction class that goes with one, to a text name in a
 * single pass. Components go to the engine's ComponentRegistry and reactions go through
 * Reaction::Register, grouped by kind of content. The last step hands over to ReactionTable, which
 * fills the places of reactions whose content is not built yet, so the real reactions are
 * registered ahead of it.
 */
#include "content/ContentTypes.h"

#include "content/bigblocks/BigBlock.h"
#include "content/bigblocks/BigFloatUnicorn.h"
#include "content/characters/CharacterChipBase.h"
#include "content/characters/CharacterMovePath.h"
#include "content/characters/DestinationFlag.h"
#include "content/chest/HomKhoBau.h"
#include "content/cliffs/VachDa.h"
#include "content/colorkeyed/ColorTransChip.h"
#include "content/colorkeyed/ColorWoodBox.h"
#include "content/contract/ContentReaction.h"
#include "content/covers/Cloud.h"
#include "content/covers/Glass.h"
#include "content/covers/SpiderThread.h"
#include "content/creatures/ChuotChui.h"
#include "content/creatures/ConMuc.h"
#include "content/creatures/ConSua.h"
#include "content/creatures/LaBan.h"
#include "content/creatures/NgocTrai.h"
#include "content/creatures/Rat.h"
#include "content/dynamite/Dynamite.h"
#include "content/fences/HangRao.h"
#include "content/ingredients/IngredientChip.h"
#include "content/ingredients/IngredientHolder.h"
#include "content/kit/GummyBear.h"
#include "content/kit/LifeBuoyChip.h"
#include "content/kit/LockBlock.h"
#include "content/kit/Pearl.h"
#include "content/kit/Sandwich.h"
#include "content/kit/UndeadBlocker.h"
#include "content/obstacles/BaiCat.h"
#include "content/obstacles/Clock.h"
#include "content/obstacles/GocCay.h"
#include "content/obstacles/PuzzleBox.h"
#include "content/obstacles/StoneChip.h"
#include "content/river/River.h"
#include "content/river/Teleport.h"
#include "content/river/Water.h"
#include "content/spawners/CoffeeCup.h"
#include "content/spawners/Spawner.h"
#include "content/spawners/Token.h"
#include "content/spreaders/Ice.h"
#include "content/spreaders/LavaChip.h"
#include "content/spreaders/Reu.h"
#include "content/stones/TransformStone.h"
#include "engine/Templates.h"

// A new content type needs its header included above and a line in its group, plus a Reaction line
// if it has a reaction class. Put these before the closing ReactionTable call. The compiler checks
// the class in angle brackets but not the quoted name, so a misspelt string still builds; here
// each string equals its class name, and a rename has to change both.
void RegisterContentTypes() {
  using engine::ComponentRegistry;
  // Adjacent-hit obstacles.
  ComponentRegistry::Register<GocCay>("GocCay");
  // This class and several below have no header of their own name among the includes; their
  // declarations arrive through a related header. An include that seems to serve one class may
  // therefore be carrying others.
  ComponentRegistry::Register<XuongRong>("XuongRong");
  ComponentRegistry::Register<Donus>("Donus");
  ComponentRegistry::Register<Gato>("Gato");
  ComponentRegistry::Register<PuzzleBox>("PuzzleBox");
  // The animation part is a component in its own right, so it needs a name beside the obstacle it
  // belongs with.
  ComponentRegistry::Register<PuzzleBoxAnim>("PuzzleBoxAnim");
  ComponentRegistry::Register<StoneChip>("StoneChip");
  ComponentRegistry::Register<BanhNuong>("BanhNuong");
  ComponentRegistry::Register<BaiCat>("BaiCat");
  ComponentRegistry::Register<Clock>("Clock");
  ComponentRegistry::Register<StoneBlock>("StoneBlock");
  // No type in this group brings a Reaction line, and neither do the colour-keyed obstacles and
  // slot covers that follow.
  ComponentRegistry::Register<MonkeyStatue>("MonkeyStatue");
  // Colour-keyed obstacles.
  ComponentRegistry::Register<ColorWoodBox>("ColorWoodBox");
  ComponentRegistry::Register<WrappedCandy>("WrappedCandy");
  ComponentRegistry::Register<ColorTransChip>("ColorTransChip");
  // Slot covers.
  ComponentRegistry::Register<Cloud>("Cloud");
  ComponentRegistry::Register<Dirt>("Dirt");
  ComponentRegistry::Register<SpiderThread>("SpiderThread");
  ComponentRegistry::Register<Glass>("Glass");
  // Creatures and their reactions.
  ComponentRegistry::Register<NgocTrai>("NgocTrai");
  // Reactions go through a separate call from components, so a creature with a reaction takes two
  // lines, and leaving out either one registers half of the pair.
  Reaction::Register<NgocTraiReaction>("NgocTraiReaction");
  ComponentRegistry::Register<ChuotChui>("ChuotChui");
  Reaction::Register<ChuotChuiReaction>("ChuotChuiReaction");
  ComponentRegistry::Register<LaBan>("LaBan");
  Reaction::Register<LaBanReaction>("LaBanReaction");
  ComponentRegistry::Register<Rat>("Rat");
  Reaction::Register<RatReaction>("RatReaction");
  ComponentRegistry::Register<ConMuc>("ConMuc");
  ComponentRegistry::Register<ConMucAnim>("ConMucAnim");
  // Registered as a component without a reaction of its own, like ConMucAnim; the one reaction of
  // this trio is ConMucReaction.
  ComponentRegistry::Register<KeoMuc>("KeoMuc");
  Reaction::Register<ConMucReaction>("ConMucReaction");
  ComponentRegistry::Register<ConSua>("ConSua");
  Reaction::Register<ConSuaReaction>("ConSuaReaction");
  // Spreaders.
  ComponentRegistry::Register<Reu>("Reu");
  ComponentRegistry::Register<ReuAnim>("ReuAnim");
  // Of the two component types above, one reaction is registered, under the name built from Reu
  // and not from ReuAnim.
  Reaction::Register<ReuReaction>("ReuReaction");
  ComponentRegistry::Register<Ice>("Ice");
  Reaction::Register<IceReaction>("IceReaction");
  ComponentRegistry::Register<LavaChip>("LavaChip");
  Reaction::Register<LavaChipReaction>("LavaChipReaction");
  // Dynamite.
  ComponentRegistry::Register<Dynamite>("Dynamite");
  Reaction::Register<DynamiteReaction>("DynamiteReaction");
  // Cliff and tree.
  ComponentRegistry::Register<VachDa>("VachDa");
  Reaction::Register<VachDaReaction>("VachDaReaction");
  ComponentRegistry::Register<Tree>("Tree");
  // Tree has its own reaction and does not share the cliff's, although the two sit in one group.
  Reaction::Register<TreeReaction>("TreeReaction");
  // Rivers, water and teleports.
  ComponentRegistry::Register<River>("River");
  ComponentRegistry::Register<Water>("Water");
  ComponentRegistry::Register<Teleport>("Teleport");
  // River and Water each have a reaction here; Teleport is registered as a component alone.
  Reaction::Register<RiverReaction>("RiverReaction");
  Reaction::Register<WaterReaction>("WaterReaction");
  // Transform stones.
  ComponentRegistry::Register<TransformStone>("TransformStone");
  Reaction::Register<TransformStoneReaction>("TransformStoneReaction");
  // Ingredients and holders.
  ComponentRegistry::Register<IngredientChip>("IngredientChip");
  // The big variant is a separate type with a separate name, so registering IngredientChip does
  // not cover it.
  ComponentRegistry::Register<BigIngredientChip>("BigIngredientChip");
  ComponentRegistry::Register<IngredientHolder>("IngredientHolder");
  // Characters, flags and the path stepping (the level scripts may register their own under the
  // same names).
  ComponentRegistry::Register<CharacterGau>("CharacterGau");
  ComponentRegistry::Register<CharacterHeo>("CharacterHeo");
  ComponentRegistry::Register<DestinationFlag>("DestinationFlag");
  ComponentRegistry::Register<CharacterMovePath>("CharacterMovePath");
  // The sole reaction of this group belongs to the path stepping; the two characters and the flag
  // are plain component entries.
  Reaction::Register<CharacterMovePathReaction>("CharacterMovePathReaction");
  // The coffee cup and its cocoa; the oven, the barrel and the coconut tree with their tokens.
  ComponentRegistry::Register<CoffeeCup>("CoffeeCup");
  // The cup and its cocoa, like the spawners and tokens below, are separate components, so each
  // needs its own name; none of them adds a reaction.
  ComponentRegistry::Register<Cacao>("Cacao");
  ComponentRegistry::Register<LoNuong>("LoNuong");
  ComponentRegistry::Register<ThungTao>("ThungTao");
  ComponentRegistry::Register<CoconutTree>("CoconutTree");
  ComponentRegistry::Register<Apple>("Apple");
  ComponentRegistry::Register<Coconut>("Coconut");
  // Painted fences.
  ComponentRegistry::Register<HangRao>("HangRao");
  // The fences are back to the paired form, one component and one reaction.
  Reaction::Register<HangRaoReaction>("HangRaoReaction");
  // Big blocks and their items.
  ComponentRegistry::Register<BigBlockNColor>("BigBlockNColor");
  ComponentRegistry::Register<BigBlockBeCa>("BigBlockBeCa");
  ComponentRegistry::Register<BigBlockNHits>("BigBlockNHits");
  // The pieces held in a big block's `items` are components themselves, so they are named
  // separately from the blocks. The blocks handle hits in their own OnHitSolution, and no Reaction
  // line appears for them.
  ComponentRegistry::Register<BigBlockIceCreamItem>("BigBlockIceCreamItem");
  ComponentRegistry::Register<BigBlockFishItem>("BigBlockFishItem");
  ComponentRegistry::Register<BigBlockWoodBoxItem>("BigBlockWoodBoxItem");
  ComponentRegistry::Register<BigFloatUnicorn>("BigFloatUnicorn");
  ComponentRegistry::Register<Shell>("Shell");
  // The treasure chest.
  ComponentRegistry::Register<HomKhoBau>("HomKhoBau");
  // The unlock item is a component apart from the chest and has its own entry.
  ComponentRegistry::Register<HomKhoBauUnlockItem>("HomKhoBauUnlockItem");
  // The kit's contents.
  ComponentRegistry::Register<LockBlock>("LockBlock");
  ComponentRegistry::Register<Pearl>("Pearl");
  ComponentRegistry::Register<Sandwich>("Sandwich");
  ComponentRegistry::Register<LifeBuoyChip>("LifeBuoyChip");
  ComponentRegistry::Register<GummyBear>("GummyBear");
  // The goal is a type distinct from GummyBear, hence the second name.
  ComponentRegistry::Register<GummyBearGoal>("GummyBearGoal");
  ComponentRegistry::Register<UndeadBlocker>("UndeadBlocker");
  // Every reaction of the catalogue takes its place in the running order; those whose content is
  // not built yet hold it as placeholders.
  ReactionTable::RegisterPlaceholders();
}

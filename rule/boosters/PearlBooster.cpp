/*
 * Finds a chip template by name, drops the first batch through a ChipsProvider and then hands that
 * same provider to the session as a reaction. Logic waits for the batch in both branches, so the
 * reaction is added only after it.
 */
#include "rule/boosters/PearlBooster.h"

#include <memory>

#include "board/contents/IChip.h"
#include "board/session/SessionInfo.h"
#include "board/slots/ChipsProvider.h"
#include "engine/Log.h"
#include "kit/content/Content.h"
#include "rule/MatchClickRule.h"
#include "rule/boosters/BoosterAssistant.h"

namespace {
// Keeps the provider alive for as long as its drops run.
engine::Routine Drop(std::shared_ptr<ChipsProvider> provider, int count) {
  engine::Routine drops = provider->AddChips(count);
  co_await std::move(drops);
}
}  // namespace

bool PearlBooster::IsCompatibleWith(const LevelRule* rule) {
  return dynamic_cast<const MatchClickRule*>(rule) != nullptr;
}

engine::Routine PearlBooster::Logic() {
  IChip* chip = Content::GetTemplate<IChip>(ItemName);
  // An unknown name ends the routine before a provider exists: no drops and no reaction.
  if (!chip) {
    engine::Log::Warn("PearlBooster: no chip template named '{}'", ItemName);
    co_return;
  }
  auto provider = std::make_shared<ChipsProvider>(IntRange(5, 5), IntRange(2, 3),
                                                  std::vector<engine::Ref<IChip>>{engine::Ref<IChip>(chip)});
  // The drops run on the booster assistant, so they outlive this booster object.
  if (BoosterAssistant::HasMain()) {
    engine::RoutineHandle drops = BoosterAssistant::main()->StartCoroutine(Drop(provider, ItemCount), "PearlDrops");
    co_await drops;
  } else {
    engine::Routine drops = Drop(provider, ItemCount);
    co_await std::move(drops);
  }
  // The session gets shared ownership here; without a session the provider goes once this routine
  // lets go of it.
  if (SessionInfo::current) SessionInfo::current->AddReaction(provider);
}

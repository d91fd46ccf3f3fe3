/*
 * Gathers the static events for clearing in one go, draws the random seed and picks the store
 * links by platform at compile time.
 */
#include "kit/content/Project.h"

#include "kit/values/PlayRandom.h"

namespace {
// Replaces the first "{0}" only: "id{0}" with "42" gives "id42", and a link without it comes back
// unchanged. The desktop branch never calls this, hence the attribute.
[[maybe_unused]] std::string Fill(const std::string& link, const std::string& id) {
  std::string out = link;
  if (auto p = out.find("{0}"); p != std::string::npos) out.replace(p, 3, id);
  return out;
}
}  // namespace

// An event left out here would keep its listeners through ClearDelegates, so a new one in the hub
// must be added.
std::vector<IEventClearable*> Project::AllEvents() {
  return {&onReleaseStack,
          &onStartFillingStack,
          &onSlotContentDestroyed,
          &onSomeContentDestroyed,
          &onSlotContentPrepareToDestroy,
          &onChipCrush,
          &onStartWaitingNextMove,
          &onLevelCreate,
          &onLevelStart,
          &onLevelComplete,
          &onLevelEnd,
          &onLevelFailed,
          &onLevelClose,
          &onAllTargetsIsReached,
          &onScoreChanged,
          &onReachedTheStar,
          &onSuperMatch,
          &onStackCountChanged,
          &onSwapSuccess,
          &onHitSolution,
          &onPlayingModeChanged};
}

void Project::ClearDelegates() {
  // Invoke walks a snapshot, so a listener that calls this does not cut short the round under way.
  for (auto* e : AllEvents()) e->Clear();
}

void Project::Awake() { randomSeed = PlayRandom::Range(9, 999); }

#if defined(__APPLE__)
std::string Project::internalAppLink() const { return Fill(iosStoreLink, iosAppID); }
std::string Project::storeAppLink() const { return fallbackLink; }
#elif defined(__ANDROID__)
std::string Project::internalAppLink() const { return Fill(androidMarketLink, androidAppID); }
std::string Project::storeAppLink() const { return Fill(androidWebLink, androidAppID); }
#else
std::string Project::internalAppLink() const { return fallbackLink; }
std::string Project::storeAppLink() const { return fallbackLink; }
#endif

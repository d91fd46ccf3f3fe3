#pragma once
// The kit's settings component and the hub of the board's static events. Board contents
// subscribe in Initialize and unsubscribe in OnKill; ClearDelegates drops every listener at once
// when a level ends.
#include <functional>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "kit/content/AssistantBase.h"
#include "kit/content/Event.h"

class Slot;
class ISlotContent;
class HitContext;
enum class PlayingMode : int;

class Project : public AssistantBase<Project> {
 public:
  float chip_acceleration = 20;
  float chip_max_velocity = 17;
  float chip_start_velosity = 4;
  float explosion_multiplier = 1;
  int refilling_time = 30;
  int dailyreward_hour = 10;
  float slot_offset = 0.7f;
  float music_volume_max = 0.4f;
  std::string iosAppID;
  std::string androidAppID = "com.morvi.tapmatch";
  // Store links with one "{0}" placeholder for the identifier, and the address used elsewhere.
  std::string iosStoreLink = "https://apps.apple.com/app/id{0}";
  std::string androidMarketLink = "market://details?id={0}";
  std::string androidWebLink = "https://play.google.com/store/apps/details?id={0}";
  std::string fallbackLink = "https://morvi.example.org/";

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("chip_acceleration", &Project::chip_acceleration),
                      Field("chip_max_velocity", &Project::chip_max_velocity),
                      Field("chip_start_velosity", &Project::chip_start_velosity),
                      Field("explosion_multiplier", &Project::explosion_multiplier),
                      Field("refilling_time", &Project::refilling_time),
                      Field("dailyreward_hour", &Project::dailyreward_hour),
                      Field("slot_offset", &Project::slot_offset),
                      Field("music_volume_max", &Project::music_volume_max),
                      Field("iosAppID", &Project::iosAppID),
                      Field("androidAppID", &Project::androidAppID),
                      Field("iosStoreLink", &Project::iosStoreLink),
                      Field("androidMarketLink", &Project::androidMarketLink),
                      Field("androidWebLink", &Project::androidWebLink),
                      Field("fallbackLink", &Project::fallbackLink)};
  }

  static inline int randomSeed = 0;

  static inline Event<std::vector<Slot*>> onReleaseStack;
  static inline Event<> onStartFillingStack;
  static inline Event<ISlotContent*> onSlotContentDestroyed;
  static inline Event<> onSomeContentDestroyed;
  static inline Event<ISlotContent*> onSlotContentPrepareToDestroy;
  static inline Event<> onChipCrush;
  static inline Event<> onStartWaitingNextMove;
  static inline Event<> onLevelCreate;
  static inline Event<> onLevelStart;
  static inline Event<> onLevelComplete;
  static inline Event<> onLevelEnd;
  static inline Event<> onLevelFailed;
  static inline Event<> onLevelClose;
  static inline Event<> onAllTargetsIsReached;
  static inline Event<> onScoreChanged;
  static inline Event<> onReachedTheStar;
  static inline Event<> onSuperMatch;
  static inline Event<> onStackCountChanged;
  static inline Event<> onSwapSuccess;
  static inline Event<HitContext*> onHitSolution;
  static inline Event<PlayingMode> onPlayingModeChanged;

  // Every event of the hub, for ClearDelegates.
  static std::vector<IEventClearable*> AllEvents();
  static void ClearDelegates();

  void Awake() override;

  // The application's store page on this platform (the fallback address on the desktop).
  std::string internalAppLink() const;
  std::string storeAppLink() const;
};

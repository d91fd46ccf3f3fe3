#pragma once
// Base of the level goals. Each goal record of a level design becomes one live goal when the
// session is built: the session emits its template, hands it the record (SetInfo) and keeps it.
// The level is won when every goal is complete and lost when one fails.
//
// A goal listens to the board's events, counts what it is after and keeps its counter widgets
// (the goal panel's TargetCounter) up to date. The collecting goals send a flying icon of each
// collected piece to their counter, which changes when the icon arrives.
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/contents/ContentSound.h"
#include "board/contents/ItemColor.h"
#include "board/view/IBoardOverlay.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "kit/content/Event.h"
#include "kit/content/ILiveContent.h"
#include "kit/values/EnumText.h"

class LevelDesign;
class LevelGoalInfo;
class SessionInfo;
class ISlotContent;
class Slot;
class TargetCounter;

// How a goal preview shows its counter.
enum class PreviewType : int {
  Target = 0,    // the design's target
  Complete = 1,  // as done
  Current = 2,   // the live value
};

template <>
struct engine::EnumNames<PreviewType> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, PreviewType> names[] = {
      {"Target", PreviewType::Target}, {"Complete", PreviewType::Complete}, {"Current", PreviewType::Current}};
};

class ILevelGoal : public ILiveContent {
 public:
  // The class-name suffix dropped when goal names are shown in tools.
  static constexpr const char* postfix = "Goal";

  using CollectionFlight = IBoardOverlay::CollectionFlight;

  // The counter widgets subscribed to this goal.
  std::vector<engine::Ref<TargetCounter>> counters;
  engine::Ref<ContentSound> sound;
  // The event on which the goal refreshes its counters, or none.
  Event<>* control = nullptr;

  // Takes the sound component and listens to the control event.
  void Initialize() override;

  virtual bool IsComplete() = 0;
  virtual bool IsFailed() = 0;
  // A board event on which the goal refreshes its counters, or none.
  virtual Event<>* GetControlEvent() = 0;
  // The goal's counter widgets for the running level.
  virtual std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) = 0;
  // Counter widgets for a preview of the design; `goal` is the live goal when there is one.
  virtual std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, LevelDesign* design, LevelGoalInfo* info,
                                                         PreviewType type) = 0;
  // Reads the goal's parameters from its design record and subscribes to the board's events.
  virtual void SetInfo(LevelGoalInfo* /*info*/, SessionInfo* /*session*/) {}
  // Writes the goal's current value into one counter.
  virtual void ShowValue(TargetCounter* counter) = 0;
  // How much the goal gains from clearing a slot.
  virtual int GetAssess(Slot* slot) = 0;
  // Writes the goal's current numbers into the saved session.
  virtual void Serialize(pugi::xml_node xml) = 0;
  // The reverse, into the design record.
  virtual void Deserialize(pugi::xml_node xml, LevelGoalInfo* info) = 0;

  // The goal panel subscribes its counters.
  void SubsribeToUpdate(TargetCounter* counter);
  // Drops destroyed counters and refreshes the others that are not complete yet; once the goal is
  // complete it stops listening to its control event.
  void Control();
  void ForceUpdateCounters() { Control(); }

 protected:
  // A counter from a template, told its goal; none without a template.
  TargetCounter* MakeCounter(TargetCounter* counterTemplate);
  // A preview counter: the target as text, complete, or the live goal's value.
  std::vector<TargetCounter*> PreviewCounter(TargetCounter* counterTemplate, ILevelGoal* goal,
                                             const std::string& target, PreviewType type);
  // The flying icon of a collected piece to `counter`, which is refreshed when it arrives (or at
  // once without an effect template). `repaint` tints the effect; `then` runs after the refresh.
  void Collect(ISlotContent* content, engine::Ref<ILiveContent> effectTemplate, TargetCounter* counter,
               std::optional<ItemColor> repaint = std::nullopt, engine::GameObject* icon = nullptr,
               std::function<void()> then = {});
  // A count below 1 marks the counter complete; any other shows the number.
  static void ShowCount(TargetCounter* counter, int count);
};

enum class DeepLevelDirection : int { Down = 0, Up = 1 };

template <>
struct engine::EnumNames<DeepLevelDirection> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, DeepLevelDirection> names[] = {{"Down", DeepLevelDirection::Down},
                                                                              {"Up", DeepLevelDirection::Up}};
};

// Goals that steer the played window of a deep level.
class IDeepLevelGoal {
 public:
  virtual ~IDeepLevelGoal() = default;
  virtual DeepLevelDirection GetDirection() = 0;
  // How far to move the window; 0 stays.
  virtual int ChangeDeepIndex() = 0;
};

#pragma once
// The booster runner: runs one queued booster template at a time (the level rule calls Run for
// each entry of the session's queue in Booster mode), passes Accept and Cancel from the bar to the
// running booster, and shows each aimed booster's first-use picture.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "board/session/IBoosterRunner.h"
#include "board/session/PlayingMode.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "kit/content/AssistantBase.h"
#include "kit/values/ItemID.h"
#include "rule/boosters/IBooster.h"

namespace engine {
class Image;
}

class BoosterAssistant : public AssistantBase<BoosterAssistant>, public IBoosterRunner {
 public:
  // While set and the rule is in Booster mode, the rule reports this mode instead.
  std::optional<PlayingMode> boosterMode;
  // One tutorial picture (sprite name) per booster, named like the booster's ItemID value name.
  std::vector<std::string> boosterTutorialImage;
  engine::Ref<engine::GameObject> Tutorial;
  engine::Ref<engine::Image> TutorialImage;
  engine::Ref<IBooster> currentLogic;
  bool isRunning = false;

  // Start boosters paid for when they were chosen before the level; their run takes no item.
  static inline std::vector<engine::Ref<IBooster>> prepaid;

  static auto Fields() {
    return std::tuple{engine::Field("boosterTutorialImage", &BoosterAssistant::boosterTutorialImage),
                      engine::Field("Tutorial", &BoosterAssistant::Tutorial),
                      engine::Field("TutorialImage", &BoosterAssistant::TutorialImage)};
  }

  // Runs one queued template to its end: the zero-count guard, the booster object, the bar around
  // a multiple-use booster, its Logic. The finished booster object is killed.
  engine::Routine Run(engine::Ref<IBooster> booster) override;
  std::optional<PlayingMode> BoosterMode() const override { return boosterMode; }
  // Shows the scene's booster bar.
  void ShowPanel() override;
  // The assistant made last is the level rule's booster runner until it goes.
  void OnConstructed() override;
  void Accept();
  void Cancel();
  void ShowImageTutorial(ItemID itemID);
  void HideImageTutorial();

  // The preference key of an item's first-use picture counter.
  static std::string TutorialKey(ItemID itemID);
  // Queues a start booster chosen (and paid for) before the level.
  static void QueuePrepaid(IBooster* templ);
  // Queues boosters named by their ItemID value names, separated by commas
  // ("RocketStartBooster,extramoves"), as start boosters of the current session: they run before
  // the first tap. False, with the reason in `error`, for an unknown name or an item no booster
  // template stands for; nothing is queued then.
  static bool QueueStartBoosters(const std::string& names, std::string& error);
  // The single-use template standing for an item (the first of the registry), else any booster
  // template of that item; none when the registry has none.
  static IBooster* FindTemplate(ItemID itemID);

 private:
  static bool TakePrepaid(const IBooster* templ);
};

#pragma once
// One attempt at one level: a working copy of the design, the colour mask of this attempt, the
// emitted rule and goals, score and stars, moves left (kept in the copy) and the booster queue.
// `current` is the running session, read by everything on the board.
//
// Building a session bakes the design copy: unknown start colours are resolved so that no two
// straight neighbours match, the colour mask is applied, the goals are emitted, the window of a
// deep level is placed and the chip gravity is picked.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/contents/ItemColor.h"
#include "board/design/LevelDesign.h"
#include "board/session/ILevelShell.h"
#include "engine/Object.h"
#include "kit/values/EnumText.h"
#include "kit/values/area.h"

class LevelRule;
class Slot;
namespace pugi {
class xml_node;
}
class ILevelGoal;
class IChipPhysic;
class IBooster;
class SessionAssistant;
class IReactionProvider;

enum class StarType : int { None = 0, First = 1, Second = 2, Third = 3 };

template <>
struct engine::EnumNames<StarType> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, StarType> names[] = {
      {"None", StarType::None}, {"First", StarType::First}, {"Second", StarType::Second}, {"Third", StarType::Third}};
};

class SessionInfo {
 public:
  // Switches of one session, all on at creation; level scripts turn them off and on.
  struct Settings {
    bool mBoostersEnable = true;
    bool sBoostersEnable = true;
    bool tBoostersEnable = true;
    bool allowsToSave = true;
    bool showHints = true;
  };

  static inline std::shared_ptr<SessionInfo> current;

  Settings settings;
  // The gravity every chip of the session uses.
  IChipPhysic* chipPhysic = nullptr;
  // Bottom row of the played window of a deep level.
  int deepIndex = 0;
  // Set at the end of baking: the design and the mask are final.
  bool baked = false;
  ::area _activeArea;
  std::vector<engine::Ref<ILevelGoal>> goals;
  // Turns in every move's reactions for what is not a reaction, in registration order.
  std::vector<std::shared_ptr<IReactionProvider>> reactions;
  engine::Ref<LevelRule> rule;
  std::shared_ptr<LevelDesign> _design;
  // Boosters queued to run between taps.
  std::vector<engine::Ref<IBooster>> SelectedBoosters;
  // The rule's session routine runs.
  bool isPlaying = false;
  int swapEvent = 0;
  std::map<ItemColor, int> colorTarget;
  // Design colour -> colour of this session.
  std::map<ItemColor, ItemColor> colorMask;
  // The level has started and its start boosters were applied.
  bool startLevel = false;
  int score = 0;
  int starCount = 0;
  static inline int maxBonus = 5;
  bool _isCompleteTarget = false;

  // The item logs of the level, read by the end-of-level popups: the items collected (the
  // contents destroyed, the boosters used, the bomb mixes prepared) and the bombs created by taps.
  std::vector<ItemID> achievedItemList;
  std::vector<ItemID> createItemList;

  // The game above the board as this session reaches it: the shell its scene gave the session
  // assistant that started it, while both are there; else a stand-in of the session's own.
  ILevelShell& shell();
  // Set by the session assistant that starts the session.
  void SetStarter(SessionAssistant* starter);
  // The shell of the running session; between sessions a stand-in.
  static ILevelShell& CurrentShell();

  static constexpr const char* sessionSaveKey = "lastSession";
  static constexpr const char* sessionCheckSumKey = "lastSession@";

  SessionInfo() = default;
  // Builds and bakes a session from a design (a preloaded design is loaded first; a design that
  // cannot be loaded throws LevelDesignError).
  explicit SessionInfo(const std::shared_ptr<LevelDesign>& design);
  SessionInfo(const SessionInfo&) = delete;
  SessionInfo& operator=(const SessionInfo&) = delete;

  const std::shared_ptr<LevelDesign>& design() const { return _design; }
  int level() const { return _design ? _design->number : 0; }
  const ::area& activeArea() const { return _activeArea; }
  // The live goals.
  std::vector<ILevelGoal*> GetGoals() const;
  const std::vector<std::shared_ptr<IReactionProvider>>& GetReactions() const { return reactions; }
  void AddReaction(std::shared_ptr<IReactionProvider> provider) {
    if (provider) reactions.push_back(std::move(provider));
  }

  int GetMovesCount() const { return _design ? _design->movesCount : 0; }
  void SetMovesCount(int moves) {
    if (_design) _design->movesCount = moves;
  }
  // Takes one move when one is left.
  bool BurnMove();
  void AddMove();
  bool OutOfLimit() const { return GetMovesCount() < 1; }

  int Score() const { return score; }
  void SetScore(int value) { score = value; }
  void AddScorePoint(int count);
  int GetStarCount() const;
  StarType GetStar() const { return static_cast<StarType>(GetStarCount()); }

  bool IsCompleteTarget();
  bool IsFaildedTarget();

  // Moves the window of a deep level after the first deep goal that is not complete.
  bool DeepIndexUpdate(bool force);

  // Writes the session under "lastSession" with its check sum under "lastSession@".
  void Save(bool force);
  // The session as an element "session" under `parent`.
  void Serialize(pugi::xml_node parent) const;
  // The text of that element, as the document prints it with two spaces of indent and no
  // declaration, written without building all of it.
  std::string ToXml() const;
  static void RemoveSavedSession();

  // The player's best score of this level.
  int BestScore() const;
  void ReachTheThiedStar();
  bool IsBaked() const { return baked; }
  // Both change nothing once the session is baked.
  void SetDesign(std::shared_ptr<LevelDesign> design);
  void SetMask(std::map<ItemColor, ItemColor> mask);

  // Design colour -> session colour for a design (the "r_colors" shuffle follows the level number
  // and the drawn seed). Unknown entries of the design's mask are resolved in place.
  static std::map<ItemColor, ItemColor> GetMask(LevelDesign& design);

 private:
  void Bake(bool colorGeneration);
  void ResolveStartColors();
  static void SerializeBigObjects(Slot& slot, pugi::xml_node bigObjects);
  void SerializeRest(pugi::xml_node root) const;
  void SerializeGoalsAndReactions(pugi::xml_node root) const;
  static void ExtensionsText(std::string& out);

  engine::Ref<SessionAssistant> starter_;
  ILevelShell standIn_;
};

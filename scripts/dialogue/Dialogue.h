#pragma once
// The level's tutorial script: a level extension whose level parameter "actions" holds the script
// document. It reads the script when the board is built (the transparent block of the spotlight
// goes up and stays up while the script may still run) and plays it once, when the level rule
// raises Project::onLevelCreate at the level start; a level whose script has been played to its
// end ("TutorialLevel" + the level number holds 1) or a game with everything unlocked never raises
// it, and the block goes down.
//
// A script whose document does not read is not played: it is logged with the level and the level
// starts as one without a script (its flag stays unset). A script object killed while it plays
// puts the tutorial flag of the game scene, the session's saving and the block back as they were
// before it started, and runs every action's completion hook once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/design/ILevelExtension.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
#include "kit/anim/ContentAnimator.h"
#include "scripts/actions/ActionInfo.h"

class LevelParameter;

// One element of a script that the game drops: its line in the script text and why.
struct ScriptProblem {
  int line = 0;
  std::string element;
  std::string message;
};

class Dialogue : public ILevelExtension, public IAnimated {
 public:
  using Actions = std::vector<std::unique_ptr<ActionInfo>>;

  // The tutorial id of the analytics events: the last one an ActionSettings element carried in
  // this level's script, none before.
  static inline std::optional<std::string> tutorialID;
  // The levels play their scripts; off, a level reads its script as one without (the run script's
  // `tutorials off`, for flows that are not about the tutorials).
  static inline bool enabled = true;
  engine::Ref<ContentAnimator> animator;
  // The script in document order; none once every action has played.
  std::optional<Actions> actions;
  // The first canvas on the object or its active children: the bubbles and the fox stand on it.
  engine::Ref<engine::Canvas> canvas;
  // The action whose routine runs now; none between actions and outside a run.
  ActionInfo* current = nullptr;

  // The script that plays now, if any.
  static Dialogue* Running();

  void Setup(LevelExtensionInfo& info) override;
  void OnKill() override;
  std::vector<std::string> GetAnimationNames() override { return {"Show", "Hide"}; }

  // The "actions" parameter of the record, added (empty) when it has none.
  static LevelParameter& GetActionParameter(LevelExtensionInfo& info);
  // The actions of the record's script; the elements that do not read are dropped with a log
  // line. None when the document itself does not read.
  static std::optional<Actions> GetActionList(LevelExtensionInfo& info);
  // Every element of a script text that the game would drop, and a document that does not read
  // (line 0 when the reader gives none).
  static std::vector<ScriptProblem> Check(const std::string& text);
  // Check, and every slot an action points at that the level lacks (`hasSlot` says).
  static std::vector<ScriptProblem> Check(const std::string& text, const std::function<bool(int2)>& hasSlot);
  // Reads a script text (the elements that read, in order); none when the document does not
  // read. `problems`, when given, receives every element dropped.
  static std::optional<Actions> Read(const std::string& text, std::vector<ScriptProblem>* problems);

  void Show();
  engine::Routine Showing();

 private:
  bool running_ = false;  // between the start of Showing and the end of its closing steps
  bool ended_ = false;
  // What the run changed, to put back when it is cut short.
  bool wasTutShowing_ = false;
  bool wasAllowingSave_ = true;
  int level_ = 0;
};

#pragma once
// Starts a level session (from a design or from a prepared session) and quits it when the player
// leaves the level.
#include <memory>
#include <vector>

#include "engine/Fields.h"
#include "kit/content/AssistantBase.h"

class IChip;
class IBlock;
class ISlotModifier;
class LevelRule;
class LevelDesign;
class SessionInfo;
class ILevelShell;

class SessionAssistant : public AssistantBase<SessionAssistant> {
 public:
  // Master switch of saving the session.
  bool save_sessions = true;
  // Every registered template of each kind, taken at creation.
  std::vector<IChip*> chipTemplates;
  std::vector<IBlock*> blockTemplates;
  std::vector<ISlotModifier*> modifierTemplates;
  std::vector<LevelRule*> rules;
  // The level's shell, given once by the scene that builds the assistant; every session started
  // here gets it. None: each session talks to its own stand-in.
  ILevelShell* shell = nullptr;

  static auto Fields() { return std::tuple{engine::Field("save_sessions", &SessionAssistant::save_sessions)}; }

  void Awake() override;
  // Every live content object goes with the assistant.
  void OnDestroy() override;

  // Builds a session from the design and starts it; a design that does not load starts nothing.
  void StartSession(const std::shared_ptr<LevelDesign>& design);
  // Starts a prepared session (none: a session of the selected design): it becomes the current
  // one and its rule runs.
  void StartSession(std::shared_ptr<SessionInfo> session);
  // Leaves the running level: the field goes, the attempt is booked as escaped.
  void Quit();
};

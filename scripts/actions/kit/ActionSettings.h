#pragma once
// Switches the session's booster families and hints. It applies at board build (so also in a
// level that skips its script) and again when its turn comes; with `rollback` the switches go back
// to what they were before the level's script applied any, when the script ends. `tutorialID`
// names the script in the analytics events.
#include <optional>
#include <string>

#include "board/session/SessionInfo.h"
#include "scripts/actions/ActionInfo.h"

class ActionSettings : public ActionInfo {
 public:
  bool mBooster = true;
  bool sBooster = true;
  bool tBooster = true;
  bool rollback = true;
  bool hints = true;
  std::string keyPath = "untitled";
  std::optional<std::string> tutorialID;

  ActionSettings() : ActionInfo("ActionSettings") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  void OnDialogueCreated() override;
  void OnDialogueComplete() override;
  void Apply();
  // A new script is read: the switches before it are taken again by its first ActionSettings.
  static void NewScript() { before_.reset(); }

 private:
  // The session's switches before the first ActionSettings of its script applied.
  struct Before {
    const SessionInfo* session = nullptr;
    SessionInfo::Settings settings;
  };
  static inline std::optional<Before> before_;
};

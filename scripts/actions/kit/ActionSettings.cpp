/*
 * Writes the step's switches into the current session and can put the earlier ones back. The
 * earlier ones sit in a static snapshot shared by the script's steps, so they all go back to the
 * same state. OnDialogueCreated has to come before Logic, because only it takes the snapshot.
 */
#include "scripts/actions/kit/ActionSettings.h"

#include "scripts/actions/ScriptValues.h"
#include "scripts/dialogue/Dialogue.h"

void ActionSettings::Serialize(pugi::xml_node element) const {
  using script_values::WriteFlag;
  WriteFlag(element, "mBooster", mBooster);
  WriteFlag(element, "sBooster", sBooster);
  WriteFlag(element, "tBooster", tBooster);
  WriteFlag(element, "rollback", rollback);
  WriteFlag(element, "hints", hints);
  element.append_attribute("keyPath") = keyPath.c_str();
  if (tutorialID) element.append_attribute("tutorialID") = tutorialID->c_str();
}

void ActionSettings::Deserialize(pugi::xml_node element) {
  using script_values::ReadFlag;
  ReadFlag(element, "mBooster", mBooster);
  ReadFlag(element, "sBooster", sBooster);
  ReadFlag(element, "tBooster", tBooster);
  ReadFlag(element, "rollback", rollback);
  ReadFlag(element, "hints", hints);
  script_values::ReadText(element, "keyPath", keyPath);
  if (pugi::xml_attribute id = element.attribute("tutorialID")) {
    tutorialID = id.value();
    // Set while the script is read, so the id holds even if the step never runs; a later element
    // with an id replaces it.
    Dialogue::tutorialID = id.value();
  }
}

void ActionSettings::Apply() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return;
  session->settings.mBoostersEnable = mBooster;
  session->settings.sBoostersEnable = sBooster;
  session->settings.tBoostersEnable = tBooster;
  session->settings.showHints = hints;
}

void ActionSettings::OnDialogueCreated() {
  // Taken before Apply and once per session. If hints are on and a first step turns them off, a
  // second snapshot would save "off" and the rollback would leave them off.
  if (const SessionInfo* session = SessionInfo::current.get(); session && (!before_ || before_->session != session))
    before_ = Before{session, session->settings};
  Apply();
}

engine::Routine ActionSettings::Logic() {
  Apply();
  co_return;
}

void ActionSettings::OnDialogueComplete() {
  SessionInfo* session = SessionInfo::current.get();
  if (!rollback || !session) return;
  SessionInfo::Settings& s = session->settings;
  if (before_ && before_->session == session) {
    // The switches are copied one by one, so other session settings keep what they became during
    // the script.
    s.mBoostersEnable = before_->settings.mBoostersEnable;
    s.sBoostersEnable = before_->settings.sBoostersEnable;
    s.tBoostersEnable = before_->settings.tBoostersEnable;
    s.showHints = before_->settings.showHints;
  } else {
    // Without a snapshot of this very session there is no earlier state to return to, so
    // everything is switched on.
    s.mBoostersEnable = s.sBoostersEnable = s.tBoostersEnable = s.showHints = true;
  }
}

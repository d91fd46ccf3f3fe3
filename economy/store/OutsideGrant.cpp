/*
 * Puts the state of the last save into words, for the log through Reason and for the player
 * through Tell, while Secure joins the two by saving first and telling only when that fails.
 */
#include "economy/store/OutsideGrant.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/PopupMessage.h"
#include "flow/scenes/BaseScene.h"

namespace OutsideGrant {

std::string Reason() {
  switch (engine::PlayerPrefs::SaveStatus()) {
    case engine::PlayerPrefs::Status::Saved:
      return "it is saved";
    case engine::PlayerPrefs::Status::Waiting:
      return "the data file is in use by another process";
    case engine::PlayerPrefs::Status::Failing:
      break;
  }
  return "the data folder cannot be written (a full disk or a read-only folder)";
}

void Tell(const std::string& messageKey, const std::string& logLine) {
  engine::Log::Error("{}", logLine);
  GameManager* gm = GameManager::instance();
  BaseScene* scene = gm ? gm->baseScene() : nullptr;
  // The error line is already logged, so without a scene only the popup is lost. A scene also
  // implies that gm is not null below.
  if (!scene) return;
  const std::string note = gm->GetTextLocalization(messageKey), title = gm->GetTextLocalization("Title/Message");
  scene->OpenPopup<PopupMessage>([note, title](PopupMessage* m) { m->OnShow(note, title); });
}

bool Secure(const std::string& what, const std::string& messageKey) {
  if (engine::PlayerPrefs::Save()) return true;
  Tell(messageKey, what + " is not saved yet: " + Reason());
  return false;
}

}  // namespace OutsideGrant

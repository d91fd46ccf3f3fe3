#pragma once
// Says a text of the tutorial table in the script's speech bubble: the bubble shows with its clip
// the first time, later texts only replace the text. The bubble is shared by the script's ActionSay
// steps: made on the script's canvas when the script starts (and again if it has gone), killed when
// the script ends. A key the table lacks shows the key itself, with a log line.
#include <string>

#include "kit/tutorial/SpeechBubble.h"
#include "scripts/actions/ActionInfo.h"

class ActionSay : public ActionInfo {
 public:
  static inline engine::Ref<SpeechBubble> bubble;
  std::string text;

  ActionSay() : ActionInfo("ActionSay") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  void OnDialogueStart() override;
  void OnDialogueComplete() override;

  // The text of a tutorial key (blanks around it dropped) in the current language.
  static std::string TutorialText(const std::string& key);

 private:
  SpeechBubble* Ensure();
};

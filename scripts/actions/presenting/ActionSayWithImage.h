#pragma once
// Says a tutorial text with a picture in the script's picture bubble (a bubble of its own, beside
// the plain one of ActionSay): shown with its clip the first time, later texts and pictures only
// replace what it shows. The picture is named among the game manager's item pictures, then its
// other pictures; a name found in neither leaves the bubble without a picture. The key is read with
// the blanks around it dropped, as ActionSay reads its own.
#include <string>

#include "kit/tutorial/SpeechBubble.h"
#include "scripts/actions/ActionInfo.h"

class ActionSayWithImage : public ActionInfo {
 public:
  static inline engine::Ref<SpeechBubble> bubble;
  std::string text;
  // The picture's name as written, and the picture found for it (empty: none).
  std::string spriteName;
  std::string sprite;

  ActionSayWithImage() : ActionInfo("ActionSayWithImage") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  void OnDialogueStart() override;
  void OnDialogueComplete() override;

  // The picture of a name: the first item picture of that name, else the first other picture.
  static std::string ResolveSprite(const std::string& name);

 private:
  SpeechBubble* Ensure();
};

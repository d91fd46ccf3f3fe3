#pragma once
// The speech bubble of the tutorial mascot and the level scripts: a text (and, in the picture
// variant, a picture) that shows with its "Show" clip and goes with its "Hide" clip. Made from its
// template with Content::Emit, killed by its owner.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "kit/anim/ContentAnimator.h"
#include "kit/content/ILiveContent.h"

class SpeechBubble : public ILiveContent {
 public:
  engine::Ref<ContentAnimator> animator;
  engine::Ref<engine::Image> image;  // the picture of the picture bubble
  engine::Ref<engine::UIRect> arrow;
  engine::Ref<engine::Label> label;
  engine::Ref<engine::Transform> arrowConnector;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("image", &SpeechBubble::image), Field("arrow", &SpeechBubble::arrow),
                      Field("label", &SpeechBubble::label), Field("arrowConnector", &SpeechBubble::arrowConnector)};
  }

  // Takes the object's own clip player.
  void Initialize() override;
  void Say(const std::string& text);
  // Shows the bubble and lasts while "Show" plays.
  engine::Routine Show();
  // Lasts while "Hide" plays, then hides the bubble.
  engine::Routine Hide();
  std::vector<std::string> GetAnimationNames() const { return {"Show", "Hide"}; }
};

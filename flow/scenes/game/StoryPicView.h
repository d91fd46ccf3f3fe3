#pragma once
// The page of the story after a won level that has one (DataLoader::storyPicData): the board
// slides off to the right and the page's picture comes up with its text ("Show" clip). The level's
// win sequence waits for it; a level without a page costs no time.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kit/content/AssistantBase.h"

class StoryPicView : public AssistantBase<StoryPicView> {
 public:
  engine::Ref<engine::GameObject> page;  // hidden until the page shows
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::Image> imgPic;
  engine::Ref<engine::Label> txtStory;
  // The clip resource played as "Show".
  std::string showClip = "StoryPicShow";

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("page", &StoryPicView::page), Field("anim", &StoryPicView::anim),
                      Field("imgPic", &StoryPicView::imgPic), Field("txtStory", &StoryPicView::txtStory),
                      Field("showClip", &StoryPicView::showClip)};
  }

  void Awake() override;
  // Lasts while the page of the session's level shows; ends at once for a level without one.
  engine::Routine Show();
};

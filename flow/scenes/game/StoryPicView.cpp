/*
 * Runs the story page as one coroutine that a caller can await. It moves the board out of view,
 * fills the hidden page for the current session's level, shows it and lasts as long as its clip
 * plays.
 */
#include "flow/scenes/game/StoryPicView.h"

#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/view/GameCamera.h"
#include "engine/Log.h"
#include "engine/anim/Tween.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"

void StoryPicView::Awake() {
  if (engine::Animation* a = anim.get(); a && !a->HasClip("Show"))
    if (auto clip = engine::AnimationClip::Load(showClip)) a->AddClip(clip, "Show");
  if (engine::GameObject* p = page.get()) p->SetActive(false);
}

engine::Routine StoryPicView::Show() {
  const int level = SessionInfo::current ? SessionInfo::current->level() : 0;
  const StoryPicdata& data = DataLoader::storyPicData;
  if (!data.HasStory(level)) co_return;
  if (FieldAssistant::HasMain())
    if (engine::Transform* board = FieldAssistant::main()->sceneFolder.get()) {
      GameCamera* camera = GameCamera::main.get();
      // The target lies one unit beyond camPos.x + camSize.x: a camera at 0 with size 5 gives 6.
      // Without a camera 20 is used.
      const float x = camera ? camera->camPos.x + camera->camSize.x + 1 : 20;
      engine::Tween::Move(board, {x, 0, 0}, 0.5f);
    }
  // Shorter than the 0.5 s slide, so the page comes up during the slide's last 0.1 s.
  co_await engine::Seconds(0.4);
  if (engine::Image* image = imgPic.get()) image->sprite = data.GetStoryPic(level);
  if (engine::Label* label = txtStory.get()) {
    GameManager* manager = GameManager::instance();
    label->text = manager ? manager->GetStory(data.GetStoryId(level)) : "";
  }
  if (engine::GameObject* p = page.get()) p->SetActive(true);
  engine::Animation* a = anim.get();
  // Without the clip the page stays up and the routine ends at once, so a waiting caller is not
  // held.
  if (!a || !a->Play("Show")) {
    engine::Log::Warn("StoryPicView: no \"Show\" clip; the page shows without it");
    co_return;
  }
  engine::Ref<engine::Animation> playing = a;
  while (playing && playing->IsPlaying("Show")) co_await engine::NextFrame();
}

/*
 * Plays a panel's show and hide clips by advancing the animation by hand from a coroutine, and
 * keeps one shared list of the panels that are busy. Each change of a panel's playing flag goes
 * through SetIsPlaying, which updates the list and publishes its size to GameState. SetVisible
 * activates a panel before its show clip, while a hide clip deactivates it only at its end.
 */
#include "flow/scenes/game/CPanel.h"

#include <algorithm>
#include <vector>

#include "board/session/GameState.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "kit/ui/ThisPlatform.h"

namespace {
// The panels playing a clip now.
std::vector<const CPanel*>& Running() {
  static std::vector<const CPanel*> running;
  return running;
}
}  // namespace

int CPanel::RunningClips() { return int(Running().size()); }

void CPanel::Publish() { GameState::uiAnimation = RunningClips(); }

void CPanel::ResetCount() {
  Running().clear();
  Publish();
}

void CPanel::SetIsPlaying(bool playing) {
  // Keeps a panel in the list at most once, so a clip restarted by Play still counts as one.
  if (playing == _isPlaying) return;
  _isPlaying = playing;
  auto& running = Running();
  if (playing) running.push_back(this);
  else std::erase(running, this);
  Publish();
}

void CPanel::OnConstructed() {
  anim = GetComponent<engine::Animation>();
  if (ThisPlatform::IsIphoneX() && !hideX.empty()) {
    hide = hideX;
    show = showX;
  }
}

void CPanel::OnEnable() { freez = false; }

void CPanel::OnDisable() {
  // A clip cut short by disabling the panel ends here: it no longer holds level starts.
  StopCoroutine(clipRoutine_);
  SetIsPlaying(false);
}

void CPanel::OnDestroy() { SetIsPlaying(false); }

void CPanel::SetVisible(bool visible, bool immediate) {
  if (gameObject()->activeSelf() == visible) return;
  currentClip.clear();
  if (visible) {
    gameObject()->SetActive(true);
    if (show.empty()) return;
  } else if (hide.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  currentClip = visible ? show : hide;
  engine::Animation* a = anim.get();
  if (immediate || !a) {
    if (a)
      if (engine::Animation::State* s = a->GetState(currentClip)) {
        // Jumps to the clip's last frame, so the immediate change leaves the same pose as the
        // played clip.
        s->time = s->length();
        s->playing = true;
        a->Sample();
        s->playing = false;
      }
    gameObject()->SetActive(visible);
    return;
  }
  Play(currentClip);
}

void CPanel::Play(const std::string& clip) {
  StopCoroutine(clipRoutine_);
  clipRoutine_ = StartCoroutine(PlayClipRoutine(clip), "PlayClipRoutine");
}

void CPanel::PlayClip(const std::string& clip) {
  if (!_isPlaying) Play(clip);
}

// The name is taken by value because the routine outlives the caller's string.
engine::Routine CPanel::PlayClipRoutine(std::string clip) {
  SetIsPlaying(true);
  engine::Animation* a = anim.get();
  engine::Animation::State* s = a ? a->GetState(clip) : nullptr;
  if (s) {
    s->time = 0;
    s->playing = true;
    a->Sample();
    s->playing = false;
    while (s->time < s->length()) {
      co_await engine::NextFrame();
      // Looked up again after each frame, since the component may have gone during the wait.
      a = anim.get();
      s = a ? a->GetState(clip) : nullptr;
      if (!s) break;
      s->playing = true;
      a->Advance(*s, std::min(engine::Time::unscaledDeltaTime, engine::Time::maximumDeltaTime));
      s->playing = false;
    }
    if (a) a->Stop();
  }
  SetIsPlaying(false);
  // Emptied before the deactivation below, whose OnDisable would otherwise stop the very routine
  // that is running.
  clipRoutine_ = {};
  if (clip == hide) gameObject()->SetActive(false);
}

/*
 * Scores and announces a praise word. The static Play looks the word up in the current rule's
 * bonuses and drops it when it is unknown or another word is showing; Show dresses and starts the
 * skeleton animation, and the Banner coroutine adds the points, plays the sound and waits. The
 * animation's complete hook clears animRunning, which lets Banner clear isPlaying and so admit the
 * next word.
 */
#include "rule/hud/Feedback.h"

#include <algorithm>
#include <cctype>

#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "kit/audio/AudioAssistant.h"

void Feedback::Awake() {
  if (engine::SkeletonAnimation* graphic = skeletonGraphic.get()) {
    if (!graphic->valid()) graphic->Initialize(false);
    // The list holds pointers into the skeleton data, not copies, so it is valid only as long as
    // that data is.
    if (const engine::SkeletonData* data = graphic->skeletonData())
      for (const auto& a : data->animations) anims.push_back(&a);
    graphic->SetEnabled(false);
  }
}

void Feedback::Play(const std::string& name) {
  auto session = SessionInfo::current;
  LevelRule* rule = session ? session->rule.get() : nullptr;
  if (!rule) return;
  auto it = std::find_if(rule->scoreBonus.begin(), rule->scoreBonus.end(),
                         [&](const ScoreBonus& b) { return b.name == name; });
  if (it == rule->scoreBonus.end() || isPlaying) return;
  if (HasMain()) {
    main()->Show(name, it->score, it->clip);
  } else {
    // No banner in the scene: the word still scores and sounds.
    session->AddScorePoint(it->score);
    if (!it->clip.empty()) AudioAssistant::Shot(it->clip);
  }
}

void Feedback::Show(const std::string& name, int score, const std::string& clip) {
  std::string skin = name;
  // The unsigned char matters because tolower is undefined for negative values. "Great" becomes
  // the skin name "great".
  std::transform(skin.begin(), skin.end(), skin.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  engine::SkeletonAnimation* graphic = skeletonGraphic.get();
  const engine::SkeletonData* data = graphic ? graphic->skeletonData() : nullptr;
  // A word without a skin still goes through Banner: it scores and sounds, and since animRunning
  // stays false the wait ends at once.
  const bool hasSkin =
      data && !anims.empty() && std::find(data->skins.begin(), data->skins.end(), skin) != data->skins.end();
  if (hasSkin) {
    // The hook of the previous word is removed first; otherwise each word would add another
    // handler.
    graphic->event.Remove(eventHook_);
    eventHook_ = graphic->event.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEventData&) {
      if (engine::GameObject* effect = fx.get()) {
        // Switched off and on so that the object is activated afresh even if an earlier event left
        // it active.
        effect->SetActive(false);
        effect->SetActive(true);
      }
    });
    graphic->complete.Remove(completeHook_);
    completeHook_ = graphic->complete.Add(this, [this](engine::TrackEntry&) {
      animRunning = false;
      if (engine::SkeletonAnimation* g = skeletonGraphic.get()) {
        g->complete.Remove(completeHook_);
        g->SetEnabled(false);
      }
    });
    graphic->SetSkin(skin);
    graphic->SetAnimation(0, anims.front(), false);
    graphic->SetEnabled(true);
    // Must be set before Banner starts, or its wait would end at once and isPlaying would be
    // cleared while the word still shows.
    animRunning = true;
    graphic->Step(0);
  }
  StartCoroutine(Banner(score, clip), "Banner");
}

// clip is taken by value so that the coroutine keeps its own copy and does not depend on the
// caller's string.
engine::Routine Feedback::Banner(int score, std::string clip) {
  isPlaying = true;
  if (auto session = SessionInfo::current) session->AddScorePoint(score);
  if (!clip.empty()) AudioAssistant::Shot(clip);
  while (animRunning) co_await engine::NextFrame();
  isPlaying = false;
}

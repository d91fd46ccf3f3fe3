/*
 * Runs the accept/cancel bar: button clicks are passed on to the BoosterAssistant, and Show and
 * Hide play the bar's clips through Play. The object is active from the start of Show to the end
 * of Hide, so callers should await Hide before counting on it being gone.
 */
#include "rule/boosters/BoosterUI.h"

#include <algorithm>

#include "engine/Time.h"
#include "rule/boosters/BoosterAssistant.h"

void BoosterUI::Awake() {
  main = this;
  anim = gameObject()->GetComponent<engine::Animation>();
  gameObject()->SetActive(false);
  // The listener holds a Ref and looks it up on each click instead of keeping a bare this.
  if (engine::Button* b = cancel.get())
    b->onClick.AddListener([ref = engine::Ref<BoosterUI>(this)] {
      if (BoosterUI* ui = ref.get()) ui->Cancel();
    });
  if (engine::Button* b = accept.get())
    b->onClick.AddListener([ref = engine::Ref<BoosterUI>(this)] {
      if (BoosterUI* ui = ref.get()) ui->Accept();
    });
}

void BoosterUI::Cancel() {
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->Cancel();
}

void BoosterUI::Accept() {
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->Accept();
}

engine::Routine BoosterUI::Show() {
  gameObject()->SetActive(true);
  co_await Play("ScoreBonusShow");
}

engine::Routine BoosterUI::Hide() {
  co_await Play("ScoreBonusHide");
  gameObject()->SetActive(false);
}

engine::Routine BoosterUI::Play(std::string clip) {
  engine::Animation* player = anim.get();
  // Without a player or the clip the routine ends at once, so Show and Hide still finish.
  if (!player || !player->Play(clip)) co_return;
  // The player stays disabled between samples, so the game-wide time scale never moves it: the
  // bar slides on real time.
  player->SetEnabled(false);
  const double length = player->GetState(clip)->length();
  double time = 0;
  // Clearing clip is the end signal. The last pass samples exactly at length, since time is
  // capped, and still waits one frame before the loop ends.
  while (!clip.empty()) {
    time += engine::Time::unscaledDeltaTime;
    if (engine::Animation* p = anim.get()) {
      if (engine::Animation::State* s = p->GetState(clip)) {
        s->time = std::min(time, length);
        p->SetEnabled(true);
        p->Sample();
        p->SetEnabled(false);
      }
    }
    if (time >= length) clip.clear();
    co_await engine::NextFrame();
  }
}

#include "app/sim/LevelRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "board/contents/IChip.h"
#include "board/contents/ISlotContent.h"
#include "board/contents/ISlotModifier.h"
#include "board/contents/SimpleChip.h"
#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "kit/values/EnumText.h"
#include "rule/MatchClickRule.h"
#include "rule/bombs/CrossGrayBomb.h"
#include "rule/bombs/IBomb.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterClicks.h"
#include "rule/boosters/BoosterPanel.h"
#include "rule/scene/GameSceneLevel.h"

using engine::Log;

namespace sim {

namespace {

// A slot of the group a bot may tap: a resting chip the player can touch.
bool Tappable(Slot* s) {
  if (!s || !Slot::IsInteractive(s)) return false;
  IChip* chip = s->chip();
  if (!engine::IsPresent(chip) || chip->falling || chip->destroying()) return false;
  if (dynamic_cast<ICanNotTouch*>(s->GetCurrentContent())) return false;
  return !s->CheckModifier([](ISlotModifier* m) { return dynamic_cast<ICanNotTouch*>(m) != nullptr; });
}

std::optional<int2> FirstTappable(const std::vector<Slot*>& group) {
  for (Slot* s : group)
    if (Tappable(s)) return s->position;
  return std::nullopt;
}

// The contents of a slot a player aims at: whatever a hit can destroy but a plain chip.
int Targets(Slot* s) {
  int n = 0;
  for (ISlotContent* c : s->Content())
    if (c->destroyable() && !dynamic_cast<SimpleChip*>(c)) ++n;
  return n;
}

// What tapping a group is worth to a player who aims at the goals: its size, and much more for
// each content in it or beside it (where a match hits blocks and covers) that is not a plain
// chip, each slot counted once.
int GoalWorth(const std::vector<Slot*>& group) {
  std::set<Slot*> seen(group.begin(), group.end());
  int targets = 0;
  for (Slot* s : group) {
    targets += Targets(s);
    for (Side side : {Side::Right, Side::Top, Side::Left, Side::Bottom})
      if (Slot* n = (*s)[side]; n && seen.insert(n).second) targets += Targets(n);
  }
  return int(group.size()) + 4 * targets;
}

// What setting a bomb off is worth to the same player: the targets in its reach (the row and
// column of a line bomb, the ring around any other), weighed above a match's neighbours, since a
// blast also breaks what only bombs break.
int BombWorth(Slot* bomb) {
  const int2 p = bomb->position;
  const bool lines = dynamic_cast<CrossGrayBomb*>(bomb->GetCurrentContent()) != nullptr;
  int targets = 0;
  for (const auto& [pos, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (!s || s == bomb) continue;
    const int dx = std::abs(pos.x - p.x), dy = std::abs(pos.y - p.y);
    if (lines ? (dx == 0 || dy == 0) : std::max(dx, dy) <= 1) targets += Targets(s);
  }
  return 1 + 6 * targets;
}

void PlayBoosterLine(GameSceneLevel& scene, int2 at, long& tapped, long& accepted);

// What a stop in the wait for a tap comes from: whether the level takes a tap, whether the rule
// sees a move on the board, and what the bot would tap; a board with a move that the bot finds
// no tap on is the bot's fault, one the level takes no tap on the game's.
std::string StuckDetail(GameSceneLevel& scene, std::optional<Bot> bot) {
  LevelRule* r = scene.rule();
  SessionInfo* s = scene.session();
  if (!r || !s || r->GetMode() != PlayingMode::Wait) return "";
  std::string text = std::string(" (") + (scene.ReadyForTap() ? "the level takes taps" : "the level takes no tap") +
                     ", moves " + std::to_string(s->GetMovesCount()) + ", the rule sees " +
                     (r->IsThereAnyMoves() ? "a move" : "no move") + ", " +
                     std::to_string(MatchClickRule::FindMoves().size()) + " groups";
  if (bot) {
    const std::optional<int2> at = ChooseTap(*bot);
    if (!at) {
      text += ", the bot finds no tap";
    } else {
      text += ", the bot taps " + at->ToString() + " to no effect";
      // A slot under a piece of the screen's UI never hears a touch.
      Slot* slot = Slot::HasSlot(*at);
      if (slot && ControlAssistant::HasMain() &&
          engine::EventSystem::IsPointerOverUI(ControlAssistant::main()->WorldToScreen(slot->transform()->position())))
        text += ": the slot lies under the UI";
    }
  }
  return text + ")";
}

}  // namespace

std::optional<Bot> BotNamed(const std::string& name) {
  if (name == "first") return Bot::first;
  if (name == "greedy") return Bot::greedy;
  if (name == "goal") return Bot::goal;
  return std::nullopt;
}

std::optional<int2> ChooseTap(Bot bot) {
  const std::vector<std::vector<Slot*>> groups = MatchClickRule::FindMoves();
  std::optional<int2> choice;
  std::pair<int, size_t> best{0, 0};  // (worth to a player aiming at the goals, size)
  for (const std::vector<Slot*>& group : groups) {
    std::optional<int2> at = FirstTappable(group);
    if (!at) continue;
    if (bot == Bot::first) return at;
    const std::pair<int, size_t> value{bot == Bot::goal ? GoalWorth(group) : 0, group.size()};
    if (value > best) {
      best = value;
      choice = at;
    }
  }
  if (bot == Bot::goal) {
    // A bomb whose blast is worth more than the best match goes off first.
    for (const auto& [pos, ref] : Slot::allActive)
      if (Slot* s = ref.get(); s && dynamic_cast<IBomb*>(s->GetCurrentContent()) && Tappable(s)) {
        const std::pair<int, size_t> value{BombWorth(s), 1};
        if (value.first > best.first) {
          best = value;
          choice = pos;
        }
      }
  }
  if (choice) return choice;
  for (const auto& [pos, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && dynamic_cast<IBomb*>(s->GetCurrentContent()) && Tappable(s)) return pos;
  return std::nullopt;
}

IBooster* BoosterFor(ItemID item) {
  for (IBooster* b : BoosterPanel::Templates(BoosterPanel::Type::MultipleUse))
    if (b->itemID == item) return b;
  return BoosterAssistant::FindTemplate(item);
}

Outcome Play(GameSceneLevel& scene, std::optional<Bot> bot, const std::vector<int2>& taps) {
  std::vector<TapLine> lines;
  for (int2 at : taps) lines.push_back({at});
  return Play(scene, bot, lines);
}

Outcome Play(GameSceneLevel& scene, std::optional<Bot> bot, const std::vector<TapLine>& taps) {
  Outcome out;
  SessionInfo* s = scene.session();
  if (!s || !scene.rule()) {
    out.error = scene.errors.empty() ? "no level is running" : scene.errors.front();
    return out;
  }
  out.level = s->level();
  out.movesAtStart = s->GetMovesCount();
  const long stuckFrames = long(kStuckSeconds / GameSceneLevel::kFrameTime + 0.5f);
  const long afterResultFrames = long(30 / GameSceneLevel::kFrameTime);

  std::optional<PlayingMode> result;
  long resultFrame = 0;
  size_t nextTap = 0;
  long tapFrame = -1;
  bool tapAnswered = true;
  struct Signature {
    int moves = 0, score = 0, matchDate = 0, used = 0;
    bool operator==(const Signature&) const = default;
  };
  Signature last;
  long lastProgress = scene.frames;
  // The booster line being played: queued, its slot tapped once it asks for one, then accepted.
  struct BoosterLine {
    bool active = false;
    int2 at;
    long tapped = -1, accepted = -1;
  } booster;

  for (;;) {
    LevelRule* r = scene.rule();
    SessionInfo* current = scene.session();
    if (!r || !current) break;
    const PlayingMode m = r->GetMode();
    if (!result && (m == PlayingMode::YouWin || m == PlayingMode::YouLose)) {
      result = m;
      resultFrame = scene.frames;
      out.won = m == PlayingMode::YouWin;
      out.movesUsed = r->usedMoveVrome;
      out.movesLeft = current->GetMovesCount();
      out.hash = BoardHash();
    }
    if (result) {
      if (r->mode == PlayingMode::NA || scene.frames - resultFrame > afterResultFrames) break;
    } else {
      if (tapFrame >= 0 && m != PlayingMode::Wait) tapAnswered = true;
      const bool mayTap =
          tapFrame < 0 || (scene.frames - tapFrame >= 3 && (tapAnswered || scene.frames - tapFrame >= 12));
      if (booster.active) {
        PlayBoosterLine(scene, booster.at, booster.tapped, booster.accepted);
        if (current->SelectedBoosters.empty() &&
            !(BoosterAssistant::HasMain() && BoosterAssistant::main()->isRunning)) {
          booster.active = false;
          tapFrame = scene.frames;
          tapAnswered = true;
        }
      } else if (mayTap && scene.ReadyForTap()) {
        std::optional<int2> at;
        if (bot) {
          at = ChooseTap(*bot);
        } else if (nextTap >= taps.size()) {
          out.error = "the taps ran out after " + std::to_string(taps.size()) + (taps.size() == 1 ? " tap" : " taps") +
                      ", before the level ended";
          out.tapsRanOut = true;
          out.frames = scene.frames;
          return out;
        } else {
          const TapLine& line = taps[nextTap++];
          if (line.booster == ItemID::None) {
            at = line.at;
          } else if (IBooster* templ = BoosterFor(line.booster)) {
            // Queued as the bar queues it; the rule runs it at once, from this wait.
            current->SelectedBoosters.emplace_back(templ);
            booster = {true, line.at};
          } else {
            Log::Warn("no booster template for {}: line skipped", ToString(line.booster));
          }
        }
        if (at && scene.Tap(*at)) {
          tapFrame = scene.frames;
          tapAnswered = false;
        }
      }
      const Signature now{current->GetMovesCount(), current->score, r->matchDate, r->usedMoveVrome};
      if (!(now == last)) {
        last = now;
        lastProgress = scene.frames;
      } else if (scene.frames - lastProgress >= stuckFrames) {
        out.error = "no progress for " + std::to_string(int(kStuckSeconds / 60)) +
                    " minutes of game time, stuck in mode " + ToString(m) + StuckDetail(scene, bot);
        out.frames = scene.frames;
        return out;
      }
    }
    scene.Step();
  }
  if (!result && out.error.empty()) out.error = "the level ended without a result";
  SessionInfo* end = scene.session();
  if (end) {
    out.score = end->score;
    // The stars the player earned, as the game shows them: none on a loss.
    out.stars = out.won ? end->GetStarCount() : 0;
  }
  out.frames = scene.frames;
  return out;
}

namespace {

void PlayBoosterLine(GameSceneLevel& scene, int2 at, long& tapped, long& accepted) {
  if (!BoosterClicks::clickMode || !BoosterAssistant::HasMain()) return;
  BoosterAssistant* runner = BoosterAssistant::main();
  if (tapped < 0) {
    // The tap goes in where a player's touch would, and the board input hands the slot over.
    if (!scene.Tap(at)) {
      Log::Warn("booster line: no slot {}, booster cancelled", at.ToString());
      runner->Cancel();
    }
    tapped = scene.frames;
  } else if (accepted < 0 && scene.frames - tapped >= 3) {
    // A tap-to-fire booster has left click mode by now; an aimed one waits for Accept.
    runner->Accept();
    accepted = scene.frames;
  } else if (accepted >= 0 && scene.frames - accepted >= 120) {
    // Still choosing two seconds after Accept: the slot was not one it takes.
    Log::Warn("booster line: slot {} not taken, booster cancelled", at.ToString());
    runner->Cancel();
    accepted = scene.frames;
  }
}

}  // namespace

std::string ToJson(const Outcome& o) {
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"level\":%d,\"result\":\"%s\",\"moves_used\":%d,\"moves_left\":%d,\"score\":%d,\"stars\":%d,"
                "\"frames\":%ld,\"hash\":\"%s\"}",
                o.level, o.won ? "win" : "lose", o.movesUsed, o.movesLeft, o.score, o.stars, o.frames, o.hash.c_str());
  return line;
}

std::string BoardHash() {
  std::string text;
  for (const auto& [pos, ref] : Slot::all) {
    text += pos.ToString();
    if (Slot* s = ref.get())
      for (ISlotContent* c : s->Content()) {
        text += ' ';
        text += c->gameObject()->name;
        if (const IColored* paint = c->colored()) text += '#' + std::to_string(int(paint->color()));
      }
    text += '\n';
  }
  return engine::crypto::Hex(engine::crypto::Sha256(engine::crypto::ToBytes(text)));
}

}  // namespace sim

/*
 * Builds a playable level world, starts a design in it and drives it frame by frame. The
 * constructor comes first, since starting a level goes through the assistants it creates;
 * StartLevel only finds the text and hands it to StartText. Play then watches the rule's mode:
 * when a tap is due it injects one from the bot or the script, and it steps a frame at a time
 * until a result, a stall or the end of the taps. Session, board and hooks live in statics, which
 * ResetWorld empties and the destructor leaves alone.
 */
#include "app/common/LevelHarness.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "board/contents/IChip.h"
#include "board/contents/ISlotContent.h"
#include "board/contents/ISlotModifier.h"
#include "board/design/LevelAssistant.h"
#include "board/design/LevelDesign.h"
#include "board/session/ControlAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/LevelRuleHooks.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/FieldArea.h"
#include "board/view/GameCamera.h"
#include "engine/Crypto.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/pool/Fx_Suggestion.h"
#include "kit/pool/PoolManager.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/values/EnumText.h"
#include "kit/values/PlayRandom.h"
#include "rule/MatchClickRule.h"
#include "rule/bombs/IBomb.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterHooks.h"
#include "rule/boosters/BoosterPanel.h"

using engine::GameObject;
using engine::Log;

namespace {

// A slot of the group a bot may tap: a resting chip the player can touch.
bool Tappable(Slot* s) {
  if (!s || !Slot::IsInteractive(s)) return false;
  IChip* chip = s->chip();
  if (!engine::IsPresent(chip) || chip->falling || chip->destroying()) return false;
  // Touch can be barred by the slot's current content or by a modifier on the slot, so both are
  // asked.
  if (dynamic_cast<ICanNotTouch*>(s->GetCurrentContent())) return false;
  return !s->CheckModifier([](ISlotModifier* m) { return dynamic_cast<ICanNotTouch*>(m) != nullptr; });
}

// One tappable slot is enough for the group: blocked slots at its front are passed over.
std::optional<int2> FirstTappable(const std::vector<Slot*>& group) {
  for (Slot* s : group)
    if (Tappable(s)) return s->position;
  return std::nullopt;
}

}  // namespace

// The folder name "ZumbrelLevels" is accepted beside the set name. The match is exact, and an
// unknown name gives nothing so that the caller can report it.
std::optional<std::string> LevelHarness::SetFolder(const std::string& set) {
  if (set == "Zumbrel" || set == "ZumbrelLevels") return "ZumbrelLevels";
  if (set == "Levels") return "Levels";
  return std::nullopt;
}

LevelHarness::LevelHarness() {
  // Installed only while the registry loads, so errors logged by its template files land in
  // `templateErrors` and do not turn ok() false.
  Log::SetSink([this](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) templateErrors.push_back(line);
  });
  try {
    engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Content"));
  } catch (const std::exception& e) {
    errors.push_back(std::string("the template registry does not load: ") + e.what());
  }
  Log::SetSink({});
  // Without a working registry the constructor stops here, with no assistants, camera or canvas
  // built. Check ok() before starting a level.
  if (!Content::HasMain() || !Content::main()->IsInitialized()) {
    errors.push_back("the template registry is not initialised");
    return;
  }

  GameObject::Create("Project")->AddComponent<Project>();

  // The sounds and music of the level, on whatever backend is in use (silent unless the window
  // installed the sound device).
  try {
    engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Templates/Audio/AudioAssistant"));
  } catch (const std::exception& e) {
    // Logged but not added to `errors`: a level without sound still counts as playable.
    Log::Error("the level plays no sound: {}", e.what());
  }

  // The pools, with the hint marker they hand out.
  GameObject* pools = GameObject::Create("PoolManager");
  GameObject* marker = GameObject::Create("Suggestion", pools->transform());
  auto* sprite = marker->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = "tile";
  sprite->sortingLayerName = "Chips";
  sprite->sortingOrder = 20;
  sprite->size = {0.7f, 0.7f};
  sprite->color = {1, 1, 1, 0.6f};
  auto* hint = marker->AddComponent<Fx_Suggestion>();
  hint->spriteRenderer = sprite;
  marker->SetActive(false);
  pools->AddComponent<PoolManager>()->fx_Suggestion = hint;

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<GameCamera>();

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* area = GameObject::Create("FieldArea", canvas->transform());
  auto* rect = area->AddComponent<engine::UIRect>();
  // Anchors from corner to corner with no extra size make the field area fill the canvas.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  area->AddComponent<FieldArea>();

  GameObject* assistants = GameObject::Create("Assistants");
  assistants->AddComponent<FieldAssistant>();
  assistants->AddComponent<SessionAssistant>();
  assistants->AddComponent<LevelAssistant>();
  auto* control = assistants->AddComponent<ControlAssistant>();
  // Captures nothing and looks the assistant up on each call, so the hook can still be called when
  // no control assistant exists.
  LevelRuleHooks::StartControl = [](LevelRule* rule) {
    if (ControlAssistant::HasMain()) ControlAssistant::main()->StartControl(rule);
  };

  // The booster runner, and the board input handing a booster the slot it chooses while it asks
  // for one.
  // Each aimed booster's first-use picture, a sprite named like its item; the level screen gives
  // the runner the holder that shows it.
  assistants->AddComponent<BoosterAssistant>()->boosterTutorialImage = {"BreakNChips", "BreakSquareBooster",
                                                                        "BreakCrossLineBooster", "RandomPaintBooster"};
  BoosterAssistant::InstallHooks();
  BoosterPanel::InstallHooks();
  // Reads the flag afresh on each request, so the board input follows a booster into and out of
  // click mode without being told.
  ControlAssistant::clickModeRequested = [] { return BoosterHooks::clickMode; };
  control->onClick = [](Slot* slot) { BoosterHooks::Click(slot); };
  // The player's record; a new player starts with three of each in-level booster.
  if (!ProfileAssistant::HasMain()) {
    // Only for a missing profile assistant: one that is already there keeps its own inventory.
    auto* profile = GameObject::Create("ProfileAssistant")->AddComponent<ProfileAssistant>();
    for (ItemID item :
         {ItemID::BreakNChips, ItemID::BreakCrossLineBooster, ItemID::BreakSquareBooster, ItemID::RandomPaintBooster,
          ItemID::extramoves, ItemID::glove, ItemID::firework, ItemID::tornado})
      profile->firstStartInventory.push_back({item, 3});
  }
}

// The sinks set in this class capture `this`, so none of them may stay installed once the object
// is gone.
LevelHarness::~LevelHarness() { Log::SetSink({}); }

// Success is judged by the session having a rule, not by an empty `errors`: lines logged at error
// level during the start are kept there either way. A design that fails to load returns before the
// selected design or the session is touched.
bool LevelHarness::StartText(const std::string& text, const std::string& source) {
  std::shared_ptr<LevelDesign> design;
  try {
    design = LevelDesign::Preload(text, source)->Load();
  } catch (const std::exception& e) {
    errors.push_back(e.what());
    return false;
  }
  // Both places are filled before StartSession, so code that runs during the start can find the
  // design in either.
  if (LevelAssistant::HasMain()) LevelAssistant::main()->design = design;
  LevelDesign::selected = design;
  // Drawn again on each start, so the seed depends on the state PlayRandom is in at that moment.
  Project::randomSeed = PlayRandom::Range(9, 999);
  Log::SetSink([this](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  if (SessionAssistant::HasMain()) SessionAssistant::main()->StartSession(design);
  Log::SetSink({});
  if (!SessionInfo::current || !SessionInfo::current->rule) {
    // The general message is added only when no more precise reason has been recorded.
    if (errors.empty()) errors.push_back(source + ": the level does not start");
    return false;
  }
  return true;
}

// Number 12 of "Zumbrel" gives "ZumbrelLevels/level_12", which serves both as the resource path
// and as the name in messages. The number has no range check of its own: a level that does not
// exist fails when its text is loaded.
bool LevelHarness::StartLevel(int number, const std::string& set) {
  const std::optional<std::string> folder = SetFolder(set);
  if (!folder) {
    errors.push_back("unknown level set \"" + set + "\"");
    return false;
  }
  const std::string path = *folder + "/level_" + std::to_string(number);
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    errors.push_back(path + ": no such level");
    return false;
  }
  return StartText(*text, path);
}

// The count runs for the life of the harness, so an outcome's `frames` includes steps made before
// Play was called.
void LevelHarness::Step() {
  engine::World::Get().Step(kFrameTime);
  ++frames;
}

SessionInfo* LevelHarness::session() const { return SessionInfo::current.get(); }

LevelRule* LevelHarness::rule() const {
  SessionInfo* s = session();
  return s ? s->rule.get() : nullptr;
}

// NA also stands for a missing session or rule, which spares callers a null test.
PlayingMode LevelHarness::mode() const {
  LevelRule* r = rule();
  return r ? r->GetMode() : PlayingMode::NA;
}

bool LevelHarness::ReadyForTap() const {
  SessionInfo* s = session();
  LevelRule* r = rule();
  if (!s || !r || !s->isPlaying || r->disableClick || r->GetMode() != PlayingMode::Wait) return false;
  if (s->GetMovesCount() < 1) return false;
  // Only a MatchClickRule carries this flag; any other rule passes the test.
  if (auto* tap = dynamic_cast<MatchClickRule*>(r); tap && tap->isRunningMatchRoutine) return false;
  return !ControlAssistant::HasMain() || ControlAssistant::main()->GetMode() == ControlMode::Regular;
}

// True means the tap was handed to the input, not that the board took it. Play learns that from
// the rule leaving its wait.
bool LevelHarness::Tap(int2 position) {
  Slot* s = Slot::HasSlot(position);
  if (!s || !ControlAssistant::HasMain()) return false;
  engine::Input::InjectTap(ControlAssistant::main()->WorldToScreen(s->transform()->position()));
  return true;
}

std::optional<LevelHarness::Bot> LevelHarness::BotNamed(const std::string& name) {
  if (name == "first") return Bot::first;
  if (name == "greedy") return Bot::greedy;
  return std::nullopt;
}

std::optional<int2> LevelHarness::ChooseTap(Bot bot) {
  const std::vector<std::vector<Slot*>> groups = MatchClickRule::FindMoves();
  std::optional<int2> choice;
  size_t best = 0;
  for (const std::vector<Slot*>& group : groups) {
    std::optional<int2> at = FirstTappable(group);
    if (!at) continue;
    if (bot == Bot::first) return at;
    // Strictly greater, so the earlier of equals stays: with groups of 3, 5 and 5, best goes 0, 3,
    // 5 and the last group changes nothing.
    if (group.size() > best) {
      best = group.size();
      choice = at;
    }
  }
  if (choice) return choice;
  // Both bots get here when no group has a tappable slot; the order is that of the allActive map.
  for (const auto& [pos, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && dynamic_cast<IBomb*>(s->GetCurrentContent()) && Tappable(s)) return pos;
  return std::nullopt;
}

IBooster* LevelHarness::BoosterFor(ItemID item) {
  for (IBooster* b : BoosterPanel::Templates(BoosterPanel::Type::MultipleUse))
    if (b->itemID == item) return b;
  return BoosterAssistant::FindTemplate(item);
}

LevelHarness::Outcome LevelHarness::Play(std::optional<Bot> bot, const std::vector<int2>& taps) {
  std::vector<TapLine> lines;
  for (int2 at : taps) lines.push_back({at});
  return Play(bot, lines);
}

// Each pass reads the mode, then records a result or acts on the board, and steps one frame last.
// Moves and the hash are taken on the pass that first sees the win or loss, while score and stars
// are read after the loop and so include what the ending adds.
LevelHarness::Outcome LevelHarness::Play(std::optional<Bot> bot, const std::vector<TapLine>& taps) {
  Outcome out;
  SessionInfo* s = session();
  if (!s || !rule()) {
    out.error = errors.empty() ? "no level is running" : errors.front();
    return out;
  }
  out.level = s->level();
  // 600 s at 60 frames a second is 36000 frames; the 0.5 rounds, as the float quotient can fall
  // just short. The wait after a result is 30 s, about 1800 frames.
  const long stuckFrames = long(kStuckSeconds / kFrameTime + 0.5f);
  const long afterResultFrames = long(30 / kFrameTime);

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
  long lastProgress = frames;
  // The booster line being played: queued, its slot tapped once it asks for one, then accepted.
  struct BoosterLine {
    bool active = false;
    int2 at;
    long tapped = -1, accepted = -1;
  } booster;

  for (;;) {
    LevelRule* r = rule();
    SessionInfo* current = session();
    // A session or rule that vanishes before a result ends the loop, and the error is filled in
    // below it.
    if (!r || !current) break;
    const PlayingMode m = r->GetMode();
    if (!result && (m == PlayingMode::YouWin || m == PlayingMode::YouLose)) {
      result = m;
      resultFrame = frames;
      out.won = m == PlayingMode::YouWin;
      out.movesUsed = r->usedMoveVrome;
      out.movesLeft = current->GetMovesCount();
      out.hash = BoardHash();
    }
    if (result) {
      // The session routine gets time to finish after the result; running out of that time is not
      // an error.
      if (r->mode == PlayingMode::NA || frames - resultFrame > afterResultFrames) break;
    } else {
      if (tapFrame >= 0 && m != PlayingMode::Wait) tapAnswered = true;
      // A tap counts as answered once the mode leaves Wait. After a tap at frame 100, an answered
      // one allows the next from frame 103, an unanswered one from frame 112, so a tap that starts
      // nothing cannot hold up the script.
      const bool mayTap = tapFrame < 0 || (frames - tapFrame >= 3 && (tapAnswered || frames - tapFrame >= 12));
      if (booster.active) {
        PlayBoosterLine(booster.at, booster.tapped, booster.accepted);
        // Both are tested because the booster may still sit in the queue or already be running.
        // Until then no other line is taken.
        if (current->SelectedBoosters.empty() &&
            !(BoosterAssistant::HasMain() && BoosterAssistant::main()->isRunning)) {
          booster.active = false;
          tapFrame = frames;
          tapAnswered = true;
        }
      } else if (mayTap && ReadyForTap()) {
        std::optional<int2> at;
        if (bot) {
          at = ChooseTap(*bot);
        } else if (nextTap >= taps.size()) {
          // Raised only when a tap is due, so a level that ends on its last tap still gets its
          // result. Score and stars keep their zeros on this return.
          out.error = "the taps ran out after " + std::to_string(taps.size()) + (taps.size() == 1 ? " tap" : " taps") +
                      ", before the level ended";
          out.tapsRanOut = true;
          out.frames = frames;
          return out;
        } else {
          // The line is spent here whatever comes of it: a tap off the board is not tried again.
          const TapLine& line = taps[nextTap++];
          if (line.booster == ItemID::None) {
            at = line.at;
          } else if (IBooster* templ = BoosterFor(line.booster)) {
            // Queued as the bar queues it; the rule runs it at once, from this wait.
            current->SelectedBoosters.emplace_back(templ);
            // The members left out take their defaults of -1, which clears the frames noted for an
            // earlier booster line.
            booster = {true, line.at};
          } else {
            Log::Warn("no booster template for {}: line skipped", ToString(line.booster));
          }
        }
        if (at && Tap(*at)) {
          tapFrame = frames;
          tapAnswered = false;
        }
      }
      const Signature now{current->GetMovesCount(), current->score, r->matchDate, r->usedMoveVrome};
      // Any change in the four numbers restarts the stall clock. The check stops once there is a
      // result, where the shorter limit above takes over.
      if (!(now == last)) {
        last = now;
        lastProgress = frames;
      } else if (frames - lastProgress >= stuckFrames) {
        out.error = "no progress for " + std::to_string(int(kStuckSeconds / 60)) +
                    " minutes of game time, stuck in mode " + ToString(m);
        out.frames = frames;
        return out;
      }
    }
    Step();
  }
  if (!result && out.error.empty()) out.error = "the level ended without a result";
  SessionInfo* end = session();
  if (end) {
    out.score = end->score;
    out.stars = end->GetStarCount();
  }
  out.frames = frames;
  return out;
}

// `tapped` and `accepted` hold the frame of each phase and stay below 0 until it comes. With click
// mode on from frame 200, the tap goes in at 200, Accept follows at 203 and Cancel at 323 if it is
// still on. Outside click mode nothing is done, so a booster that needs no slot simply runs.
void LevelHarness::PlayBoosterLine(int2 at, long& tapped, long& accepted) {
  if (!BoosterHooks::clickMode || !BoosterAssistant::HasMain()) return;
  BoosterAssistant* runner = BoosterAssistant::main();
  if (tapped < 0) {
    // The tap goes in where a player's touch would, and the board input hands the slot over.
    if (!Tap(at)) {
      Log::Warn("booster line: no slot {}, booster cancelled", at.ToString());
      runner->Cancel();
    }
    // Set even when there was no slot, so the tap is not repeated on the next frame.
    tapped = frames;
  } else if (accepted < 0 && frames - tapped >= 3) {
    // A tap-to-fire booster has left click mode by now; an aimed one waits for Accept.
    runner->Accept();
    accepted = frames;
  } else if (accepted >= 0 && frames - accepted >= 120) {
    // Still choosing two seconds after Accept: the slot was not one it takes.
    Log::Warn("booster line: slot {} not taken, booster cancelled", at.ToString());
    runner->Cancel();
    // Restarts the wait, so Cancel is repeated after another 120 frames at the earliest and not on
    // each one.
    accepted = frames;
  }
}

// The error text is not part of the line, and an outcome that carries one prints as "lose";
// callers look at `error` first.
std::string LevelHarness::ToJson(const Outcome& o) {
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"level\":%d,\"result\":\"%s\",\"moves_used\":%d,\"moves_left\":%d,\"score\":%d,\"stars\":%d,"
                "\"frames\":%ld,\"hash\":\"%s\"}",
                o.level, o.won ? "win" : "lose", o.movesUsed, o.movesLeft, o.score, o.stars, o.frames, o.hash.c_str());
  return line;
}

// Each slot gives one line: its position, then each content's object name with '#' and the colour
// number if it has a colour, such as " Chip#2". Slots without content still add their position.
// Renaming a template or reordering contents therefore changes the hash of the same board.
std::string LevelHarness::BoardHash() {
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

// The statics are emptied before the world is cleared, so none of them is left referring to
// objects that are gone. A static added to the level code that outlives the world needs its reset
// here, or the next level inherits it. Harnesses built earlier have lost their scene after this
// call.
void LevelHarness::ResetWorld() {
  SessionInfo::current.reset();
  LevelDesign::selected.reset();
  Slot::all.clear();
  Slot::allActive.clear();
  ISlotContent::gravityLockers.clear();
  MatchClickRule::matching = false;
  ILiveContent::all().clear();
  Project::ClearDelegates();
  LevelRuleHooks::Reset();
  BoosterHooks::clickMode = false;
  BoosterHooks::onClick.Clear();
  BoosterAssistant::prepaid.clear();
  engine::Input::Reset();
  engine::TemplateLibrary::Clear();
  engine::World::Get().Clear();
}

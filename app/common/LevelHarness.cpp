#include "app/common/LevelHarness.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "board/ControlAssistant.h"
#include "board/FieldArea.h"
#include "board/FieldAssistant.h"
#include "board/GameCamera.h"
#include "board/IChip.h"
#include "board/ISlotContent.h"
#include "board/ISlotModifier.h"
#include "board/LevelAssistant.h"
#include "board/LevelDesign.h"
#include "board/LevelRule.h"
#include "board/LevelRuleHooks.h"
#include "board/SessionAssistant.h"
#include "board/SessionInfo.h"
#include "board/Slot.h"
#include "engine/Crypto.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "kit/Content.h"
#include "kit/EnumText.h"
#include "kit/Fx_Suggestion.h"
#include "kit/PoolManager.h"
#include "kit/Project.h"
#include "rule/IBomb.h"
#include "rule/MatchClickRule.h"

using engine::GameObject;
using engine::Log;

namespace {

// Whether the last level start ran the rule (its input routine was asked for).
bool ruleStarted = false;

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

}  // namespace

std::optional<std::string> LevelHarness::SetFolder(const std::string& set) {
  if (set == "Zumbrel" || set == "ZumbrelLevels") return "ZumbrelLevels";
  if (set == "Levels") return "Levels";
  return std::nullopt;
}

LevelHarness::LevelHarness() {
  Log::SetSink([this](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) templateErrors.push_back(line);
  });
  try {
    engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Content"));
  } catch (const std::exception& e) {
    errors.push_back(std::string("the template registry does not load: ") + e.what());
  }
  Log::SetSink({});
  if (!Content::HasMain() || !Content::main()->IsInitialized()) {
    errors.push_back("the template registry is not initialised");
    return;
  }

  GameObject::Create("Project")->AddComponent<Project>();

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
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  area->AddComponent<FieldArea>();

  GameObject* assistants = GameObject::Create("Assistants");
  assistants->AddComponent<FieldAssistant>();
  assistants->AddComponent<SessionAssistant>();
  assistants->AddComponent<LevelAssistant>();
  assistants->AddComponent<ControlAssistant>();
  LevelRuleHooks::StartControl = [](LevelRule* rule) {
    ruleStarted = true;
    if (ControlAssistant::HasMain()) ControlAssistant::main()->StartControl(rule);
  };
}

LevelHarness::~LevelHarness() { Log::SetSink({}); }

bool LevelHarness::StartText(const std::string& text, const std::string& source) {
  std::shared_ptr<LevelDesign> design;
  try {
    design = LevelDesign::Preload(text, source)->Load();
  } catch (const std::exception& e) {
    errors.push_back(e.what());
    return false;
  }
  if (LevelAssistant::HasMain()) LevelAssistant::main()->design = design;
  LevelDesign::selected = design;
  Project::randomSeed = engine::Random::Range(9, 999);
  ruleStarted = false;
  Log::SetSink([this](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  if (SessionAssistant::HasMain()) SessionAssistant::main()->StartSession(design);
  Log::SetSink({});
  if (!SessionInfo::current || !SessionInfo::current->rule) {
    if (errors.empty()) errors.push_back(source + ": the level does not start");
    return false;
  }
  if (!ruleStarted) SessionInfo::current->rule->Run();
  return true;
}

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

void LevelHarness::Step() {
  engine::World::Get().Step(kFrameTime);
  ++frames;
}

SessionInfo* LevelHarness::session() const { return SessionInfo::current.get(); }

LevelRule* LevelHarness::rule() const {
  SessionInfo* s = session();
  return s ? s->rule.get() : nullptr;
}

PlayingMode LevelHarness::mode() const {
  LevelRule* r = rule();
  return r ? r->GetMode() : PlayingMode::NA;
}

bool LevelHarness::ReadyForTap() const {
  SessionInfo* s = session();
  LevelRule* r = rule();
  if (!s || !r || !s->isPlaying || r->disableClick || r->GetMode() != PlayingMode::Wait) return false;
  if (s->GetMovesCount() < 1) return false;
  if (auto* tap = dynamic_cast<MatchClickRule*>(r); tap && tap->isRunningMatchRoutine) return false;
  return !ControlAssistant::HasMain() || ControlAssistant::main()->GetMode() == ControlMode::Regular;
}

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
    if (group.size() > best) {
      best = group.size();
      choice = at;
    }
  }
  if (choice) return choice;
  for (const auto& [pos, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && dynamic_cast<IBomb*>(s->GetCurrentContent()) && Tappable(s)) return pos;
  return std::nullopt;
}

LevelHarness::Outcome LevelHarness::Play(std::optional<Bot> bot, const std::vector<int2>& taps) {
  Outcome out;
  SessionInfo* s = session();
  if (!s || !rule()) {
    out.error = errors.empty() ? "no level is running" : errors.front();
    return out;
  }
  out.level = s->level();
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

  for (;;) {
    LevelRule* r = rule();
    SessionInfo* current = session();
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
      if (r->mode == PlayingMode::NA || frames - resultFrame > afterResultFrames) break;
    } else {
      if (tapFrame >= 0 && m != PlayingMode::Wait) tapAnswered = true;
      const bool mayTap = tapFrame < 0 || (frames - tapFrame >= 3 && (tapAnswered || frames - tapFrame >= 12));
      if (mayTap && ReadyForTap()) {
        std::optional<int2> at;
        if (bot) {
          at = ChooseTap(*bot);
        } else if (nextTap < taps.size()) {
          at = taps[nextTap++];
        }
        if (at && Tap(*at)) {
          tapFrame = frames;
          tapAnswered = false;
        }
      }
      const Signature now{current->GetMovesCount(), current->score, r->matchDate, r->usedMoveVrome};
      if (!(now == last)) {
        last = now;
        lastProgress = frames;
      } else if (frames - lastProgress >= stuckFrames) {
        out.error = "no progress for " + std::to_string(int(kStuckSeconds / 60)) + " minutes of game time, stuck in mode " +
                    ToString(m);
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

std::string LevelHarness::ToJson(const Outcome& o) {
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"level\":%d,\"result\":\"%s\",\"moves_used\":%d,\"moves_left\":%d,\"score\":%d,\"stars\":%d,"
                "\"frames\":%ld,\"hash\":\"%s\"}",
                o.level, o.won ? "win" : "lose", o.movesUsed, o.movesLeft, o.score, o.stars, o.frames, o.hash.c_str());
  return line;
}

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
  engine::Input::Reset();
  engine::TemplateLibrary::Clear();
  engine::World::Get().Clear();
}

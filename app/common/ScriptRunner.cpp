#include "app/common/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/common/GameApp.h"
#include "app/common/TutorialState.h"
#include "board/session/LevelRule.h"
#include "board/session/PlayingMode.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalBilling.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRect.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/values/EnumText.h"
#include "rule/MatchClickRule.h"
#include "scripts/dialogue/Dialogue.h"

using engine::GameObject;

namespace {

// Frame time a wait lets pass without any game time before it gives up.
constexpr double kStandStill = 60;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

// A name matches an object of that name; a path "A/B" also needs the parents' names to match.
bool Matches(const GameObject* go, const std::vector<std::string>& path) {
  const engine::Transform* t = go->transform();
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (!t || t->gameObject()->name != *it) return false;
    t = t->parent();
  }
  return true;
}

// The active UI object the name points at: the one drawn on top when several match.
engine::UIRect* FindUi(const std::string& name) {
  std::vector<std::string> path;
  std::stringstream in(name);
  for (std::string part; std::getline(in, part, '/');) path.push_back(part);
  if (path.empty()) return nullptr;
  engine::UIRect* found = nullptr;
  for (const engine::Canvas::Item& item : engine::Canvas::CollectAll()) {
    // Walk up from each drawn graphic: the named object may be the graphic or a parent.
    for (engine::Transform* t = item.graphic->transform(); t; t = t->parent()) {
      GameObject* go = t->gameObject();
      if (Matches(go, path)) {
        if (auto* r = go->GetComponent<engine::UIRect>()) found = r;
        break;
      }
    }
  }
  if (found) return found;
  // An active object with nothing drawn on it.
  for (GameObject* go : engine::World::Get().objects())
    if (go && !go->isTemplate() && go->activeInHierarchy() && !go->IsDestroyed() && Matches(go, path))
      if (auto* r = go->GetComponent<engine::UIRect>()) return r;
  return nullptr;
}

std::string ShortName(const std::string& path) {
  const std::string prefix = "Popups/";
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

bool PopupOpen(const std::string& name) {
  GameManager* gm = GameManager::instance();
  BaseScene* scene = gm ? gm->baseScene() : nullptr;
  if (!scene) return false;
  for (const auto& r : scene->popups())
    if (!r.closing && r.popup.IsPresent() && (r.name == name || ShortName(r.name) == ShortName(name))) return true;
  return false;
}

}  // namespace

const char* ScriptRunner::Help() {
  return "  click NAME                   touch the centre of the active UI object NAME (or path Parent/Child);\n"
         "                               the level's booster bar names its buttons Btn followed by the booster\n"
         "                               (BtnBreakNChips), and an aimed booster fires with click Accept\n"
         "  tap X Y                      touch the board's slot (X, Y)\n"
         "  tap best|worst               once the level waits for a tap, touch its largest (smallest) group\n"
         "  ad rewarded|closed|unavailable  how the next ad request ends\n"
         "  store ok|cancel|fail|unavailable  how the next store purchase ends (bought, cancelled by the\n"
         "                               player, payment failed, product not available)\n"
         "  tutorials on|off             whether the levels entered from now on play their tutorial scripts\n"
         "                               (on at start)\n"
         "  back                         press the back key\n"
         "  wait SECONDS                 let game time pass (none passes while the pause panel is open:\n"
         "                               a wait that sees none for 60 s of frames fails)\n"
         "  until popup NAME [SECONDS]   step until the popup is open (default 10 s of frames, paused or\n"
         "                               not), else fail\n"
         "  until scene NAME [SECONDS]   step until the scene is shown (default 10 s of frames), else fail\n"
         "  clock +MINUTES               move the device clock forward\n"
         "  progress LEVEL               the player stands at LEVEL (the levels below it count as won)\n"
         "  state                        print one JSON line: scene, popups (bottom to top), coins, lives,\n"
         "                               level, pendingLife, unlimitedMinutes, boosters, piggy, member, and the\n"
         "                               level's moves and tutorial: moves (left, or null), tutorial (the step\n"
         "                               that shows, or null), bubble (its text, or null), spotlight (its type\n"
         "                               and lifted slots while it waits, or null)\n"
         "  Blank lines and lines starting with # are skipped.\n";
}

bool ScriptRunner::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  lines_.clear();
  for (std::string line; std::getline(in, line);) lines_.push_back(line);
  return true;
}

void ScriptRunner::Fail(const std::string& message) {
  failed_ = true;
  errorLine_ = line_;
  error_ = "line " + std::to_string(line_) + ": " + message;
  steps_.clear();
}

std::string ScriptRunner::State() {
  nlohmann::ordered_json j;
  j["scene"] = engine::World::Get().sceneName();
  nlohmann::ordered_json popups = nlohmann::ordered_json::array();
  GameManager* gm = GameManager::instance();
  if (BaseScene* scene = gm ? gm->baseScene() : nullptr)
    for (const auto& r : scene->popups()) popups.push_back(ShortName(r.name));
  j["popups"] = popups;
  CurrentUser* user = CurrentUser::main();
  j["coins"] = user ? user->Item(ItemID::coin) : 0;
  j["lives"] = user ? user->Item(ItemID::life) : 0;
  j["level"] = user ? user->level() : 1;
  j["pendingLife"] = ProfileManager::userProfile && ProfileManager::userProfile->LiveDown();
  j["unlimitedMinutes"] = user ? std::max(0, int(std::floor(user->lifeSystem->GetUnlimitedHours() * 60.f))) : 0;
  nlohmann::ordered_json boosters = nlohmann::ordered_json::object();
  for (int id = 2; id <= 10; ++id) boosters[ToString(ItemID(id))] = user ? user->Item(ItemID(id)) : 0;
  j["boosters"] = boosters;
  // The offers: the piggy bank and the membership.
  if (const PiggyBankProfile* bank = ProfileManager::piggyBankProfile.get())
    j["piggy"] = {{"coins", bank->PiggyCoin()},
                  {"capacity", bank->PiggyMaxCoin()},
                  {"level", bank->PiggyLevel()},
                  {"free", bank->FreeOpen()}};
  j["member"] = user && user->vipTimeSchedule->IsAvailable();
  tutorial_state::Describe(j);
  return j.dump();
}

void ScriptRunner::PushTouch(std::function<std::optional<engine::Vector2>()> locate) {
  // A press in one frame and its release in the next, as a finger does.
  auto at = std::make_shared<engine::Vector2>();
  steps_.push_back([locate, at] {
    const auto point = locate();
    if (!point) return Result::Now;
    *at = *point;
    engine::Input::InjectTouch(engine::TouchPhase::Began, *at);
    return Result::NextFrame;
  });
  steps_.push_back([at] {
    engine::Input::InjectTouch(engine::TouchPhase::Ended, *at);
    return Result::NextFrame;
  });
}

bool ScriptRunner::Parse(const std::string& line, std::string& error) {
  const std::vector<std::string> w = Words(line);
  if (w.empty() || w[0][0] == '#') return true;
  const std::string& cmd = w[0];
  auto arity = [&](size_t lo, size_t hi) {
    if (w.size() - 1 < lo || w.size() - 1 > hi) {
      error = "\"" + cmd + "\" takes " +
              (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) + " arguments";
      return false;
    }
    return true;
  };
  if (cmd == "click") {
    if (!arity(1, 1)) return false;
    const std::string name = w[1];
    PushTouch([this, name]() -> std::optional<engine::Vector2> {
      engine::UIRect* r = FindUi(name);
      if (!r) {
        Fail("no active UI object \"" + name + "\" to click");
        return std::nullopt;
      }
      engine::LayoutGroup::ArrangeChain(r->transform());
      const engine::Rect s = r->GetScreenRect();
      return engine::Vector2{s.x + s.width / 2, s.y + s.height / 2};
    });
    return true;
  }
  if (cmd == "tap" && w.size() == 2 && (w[1] == "best" || w[1] == "worst")) {
    // The largest (or smallest) group's first slot once the level waits for a tap; nothing once
    // it has ended.
    const bool largest = w[1] == "best";
    auto deadline = std::make_shared<double>(-1);
    auto at = std::make_shared<engine::Vector2>();
    auto pressed = std::make_shared<bool>(false);
    steps_.push_back([this, deadline, at, pressed, largest] {
      if (*deadline < 0) *deadline = engine::Time::unscaledTime + 60;
      SessionInfo* session = SessionInfo::current.get();
      LevelRule* rule = session ? session->rule.get() : nullptr;
      GameManager* gm = GameManager::instance();
      BaseScene* scene = gm ? gm->baseScene() : nullptr;
      if (!session || !rule || rule->GetMode() == PlayingMode::NA || rule->GetMode() == PlayingMode::YouWin ||
          rule->GetMode() == PlayingMode::YouLose || (scene && !scene->currentPopups().empty()))
        return Result::Now;
      const bool ready = session->isPlaying && !rule->disableClick && rule->GetMode() == PlayingMode::Wait &&
                         !MatchClickRule::matching && session->GetMovesCount() > 0 && !tutorial_state::HoldsTaps();
      engine::Camera* camera = engine::Camera::main();
      if (!ready || !camera) {
        if (engine::Time::unscaledTime >= *deadline) {
          Fail("the level did not wait for a tap within 60 s");
          return Result::Now;
        }
        return Result::Again;
      }
      Slot* best = nullptr;
      size_t size = 0;
      // A group the tutorial lets the player tap, at a slot it lets through.
      for (const std::vector<Slot*>& group : MatchClickRule::FindMoves()) {
        const auto at = std::find_if(group.begin(), group.end(), tutorial_state::TakesTap);
        if (at != group.end() && (!best || (largest ? group.size() > size : group.size() < size))) {
          size = group.size();
          best = *at;
        }
      }
      // A tutorial step that waits for a slot no group takes in (a bomb): that slot.
      if (!best) best = tutorial_state::SpotlitSlot();
      if (!best) return Result::Now;
      const engine::Vector3 p = camera->WorldToScreenPoint(best->transform()->position());
      *at = {p.x, p.y};
      engine::Input::InjectTouch(engine::TouchPhase::Began, *at);
      *pressed = true;
      return Result::NextFrame;
    });
    steps_.push_back([at, pressed] {
      if (*pressed) engine::Input::InjectTouch(engine::TouchPhase::Ended, *at);
      return Result::NextFrame;
    });
    return true;
  }
  if (cmd == "tap") {
    if (!arity(2, 2)) return false;
    double x = 0, y = 0;
    if (!ParseDouble(w[1], x) || !ParseDouble(w[2], y) || x != std::floor(x) || y != std::floor(y) ||
        std::abs(x) > 1e6 || std::abs(y) > 1e6) {
      error = "tap needs two whole numbers";
      return false;
    }
    const int2 pos{int(x), int(y)};
    PushTouch([this, pos]() -> std::optional<engine::Vector2> {
      auto it = Slot::all.find(pos);
      engine::Camera* camera = engine::Camera::main();
      if (it == Slot::all.end() || !it->second || !camera) {
        Fail("no board slot at (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")");
        return std::nullopt;
      }
      const engine::Vector3 p = camera->WorldToScreenPoint(it->second->transform()->position());
      return engine::Vector2{p.x, p.y};
    });
    return true;
  }
  if (cmd == "tutorials") {
    if (!arity(1, 1)) return false;
    if (w[1] != "on" && w[1] != "off") {
      error = "tutorials needs on or off";
      return false;
    }
    steps_.push_back([on = w[1] == "on"] {
      Dialogue::enabled = on;
      return Result::Now;
    });
    return true;
  }
  if (cmd == "back") {
    if (!arity(0, 0)) return false;
    steps_.push_back([] {
      engine::Input::InjectKey(engine::Key::Escape);
      return Result::NextFrame;
    });
    return true;
  }
  if (cmd == "wait") {
    double seconds = 0;
    if (!arity(1, 1)) return false;
    if (!ParseDouble(w[1], seconds) || seconds < 0) {
      error = "wait needs a number of seconds of at least 0";
      return false;
    }
    // Game time: none passes while the game is paused, so a wait that sees the game stand still
    // for a minute of frames fails instead of spinning for ever.
    auto until = std::make_shared<double>(-1);
    auto still = std::make_shared<std::pair<double, double>>(-1, 0);  // game time seen, frame time since
    steps_.push_back([this, until, still, seconds] {
      if (*until < 0) *until = engine::Time::time + seconds - 1e-9;
      if (engine::Time::time >= *until) return Result::Now;
      if (still->first != engine::Time::time) *still = {engine::Time::time, engine::Time::unscaledTime};
      if (engine::Time::unscaledTime - still->second >= kStandStill) {
        Fail("wait: no game time passes (is the game paused?)");
        return Result::Now;
      }
      return Result::Again;
    });
    return true;
  }
  if (cmd == "until") {
    if (!arity(2, 3)) return false;
    const std::string kind = w[1], name = w[2];
    if (kind != "popup" && kind != "scene") {
      error = "until needs \"popup NAME\" or \"scene NAME\"";
      return false;
    }
    double seconds = 10;
    if (w.size() == 4 && (!ParseDouble(w[3], seconds) || seconds < 0)) {
      error = "until needs a number of seconds of at least 0";
      return false;
    }
    auto deadline = std::make_shared<double>(-1);
    steps_.push_back([this, kind, name, seconds, deadline] {
      if (*deadline < 0) *deadline = engine::Time::unscaledTime + seconds;
      const bool holds = kind == "popup" ? PopupOpen(name) : engine::World::Get().sceneName() == name;
      if (holds) return Result::Now;
      if (engine::Time::unscaledTime >= *deadline) {
        Fail(kind + " " + name + " did not show within " + fmt::format("{:g}", seconds) + " s");
        return Result::Now;
      }
      return Result::Again;
    });
    return true;
  }
  if (cmd == "clock") {
    if (!arity(1, 1)) return false;
    double minutes = 0;
    if (w[1].empty() || w[1][0] != '+' || !ParseDouble(w[1].substr(1), minutes) || minutes < 0) {
      error = "clock needs +MINUTES";
      return false;
    }
    steps_.push_back([minutes] {
      GameApp::MoveClock(TimeSpan::FromMinutes(minutes));
      return Result::NextFrame;
    });
    return true;
  }
  if (cmd == "progress") {
    if (!arity(1, 1)) return false;
    int level = 0;
    try {
      level = std::stoi(w[1]);
    } catch (const std::exception&) {
      level = 0;
    }
    if (level < 1 || level > 10000) {
      error = "progress needs a level from 1 to 10000";
      return false;
    }
    steps_.push_back([level] {
      if (CurrentUser* user = CurrentUser::main()) {
        for (int i = 1; i < level; ++i)
          user->UpdateLevelStatistic(i, [](User::LevelStatistic& st) { st.bestScore = std::max(st.bestScore, 1); });
        user->Save();
      }
      return Result::NextFrame;
    });
    return true;
  }
  if (cmd == "state") {
    if (!arity(0, 0)) return false;
    steps_.push_back([this] {
      const std::string s = State();
      if (print) print(s);
      else std::printf("%s\n", s.c_str());
      return Result::Now;
    });
    return true;
  }
  if (cmd == "ad") {
    if (!arity(1, 1)) return false;
    const auto outcome = engine::services::LocalAdNetwork::OutcomeNamed(w[1]);
    if (!outcome) {
      error = "ad needs rewarded, closed or unavailable";
      return false;
    }
    steps_.push_back([this, o = *outcome] {
      auto* local = dynamic_cast<engine::services::LocalAdNetwork*>(&engine::services::AdNetwork::Get());
      if (!local) {
        Fail("the ads are not the local stand-in");
        return Result::Now;
      }
      local->SetNextOutcome(o);
      return Result::Now;
    });
    return true;
  }
  if (cmd == "store") {
    if (!arity(1, 1)) return false;
    const auto outcome = engine::services::LocalBilling::OutcomeNamed(w[1]);
    if (!outcome) {
      error = "store needs ok, cancel, fail or unavailable";
      return false;
    }
    steps_.push_back([this, o = *outcome] {
      auto* local = dynamic_cast<engine::services::LocalBilling*>(&engine::services::Billing::Get());
      if (!local) {
        Fail("the store is not the local test store");
        return Result::Now;
      }
      local->SetNextOutcome(o);
      return Result::Now;
    });
    return true;
  }
  error = "unknown command \"" + cmd + "\"";
  return false;
}

bool ScriptRunner::Tick() {
  while (!failed_ && !done_) {
    if (steps_.empty()) {
      if (next_ >= lines_.size()) {
        done_ = true;
        break;
      }
      line_ = int(++next_);
      std::string error;
      if (!Parse(lines_[next_ - 1], error)) {
        Fail(error);
        break;
      }
      continue;
    }
    const Result r = steps_.front()();
    if (failed_) break;
    if (r == Result::Again) return false;
    steps_.pop_front();
    if (r == Result::NextFrame) return false;
  }
  return true;
}

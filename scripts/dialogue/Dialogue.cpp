/*
 * Reads a level's script into a list of actions and plays them one after another. Setup parses the
 * text, raises the transparent block and subscribes to Project::onLevelCreate, which starts
 * Showing through Show. For each action Showing tells the whole list of the start, awaits the
 * action's Logic and tells the list of the end. OnKill follows both a finished and an interrupted
 * run, and uses ended_, running_ and actions to see what is left to undo. Check uses the same
 * reader to list problems without playing.
 */
#include "scripts/dialogue/Dialogue.h"

#include <algorithm>
#include <cctype>

#include "board/design/LevelParameter.h"
#include "board/session/SessionInfo.h"
#include "board/view/UIFocus.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/content/Project.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "scripts/actions/kit/ActionSettings.h"

namespace {

engine::Ref<Dialogue> showing;

void SetTransparentBlock(bool up) {
  if (UIFocus* focus = UIFocus::main()) UIFocus::ActivePanel(focus->transparentCanvasBlock.get(), up);
}

int LineOf(const std::string& text, ptrdiff_t offset) {
  if (offset < 0) return 0;
  const auto end = text.begin() + std::min<ptrdiff_t>(offset, ptrdiff_t(text.size()));
  return 1 + int(std::count(text.begin(), end, '\n'));
}

bool Blank(const std::string& text) {
  // The cast matters: isspace is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes. An empty text counts as blank.
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

int CurrentLevel() { return SessionInfo::current ? SessionInfo::current->level() : 0; }

}  // namespace

Dialogue* Dialogue::Running() { return showing.get(); }

LevelParameter& Dialogue::GetActionParameter(LevelExtensionInfo& info) {
  for (LevelParameter& p : info.levelParameters)
    if (p.name == "actions") return p;
  // The reference points into levelParameters, so a later insertion there can invalidate it.
  return info.levelParameters.emplace_back("actions");
}

std::optional<Dialogue::Actions> Dialogue::Read(const std::string& text, std::vector<ScriptProblem>* problems) {
  Actions list;
  // A blank script is a valid one with no actions, unlike nullopt, which means that the document
  // could not be read.
  if (Blank(text)) return list;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  pugi::xml_node root = doc.document_element();
  if (!parsed || !root) {
    if (problems)
      problems->push_back(
          {parsed ? 0 : LineOf(text, parsed.offset), "",
           std::string("the script does not read: ") + (parsed ? "no root element" : parsed.description())});
    return std::nullopt;
  }
  for (pugi::xml_node element : root.children()) {
    if (element.type() != pugi::node_element) continue;
    std::string why;
    if (std::unique_ptr<ActionInfo> action = ActionInfo::Parse(element, &why)) {
      list.push_back(std::move(action));
    } else if (problems) {
      // A bad element costs only itself: it is reported with its line and reason, and the elements
      // after it are still read.
      problems->push_back({LineOf(text, element.offset_debug()), element.name(), why});
    }
  }
  return list;
}

std::vector<ScriptProblem> Dialogue::Check(const std::string& text) {
  std::vector<ScriptProblem> problems;
  Read(text, &problems);
  return problems;
}

std::vector<ScriptProblem> Dialogue::Check(const std::string& text, const std::function<bool(int2)>& hasSlot) {
  std::vector<ScriptProblem> problems = Check(text);
  // Slots are checked only once every element reads, so a caller sees reading problems first and
  // slot problems on the next check.
  if (!problems.empty()) return problems;
  pugi::xml_document doc;
  doc.load_buffer(text.data(), text.size());
  // Read has already accepted this text, so the parse result is not tested again. A blank text has
  // no root, and the loop then runs zero times.
  for (pugi::xml_node element : doc.document_element().children()) {
    if (element.type() != pugi::node_element) continue;
    const std::unique_ptr<ActionInfo> action = ActionInfo::Parse(element);
    if (!action) continue;
    for (const int2& at : action->PointedSlots())
      if (!hasSlot(at))
        problems.push_back(
            {LineOf(text, element.offset_debug()), element.name(), "the level has no slot " + at.ToString()});
  }
  return problems;
}

std::optional<Dialogue::Actions> Dialogue::GetActionList(LevelExtensionInfo& info) {
  std::vector<ScriptProblem> problems;
  std::optional<Actions> list = Read(GetActionParameter(info).Text, &problems);
  const int level = CurrentLevel();
  for (const ScriptProblem& p : problems) {
    // Read leaves the element name empty only when the whole document failed, which tells the two
    // log lines apart.
    if (p.element.empty())
      engine::Log::Warn("Dialogue: level {}: {} (line {}); the script is not played", level, p.message, p.line);
    else engine::Log::Warn("Dialogue: level {}: line {}: <{}> dropped: {}", level, p.line, p.element, p.message);
  }
  return list;
}

void Dialogue::Setup(LevelExtensionInfo& setupInfo) {
  // Each level's script names its own tutorial id.
  tutorialID.reset();
  ActionSettings::NewScript();
  animator = GetComponent<ContentAnimator>();
  actions = GetActionList(setupInfo);
  std::vector<engine::Canvas*> canvases;
  gameObject()->GetComponentsInChildren(canvases, false);
  canvas = canvases.empty() ? nullptr : canvases.front();
  // Kept hidden until Showing turns it on, so nothing on it shows between the building of the
  // board and the start of the level.
  if (engine::Canvas* c = canvas.get()) c->gameObject()->SetActive(false);
  // Not played: the level starts as one without a script.
  if (!actions || !enabled) return;
  // From here UI input is swallowed until the run ends or the level skips the script.
  SetTransparentBlock(true);
  for (auto& action : *actions) action->OnDialogueCreated();
  Project::onLevelCreate.Add(this, [this] { Show(); });
}

void Dialogue::Show() { StartCoroutine(Showing(), "Showing"); }

engine::Routine Dialogue::Showing() {
  // Each co_await can outlast this object. The tests of self, ended_ and actions after the waits
  // must come before any member is used again.
  engine::Ref<Dialogue> self = this;
  ILevelShell& shell = SessionInfo::CurrentShell();
  running_ = true;
  showing = this;
  wasTutShowing_ = shell.IsTutShowing();
  shell.SetTutShowing(true);
  level_ = CurrentLevel();
  if (SessionInfo* s = SessionInfo::current.get()) {
    wasAllowingSave_ = s->settings.allowsToSave;
    s->settings.allowsToSave = false;
  }
  if (engine::Canvas* c = canvas.get()) c->gameObject()->SetActive(true);
  if (ContentAnimator* a = animator.get()) co_await a->PlayAndWait("Show");
  if (!self || ended_ || !actions) co_return;
  // Every action gets its dialogue before the first OnDialogueStart runs, so a hook can rely on
  // the whole list being linked.
  for (auto& action : *actions) action->dialogue = this;
  for (auto& action : *actions) action->OnDialogueStart();
  FirebaseAnalyticsManager::instance().tutorial_begin(tutorialID);
  for (size_t i = 0; actions && i < actions->size(); ++i) {
    ActionInfo* a = (*actions)[i].get();
    for (auto& other : *actions) other->OnActionStart(a);
    current = a;
    // current is set for just this wait, so it is null again when the OnActionComplete hooks run.
    co_await StartCoroutine(a->Logic(), "Action");
    if (!self || ended_ || !actions) co_return;
    current = nullptr;
    for (auto& other : *actions) other->OnActionComplete(a);
  }
  for (auto& action : *actions) action->OnDialogueComplete();
  // Emptied right after the completion hooks, so that OnKill finds no list and does not run them a
  // second time, even if the object is killed during the Hide animation.
  actions.reset();
  if (ContentAnimator* a = animator.get()) co_await a->PlayAndWait("Hide");
  if (!self || ended_) co_return;
  // A finished run sets fixed values, saving on and the tutorial flag off; the remembered ones are
  // used by OnKill alone.
  if (SessionInfo* s = SessionInfo::current.get()) s->settings.allowsToSave = true;
  SetTransparentBlock(false);
  SessionInfo::CurrentShell().SetTutShowing(false);
  running_ = false;
  showing = nullptr;
  FirebaseAnalyticsManager::instance().tutorial_complete(tutorialID);
  // Level 7 writes 1 under "TutorialLevel7". The number was taken when the run began, and an
  // interrupted run never gets here, so its flag is not written.
  engine::PlayerPrefs::SetInt("TutorialLevel" + std::to_string(level_), 1);
  engine::PlayerPrefs::Save();
  // Must be set before Kill: OnKill then neither stops the coroutines, this one among them, nor
  // puts the remembered values back.
  ended_ = true;
  Kill();
}

void Dialogue::OnKill() {
  ILevelExtension::OnKill();
  // Cut short: the running step's routine goes before the actions it belongs to.
  if (!ended_) StopAllCoroutines();
  // The subscribed callback holds this object, so it must not stay registered after the kill.
  Project::onLevelCreate.RemoveAll(this);
  // Also true for a script that was read but never shown, so an action's OnDialogueComplete must
  // cope with a Logic that never started.
  if (actions) {
    for (auto& action : *actions) action->OnDialogueComplete();
    actions.reset();
  }
  current = nullptr;
  // Cleared only if it is still this object, so another dialogue that has begun meanwhile stays
  // registered as running.
  if (showing.get() == this) showing = nullptr;
  if (ended_) return;
  ended_ = true;
  // Cut short: what the run changed goes back as it was before the script.
  if (running_) {
    SessionInfo::CurrentShell().SetTutShowing(wasTutShowing_);
    if (SessionInfo* s = SessionInfo::current.get()) s->settings.allowsToSave = wasAllowingSave_;
    running_ = false;
  }
  // Outside the running_ test because Setup raises the block before any run: a script killed while
  // it waits for the level to start must lower it too.
  SetTransparentBlock(false);
}

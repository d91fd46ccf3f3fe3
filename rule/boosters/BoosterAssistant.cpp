/*
 * Takes boosters from the queue to their end. QueuePrepaid adds templates to the session's
 * SelectedBoosters, and Run emits a working object from one, shows the bar if it needs one, waits
 * for its Logic and kills the object. During a run currentLogic points to that object, which is
 * how Accept and Cancel reach it. The static prepaid list is kept beside the queue so that Run can
 * tell boosters already paid for from those that still need an item.
 */
#include "rule/boosters/BoosterAssistant.h"

#include <algorithm>

#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "kit/content/Content.h"
#include "kit/profile/CurrentUser.h"
#include "kit/values/EnumText.h"
#include "rule/boosters/BoosterPanel.h"
#include "rule/boosters/BoosterUI.h"

namespace {

bool UsesBar(const IBooster* b) {
  return dynamic_cast<const IMultipleUseBooster*>(b) || dynamic_cast<const ITazletBooster*>(b);
}

}  // namespace

// Uses up one entry per call: a booster prepaid twice is covered for two runs, and a third finds
// no entry.
bool BoosterAssistant::TakePrepaid(const IBooster* templ) {
  for (auto it = prepaid.begin(); it != prepaid.end(); ++it)
    if (it->get() == templ) {
      // The erase invalidates the iterator, so the loop has to be left right after it.
      prepaid.erase(it);
      return true;
    }
  return false;
}

void BoosterAssistant::QueuePrepaid(IBooster* templ) {
  if (!templ || !SessionInfo::current) return;
  SessionInfo::current->SelectedBoosters.emplace_back(templ);
  prepaid.emplace_back(templ);
}

bool BoosterAssistant::QueueStartBoosters(const std::string& names, std::string& error) {
  if (!SessionInfo::current) {
    error = "no level session to queue boosters in";
    return false;
  }
  // Templates are collected first and queued after the last name resolves; queueing inside the
  // loop would leave the earlier ones behind when a later name fails.
  std::vector<IBooster*> found;
  size_t start = 0;
  // For "a,b" the parts start at 0 and 2, then start becomes 4, past the size of 3, and the loop
  // ends. Empty parts, as from a trailing comma, are skipped, so an empty list succeeds with
  // nothing queued.
  while (start <= names.size()) {
    size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    const std::string name = names.substr(start, end - start);
    start = end + 1;
    if (name.empty()) continue;
    const std::optional<ItemID> id = FromString<ItemID>(name);
    if (!id) {
      error = "unknown booster item '" + name + "'";
      return false;
    }
    IBooster* templ = FindTemplate(*id);
    if (!templ) {
      error = "no booster template for '" + name + "'";
      return false;
    }
    found.push_back(templ);
  }
  for (IBooster* templ : found) QueuePrepaid(templ);
  return true;
}

IBooster* BoosterAssistant::FindTemplate(ItemID itemID) {
  auto single = Content::GetTemplateList<ISingleUseBooster>([&](ISingleUseBooster* b) { return b->itemID == itemID; });
  if (!single.empty()) return single.front();
  auto any = Content::GetTemplateList<IBooster>([&](IBooster* b) { return b->itemID == itemID; });
  return any.empty() ? nullptr : any.front();
}

engine::Routine BoosterAssistant::Run(engine::Ref<IBooster> booster) {
  IBooster* templ = booster.get();
  if (!templ) {
    engine::Log::Warn("BoosterAssistant: a queued booster template is gone");
    co_return;
  }
  const bool bar = UsesBar(templ);
  // This consumes the prepaid entry, so it may be called only once per run.
  const bool paid = TakePrepaid(templ);
  CurrentUser* user = CurrentUser::main();
  // Without a player record the count is 0.
  const int count = user ? user->Item(templ->itemID) : 0;
  // A booster that uses the bar needs at least one item in the record, prepaid or not.
  if (bar && count < 1) {
    engine::Log::Info("Show Store {}", count);
    co_return;
  }
  if (!bar && !paid && count < 1) {
    // A single-use booster takes its item when it acts; with none left it does not act at all.
    engine::Log::Info("Booster {} not run: no item left", ToString(templ->itemID));
    co_return;
  }

  isRunning = true;
  IBooster* created = nullptr;
  try {
    created = Content::Emit<IBooster>(templ);
  } catch (const std::exception& e) {
    engine::Log::Error("BoosterAssistant: cannot emit {}: {}", templ->gameObject()->name, e.what());
  }
  // isRunning has to be cleared on this exit as well, or BoosterButton::OnClick would go on
  // ignoring taps.
  if (!created) {
    isRunning = false;
    co_return;
  }
  // The Ref shows at the end of the run whether the object still exists, since it can go during
  // the waits.
  engine::Ref<IBooster> logic(created);
  currentLogic = logic;
  created->prepaid = paid;
  if (FieldAssistant::HasMain())
    if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get()) {
      created->transform()->SetParent(folder, false);
      created->transform()->localPosition = engine::Vector3::zero();
      created->transform()->localRotation = 0;
      created->transform()->localScale = engine::Vector3::one();
    }

  engine::Ref<BoosterUI> ui = BoosterUI::main;
  if (bar && ui.IsPresent()) {
    engine::Routine show = ui.get()->Show();
    co_await std::move(show);
  }

  // The booster's routine runs on the booster's own object, so it ends with the object.
  engine::RoutineHandle running = created->StartCoroutine(created->Logic(), "Logic");
  co_await running;

  // Clearing the mode here gives the rule its own mode back even if Logic ended with one still
  // set.
  boosterMode.reset();
  // Presence is tested again because the bar can go while the booster runs.
  if (bar && ui.IsPresent()) {
    engine::Routine hide = ui.get()->Hide();
    co_await std::move(hide);
  }
  currentLogic = {};
  isRunning = false;
  // A finished booster leaves nothing behind: objects left over would pile up for the rest of
  // the level.
  if (logic.IsPresent()) logic.get()->Kill();
}

// Passes the press on only if the session enables that kind of booster; without a session the
// default settings decide. With no running booster both casts give null, and only the tutorial
// picture is hidden.
void BoosterAssistant::Accept() {
  IBooster* logic = currentLogic.get();
  const SessionInfo::Settings settings =
      SessionInfo::current ? SessionInfo::current->settings : SessionInfo::Settings{};
  if (auto* m = dynamic_cast<IMultipleUseBooster*>(logic); m && settings.mBoostersEnable) m->Accept();
  if (auto* t = dynamic_cast<ITazletBooster*>(logic); t && settings.tBoostersEnable) t->Accept();
  HideImageTutorial();
}

void BoosterAssistant::Cancel() {
  IBooster* logic = currentLogic.get();
  const SessionInfo::Settings settings =
      SessionInfo::current ? SessionInfo::current->settings : SessionInfo::Settings{};
  if (auto* m = dynamic_cast<IMultipleUseBooster*>(logic); m && settings.mBoostersEnable) m->Cancel();
  if (auto* t = dynamic_cast<ITazletBooster*>(logic); t && settings.tBoostersEnable) t->Cancel();
  HideImageTutorial();
}

// BreakCrossLineBooster, for example, gives "BreakCrossLineBoosterImageTutorial". A changed suffix
// or value name would start the stored count afresh.
std::string BoosterAssistant::TutorialKey(ItemID itemID) { return ToString(itemID) + "ImageTutorial"; }

void BoosterAssistant::ShowImageTutorial(ItemID itemID) {
  const std::string key = TutorialKey(itemID);
  if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, 0);
  const int shown = engine::PlayerPrefs::GetInt(key, 0);
  engine::PlayerPrefs::SetInt(key, shown + 1);
  // `shown` is the count before this call, so 0 to 4 pass: the first five calls go on to the
  // picture and the sixth stops here. The counter is raised before this test and before the
  // picture is looked up, so it counts calls, not pictures seen.
  if (shown > 4) return;
  const std::string name = ToString(itemID);
  auto it = std::find(boosterTutorialImage.begin(), boosterTutorialImage.end(), name);
  if (it == boosterTutorialImage.end()) {
    // No picture for this booster: it runs without one.
    engine::Log::Info("BoosterAssistant: no tutorial picture named {}", name);
    return;
  }
  if (engine::Image* image = TutorialImage.get()) image->sprite = *it;
  if (engine::GameObject* holder = Tutorial.get()) holder->SetActive(true);
}

void BoosterAssistant::HideImageTutorial() {
  if (engine::GameObject* holder = Tutorial.get()) holder->SetActive(false);
}

void BoosterAssistant::ShowPanel() {
  if (BoosterPanel* panel = BoosterPanel::main.get()) panel->Show();
}

void BoosterAssistant::OnConstructed() {
  AssistantBase::OnConstructed();
  IBoosterRunner::Use(this);
}

/*
 * Reads the JSON files under the resource root, then checks that what they name fits together:
 * animator states with clip events, bombs with the states they play, story pictures with their
 * texts in each language. Faults come from direct tests and from errors the loaders log, and both
 * end in one `Report`, which prints them as they are found. The animation checks walk the
 * templates already loaded, so the registry must be loaded before this runs.
 */
#include "app/sim/ValidateResources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationResource.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "flow/data/DataLoader.h"
#include "flow/data/StoryPicData.h"
#include "flow/popups/PopupTypes.h"
#include "kit/anim/AnimatorController.h"
#include "kit/anim/ChipAnimationEvent.h"
#include "kit/profile/ProfileCipherSettings.h"
#include "rule/bombs/IBomb.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

namespace {

struct Report {
  int faults = 0;
  void Fault(const std::string& line) {
    ++faults;
    std::printf("FAULT  %s\n", line.c_str());
  }
};

// Errors logged while `body` runs, as faults.
template <class F>
void Logged(Report& report, F&& body) {
  // There is one sink, and it is cleared at the end, so these calls must not be nested: the inner
  // one would remove the outer one's sink. Faults are printed after `body` is done and the sink is
  // off.
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level >= LogLevel::Error) errors.push_back(line);
  });
  body();
  Log::SetSink({});
  for (const std::string& e : errors) report.Fault(e);
}

// Every JSON file under the resource root: syntax, nesting, keys given twice, size.
int ReadEveryJson(Report& report) {
  int files = 0;
  std::error_code ec;
  std::vector<fs::path> paths;
  // The error-code overloads keep a root that cannot be opened from throwing; it simply gives no
  // files.
  for (auto it = fs::recursive_directory_iterator(engine::Resources::Root(), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json") paths.push_back(it->path());
  // Directory order is unspecified, so sorting keeps the report's order the same from run to run.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    ++files;
    std::string error;
    const auto text = engine::ReadFile(p.string(), &error);
    if (!text) {
      report.Fault(error);
      continue;
    }
    try {
      // The parsed value is dropped, since only the exception matters here. The count above
      // includes files that fail to read or parse.
      engine::ParseJson(*text, p.string());
    } catch (const engine::JsonError& e) {
      report.Fault(e.what());
    }
  }
  return files;
}

// The clip events an object's receivers act on; empty when a receiver of another kind is there
// (its names are not known here).
std::set<std::string> KnownEvents(engine::GameObject* go, bool& allKnown) {
  std::set<std::string> names;
  // An object without receivers keeps this true with an empty set, so each event in its clips is
  // reported as unheard. A receiver of another kind makes it false, though names already gathered
  // stay in the set, so the caller must look at this flag before the names.
  allKnown = true;
  for (auto* r : go->GetComponents<engine::AnimationEventReceiver>()) {
    if (dynamic_cast<AnimatorController*>(r)) names.insert({"OnEvent", "OnComplete"});
    else if (dynamic_cast<ChipAnimationEvent*>(r))
      names.insert({"PlayAnimation", "SoundShot", "DestroyIt", "DestroySelf"});
    else allKnown = false;
  }
  return names;
}

// An animator's states against its clips and what the object's components wait for.
void CheckAnimator(Report& report, engine::GameObject* root, engine::Animator* animator) {
  engine::GameObject* go = animator->gameObject();
  const std::string who = "template \"" + root->name + "\"" + (go == root ? "" : ", object \"" + go->name + "\"");
  std::set<std::string> states;
  // All names are gathered before any clip is looked at, because an event may name a state that
  // comes later in the list.
  for (const auto& s : animator->states) states.insert(s.name);
  bool allKnown = true;
  const std::set<std::string> known = KnownEvents(go, allKnown);
  auto* controller = go->GetComponent<AnimatorController>();
  for (const auto& s : animator->states) {
    std::shared_ptr<const engine::AnimationClip> clip;
    // What the loader logs about a bad clip becomes a fault here, and the state is then skipped.
    Logged(report, [&] { clip = engine::AnimationResource::Load<engine::AnimationClip>(s.clip, "clip"); });
    if (!clip) continue;
    for (const auto& e : clip->events) {
      const std::string at = "Animations/" + s.clip + ": events \"" + e.functionName + "\"";
      if (allKnown && !known.count(e.functionName)) report.Fault(at + ": no component of " + who + " hears this event");
      // With a controller, the text of "OnComplete" must be the name of one of this animator's
      // states.
      if (controller && e.functionName == "OnComplete" && !states.count(e.stringParameter))
        report.Fault(at + ": names the state \"" + e.stringParameter + "\", which the animator of " + who +
                     " does not have");
    }
  }
  // A bomb plays its states "start", "idle" and "end", and waits for the ends of "start" and "end".
  if (controller && root->GetComponent<IBomb>()) {
    for (const char* state : {"start", "idle", "end"})
      if (!states.count(state))
        report.Fault(who + ": the animator has no state \"" + state + "\", which the bomb plays");
    for (const auto& s : animator->states) {
      if (s.name != "start" && s.name != "end") continue;
      // Loaded without `Logged`, because the loop above has already reported a clip that fails to
      // load.
      auto clip = engine::AnimationResource::Load<engine::AnimationClip>(s.clip, "clip");
      if (!clip) continue;
      // The event must carry the state's own name: the clip of "end" needs an "OnComplete" with
      // the text "end", and one that says "start" does not count.
      const bool reports = std::any_of(clip->events.begin(), clip->events.end(), [&](const engine::AnimationEvent& e) {
        return e.functionName == "OnComplete" && e.stringParameter == s.name;
      });
      if (!reports)
        report.Fault("Animations/" + s.clip + ": no \"OnComplete\" event named \"" + s.name + "\", which the bomb " +
                     root->name + " waits for");
    }
  }
}

// The story pages: each picture exists and is named by a story number that has a text in every
// language (a misnamed picture would show story 1's text).
void CheckStoryPictures(Report& report) {
  const char* path = "StoryPicData/StoryPicData";
  std::optional<nlohmann::ordered_json> json;
  Logged(report, [&] { json = DataLoader::ReadTable(path); });
  if (!json) return;
  std::string error;
  const std::optional<StoryPicdata> data = StoryPicdata::FromJson(*json, error);
  if (!data) return report.Fault(std::string(path) + ": " + error);
  std::vector<std::string> languages;
  std::error_code ec;
  // Each subfolder is taken as a language. If the folder cannot be opened the list stays empty,
  // and the texts are not checked.
  for (const auto& e : fs::directory_iterator(fs::path(engine::Resources::Root()) / "Languages", ec))
    if (e.is_directory()) languages.push_back(e.path().filename().string());
  std::sort(languages.begin(), languages.end());
  for (const StoryPic& page : data->storyPics) {
    const std::string at =
        std::string(path) + ": level " + std::to_string(page.level) + ": picture \"" + page.spritePic + "\"";
    // A missing sprite does not end the page's check, so one picture can give several faults.
    if (!engine::Resources::Resolve("Sprites/" + page.spritePic)) report.Fault(at + " is not among the sprites");
    const std::optional<int> n = StoryPicdata::PictureNumber(page.spritePic);
    if (!n || *n < 1 || *n > 250) {
      report.Fault(at + " is not named by a story number from 1 to 250");
      continue;
    }
    // The texts are split into tables for 1-100, 101-150, 151-200 and 201-250. Picture 130 gives
    // first 101 and last 150, so the table is "Localization_Story_Level_101_150" and the key
    // "Level_130".
    const int first = *n <= 100 ? 1 : *n <= 150 ? 101 : *n <= 200 ? 151 : 201;
    const int last = *n <= 100 ? 100 : *n <= 150 ? 150 : *n <= 200 ? 200 : 250;
    const std::string table = "Localization_Story_Level_" + std::to_string(first) + "_" + std::to_string(last);
    for (const std::string& folder : languages) {
      const auto text = engine::Resources::LoadText("Languages/" + folder + "/" + table);
      bool found = false;
      try {
        // A missing table becomes a null value, which is no object, so the lookup ends at `end()`.
        // A table that does not parse leaves `found` false as well, and both are reported as
        // lacking the story.
        const nlohmann::ordered_json t = text ? engine::ParseJson(*text, table) : nlohmann::ordered_json();
        const auto it = t.is_object() ? t.find("Level_" + std::to_string(*n)) : t.end();
        // The entry must be a non-empty array whose first element is a string.
        found = it != t.end() && it->is_array() && !it->empty() && (*it)[0].is_string();
      } catch (const engine::JsonError&) {}
      if (!found) report.Fault(at + ": " + folder + "/" + table + " has no story " + std::to_string(*n));
    }
  }
}

}  // namespace

int CheckResources() {
  Report report;
  const int files = ReadEveryJson(report);

  for (engine::GameObject* root : engine::TemplateLibrary::Loaded()) {
    std::vector<engine::Animator*> animators;
    root->GetComponentsInChildren(animators, true);
    for (auto* animator : animators) CheckAnimator(report, root, animator);
    std::vector<engine::SkeletonAnimation*> skeletons;
    root->GetComponentsInChildren(skeletons, true);
    for (auto* skeleton : skeletons) {
      // A skeleton component that names no asset has nothing to load and is no fault.
      if (skeleton->skeletonDataAsset.empty()) continue;
      Logged(report,
             [&] { engine::AnimationResource::Load<engine::SkeletonData>(skeleton->skeletonDataAsset, "skeleton"); });
    }
  }
  CheckStoryPictures(report);
  // Every popup class's template: a popup is opened by its class, which names its template.
  for (const std::string& missing : PopupTypes::MissingTemplates()) report.Fault(missing);
  // The profile store's cipher settings (a table of the game's own).
  Logged(report, [] { ProfileCipherSettings::Load(); });

  // Printed after the last check, so the number of faults is final and equals the result.
  std::printf("%d resource files read, %d resource faults\n", files, report.faults);
  return report.faults;
}

/*
 * Takes level designs through reading, rule checks and a real field build without a display, then
 * turns the faults found into an exit code. The star plays run first, in forked processes; after
 * them one scene is built, the resources are checked against its loaded templates, and the designs
 * pass through that scene one by one. Errors reach the checks through the log's single sink, which
 * is set for a stage and cleared when it ends. The world, the current session and the list of
 * slots are shared, so each built field is removed before the next design.
 */
#include "app/sim/Validate.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/sim/StarCheck.h"
#include "app/sim/ValidateResources.h"
#include "board/design/DesignCheck.h"
#include "board/design/LevelDesign.h"
#include "board/goals/ILevelGoal.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/characters/CharacterMovePath.h"
#include "content/contract/ContentDesignCheck.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/values/EnumText.h"
#include "scripts/dialogue/Dialogue.h"

using engine::GameObject;
using engine::Log;
using engine::LogLevel;

namespace {

// At 1/60 of a second a frame this gives a build 10 seconds of game time.
constexpr int kMaxFrames = 600;

struct Design {
  std::string name;  // how the design is named in the report: its resource path or file
  std::optional<std::string> text;
  std::string readError;  // why the text is missing, naming the file
};

// "level_2" before "level_10".
bool ByNumber(const std::string& a, const std::string& b) {
  auto number = [](const std::string& s) {
    // For "level_10" the last non-digit is at 5, so "10" is read. A name of digits only gives
    // npos, and npos + 1 wraps to 0, which takes the whole name. A name without a trailing number
    // counts as -1 and sorts first.
    size_t i = s.find_last_not_of("0123456789");
    return i + 1 < s.size() ? std::stol(s.substr(i + 1)) : -1L;
  };
  const long na = number(a), nb = number(b);
  return na != nb ? na < nb : a < b;
}

std::vector<Design> ShippedDesigns() {
  std::vector<Design> out;
  for (const char* folder : {"ZumbrelLevels", "Levels"}) {
    std::vector<std::string> names = engine::Resources::List(folder);
    std::sort(names.begin(), names.end(), ByNumber);
    for (const std::string& name : names) {
      const std::string path = std::string(folder) + "/" + name;
      const std::optional<std::string> file = engine::Resources::Resolve(path);
      // A name that does not resolve stays in the list with this message, so it is reported as a
      // faulty design instead of vanishing from the count.
      Design d{path, std::nullopt, path + ": no such resource"};
      if (file) d.text = engine::ReadFile(*file, &d.readError);
      out.push_back(std::move(d));
    }
  }
  return out;
}

// The scene a level is built in: the registry, the project settings and the assistants.
bool BuildScene() {
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level >= LogLevel::Error) errors.push_back(line);
  });
  // Declared after `errors`, so it is destroyed first: the sink, which holds a reference to that
  // list, is gone before the list is. It also covers the early returns.
  struct SinkReset {
    ~SinkReset() { Log::SetSink({}); }
  } sinkReset;
  GameObject* registryTemplate = nullptr;
  try {
    registryTemplate = engine::TemplateLibrary::Load("Content");
  } catch (const std::exception& e) {
    std::printf("FAULT  the template registry does not load: %s\n", e.what());
    return false;
  }
  if (!registryTemplate) {
    std::printf("FAULT  the template registry \"Content\" is missing\n");
    return false;
  }
  engine::TemplateLibrary::Instantiate(registryTemplate);
  GameObject::Create("Project")->AddComponent<Project>();
  auto* assistants = GameObject::Create("Assistants");
  assistants->AddComponent<FieldAssistant>();
  assistants->AddComponent<SessionAssistant>();
  // A template that does not load is said once, though each template naming it says it again.
  std::set<std::string> said;
  for (const std::string& e : errors)
    if (said.insert(e).second) std::printf("FAULT  the template registry: %s\n", e.c_str());
  if (!Content::HasMain() || !Content::main()->IsInitialized()) {
    std::printf("FAULT  the template registry is not initialised\n");
    return false;
  }
  // Errors that were only logged also count as failure, and the run then stops before any resource
  // or design is checked.
  return errors.empty();
}

std::string Goals(const SessionInfo& session) {
  std::string text;
  for (ILevelGoal* goal : session.GetGoals()) {
    if (!text.empty()) text += "+";
    text += goal->gameObject()->name;
  }
  return text.empty() ? "none" : text;
}

// A message that names the design once: the reader's messages start with its name already.
std::string Named(const Design& d, const std::string& message) {
  // A search from position 0 backwards can match only at the start, so this is a prefix test.
  if (message.rfind(d.name, 0) == 0) return message;
  return d.name + ": " + message;
}

// Loads and builds one design; the fault, or nothing when it is sound. Warnings go to `warnings`.
std::optional<std::string> Check(const Design& d, std::string& summary, std::vector<std::string>& warnings) {
  // A fault ends the check at once, so a design is reported with its first fault only. Warnings
  // collected before it stay in `warnings`, and the caller prints them all the same.
  if (!d.text) return d.readError;

  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level >= LogLevel::Error) errors.push_back(line);
  });
  struct SinkReset {
    ~SinkReset() { Log::SetSink({}); }
  } sinkReset;

  std::shared_ptr<SessionInfo> session;
  try {
    std::shared_ptr<LevelDesign> design = LevelDesign::Preload(*d.text, d.name);
    std::shared_ptr<LevelDesign> loaded = design->Load();
    for (const std::string& w : DesignCheck::Warnings(*loaded)) warnings.push_back(Named(d, w));
    if (auto never = DesignCheck::NoMovePossible(*loaded)) return Named(d, *never);
    // What the design gets wrong about its board contents.
    for (const DesignNote& note : ContentDesignCheck::Check(*loaded)) {
      if (!note.warning) return Named(d, note.text);
      warnings.push_back(Named(d, note.text));
    }
    // The tutorial script: every element the game would drop, and every slot it points at that the
    // board lacks.
    for (LevelExtensionInfo& info : loaded->extensions) {
      if (!dynamic_cast<Dialogue*>(info.extension.get())) continue;
      const auto hasSlot = [&](int2 at) {
        return std::any_of(loaded->slots.begin(), loaded->slots.end(), [&](const auto& s) { return s.position == at; });
      };
      for (const ScriptProblem& p : Dialogue::Check(Dialogue::GetActionParameter(info).Text, hasSlot))
        return Named(d, "tutorial script line " + std::to_string(p.line) +
                            (p.element.empty() ? "" : " <" + p.element + ">") + ": " + p.message);
    }
    // The character path: every flagged side leads to a slot of the board.
    for (LevelExtensionInfo& info : loaded->extensions) {
      if (!dynamic_cast<CharacterMovePath*>(info.extension.get())) continue;
      for (SlotExtension& record : info.slotParameters)
        for (Side side : {Side::Right, Side::Top, Side::Left, Side::Bottom}) {
          const std::string name = ToString(side);
          // A side counts as flagged only when its parameter is present and true.
          if (!record.HasParameter(name) || !record.Item(name).Bool()) continue;
          const int2 next = record.coord + side;
          if (!std::any_of(loaded->slots.begin(), loaded->slots.end(),
                           [&](const auto& s) { return s.position == next; }))
            return Named(d, "character path: " + record.coord.ToString() + " is flagged " + name + " towards " +
                                next.ToString() + ", which is no slot");
        }
    }
    session = std::make_shared<SessionInfo>(loaded);
  } catch (const std::exception& e) {
    return Named(d, e.what());
  }
  // The returns above come before a session is current or a field is begun, so they need none of
  // the teardown at the end. From here on the function must run through to it.
  SessionInfo::current = session;

  FieldAssistant* field = FieldAssistant::main();
  engine::RoutineHandle build = field->StartCoroutine(field->CreateField(), "CreateField");
  int frames = 0;
  // The build is a coroutine that advances as the world steps. The frame limit ends the wait for
  // one that never finishes.
  while (build.IsRunning() && frames < kMaxFrames) {
    engine::World::Get().Step(1.f / 60.f);
    ++frames;
  }

  // The first matching cause wins: a build out of time, then the build's own error, then a wrong
  // slot count, and last the first error logged since the sink was set, which includes the loading
  // stage.
  std::optional<std::string> fault;
  const LevelDesign& design = *session->design();
  if (build.IsRunning()) fault = "the field was not built after " + std::to_string(kMaxFrames) + " frames";
  else if (field->buildError) fault = *field->buildError;
  else if (Slot::all.size() != design.slots.size())
    fault = "the field has " + std::to_string(Slot::all.size()) + " slots, the design " +
            std::to_string(design.slots.size());
  else if (!errors.empty()) fault = errors.front();

  if (!fault) {
    char line[256];
    // A deep design shows its deep height: width 9 and deep height 18 begin the line with "9x18
    // deep". Text beyond 255 characters is cut off.
    std::snprintf(line, sizeof line, "%dx%d%s  %3zu slots  %d colours  %2d moves  stars %d/%d/%d  goals %s  %d frames",
                  design.width(), design.deep ? design.deepHeight : design.height(), design.deep ? " deep" : "",
                  design.slots.size(), design.colorCount, design.movesCount, design.firstStarScore,
                  design.secondStarScore, design.thirdStarScore, Goals(*session).c_str(), frames);
    summary = line;
  }

  // Coroutines stop first, so a build that ran out of time cannot go on while its field is
  // removed. The field must be gone before the next design, because the slot count above is taken
  // from the shared `Slot::all`.
  field->StopAllCoroutines();
  field->RemoveField();
  SessionInfo::current = nullptr;
  engine::World::Get().Step(1.f / 60.f);
  if (fault) return Named(d, *fault);
  return fault;
}

}  // namespace

int RunValidate(const std::vector<std::string>& args) {
  // Faults are gathered from logged errors, so a stricter level is lowered to let those lines
  // through.
  if (Log::Level() > LogLevel::Error) Log::SetLevel(LogLevel::Error);
  // "--seeds N" and "--jobs J" first: the seeds of the star check (0 leaves it out) and how many
  // worker processes play it at a time (the machine's cores by default).
  int starSeeds = 3;
  long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  int jobs = cores > 0 ? int(cores) : 1;
  std::vector<std::string> files = args;
  // Options are read only from the front, and the first other argument starts the file list. A
  // repeated option takes its last value.
  while (!files.empty() && (files.front() == "--seeds" || files.front() == "--jobs")) {
    const bool isSeeds = files.front() == "--seeds";
    char* end = nullptr;
    // A missing number becomes -1 with `end` still null. "12x" leaves `end` on the "x", and a
    // number too large for a long is clamped, so the range tests below refuse each of these.
    const long n = files.size() > 1 ? std::strtol(files[1].c_str(), &end, 10) : -1;
    if (isSeeds && (files.size() < 2 || !end || *end || n < 0 || n > 100)) {
      std::printf("FAULT  --seeds wants a number from 0 to 100\n");
      return 2;
    }
    if (!isSeeds && (files.size() < 2 || !end || *end || n < 1 || n > 256)) {
      std::printf("FAULT  --jobs wants a number from 1 to 256\n");
      return 2;
    }
    (isSeeds ? starSeeds : jobs) = int(n);
    files.erase(files.begin(), files.begin() + 2);
  }
  std::vector<Design> designs;
  if (files.empty()) {
    designs = ShippedDesigns();
  } else {
    for (const std::string& f : files) {
      Design d{f, std::nullopt, {}};
      d.text = engine::ReadFile(f, &d.readError);
      designs.push_back(std::move(d));
    }
  }
  if (designs.empty()) {
    std::printf("FAULT  no level designs found\n");
    return 1;
  }
  // Played before the scene is built: every play forks from a runner with no world of its own.
  std::vector<StarCheckDesign> played;
  for (const Design& d : designs)
    if (d.text) played.push_back({d.name, *d.text});
  // Designs without text were left out, and 0 seeds returns an empty map without a play.
  const std::map<std::string, std::string> starWarnings = StarWarnings(played, starSeeds, jobs);
  if (!BuildScene()) return 1;
  // Has to follow the scene, since it walks the templates that loading the registry brought in.
  const int resourceFaults = CheckResources();

  int faulty = 0;
  for (const Design& d : designs) {
    std::string summary;
    std::vector<std::string> warnings;
    const std::optional<std::string> fault = Check(d, summary, warnings);
    // A design with a fault drops its star warning, as the fault has to be mended first.
    if (const auto it = starWarnings.find(d.name); it != starWarnings.end() && !fault) warnings.push_back(it->second);
    for (const std::string& w : warnings) std::printf("warn   %s\n", w.c_str());
    if (fault) {
      ++faulty;
      std::printf("FAULT  %s\n", fault->c_str());
    } else {
      std::printf("ok     %-24s %s\n", d.name.c_str(), summary.c_str());
    }
  }
  std::printf("%zu designs: %zu ok, %d faulty\n", designs.size(), designs.size() - size_t(faulty), faulty);
  engine::World::Get().Clear();
  // The printed summary counts designs only, so it can say 0 faulty while a resource fault still
  // makes the result 1.
  return faulty || resourceFaults ? 1 : 0;
}

// Level design costs on a 9 x 9 design of the shipped sets: reading and parsing it, and building
// its field headless (every frame of the build).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/common/Bootstrap.h"
#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"

using namespace engine;

namespace {

// The scene a level is built in, with the game's templates.
FieldAssistant* Scene() {
  Log::SetLevel(LogLevel::Error);
  RegisterAllTypes();
  // Templates, world and live content list are static state shared by the benchmarks in this
  // program, so they are emptied before the scene is built anew.
  TemplateLibrary::Clear();
  World::Get().Clear();
  ILiveContent::ClearList();
  TemplateLibrary::Instantiate(TemplateLibrary::Load("Content"));
  GameObject::Create("Project")->AddComponent<Project>();
  auto* assistants = GameObject::Create("Assistants");
  assistants->AddComponent<SessionAssistant>();
  return assistants->AddComponent<FieldAssistant>();
}

// The first shipped 9 x 9 design without holes.
std::string NineByNine() {
  // ZumbrelLevels is searched before Levels. A full 9 x 9 board has 81 slots, so a design with 80
  // has a hole and is passed over, as is a deep one.
  for (const char* folder : {"ZumbrelLevels", "Levels"})
    for (const auto& name : Resources::List(folder)) {
      const std::string path = std::string(folder) + "/" + name;
      auto d = LevelDesign::Parse(*Resources::LoadText(path), path);
      if (d->fieldSize == int2(9, 9) && !d->deep && d->slots.size() == 81) return path;
    }
  // An empty path means no design fitted; both benchmarks test for it and skip with an error.
  return {};
}

void BM_ReadDesign9x9(benchmark::State& state) {
  // Called for its set-up alone; the returned field is not needed for reading a design.
  Scene();
  const std::string path = NineByNine();
  if (path.empty()) {
    state.SkipWithError("no 9x9 design");
    return;
  }
  for (auto _ : state) {
    auto text = Resources::LoadText(path);
    auto design = LevelDesign::Preload(*text, path)->Load();
    benchmark::DoNotOptimize(design);
  }
}
BENCHMARK(BM_ReadDesign9x9)->Unit(benchmark::kMicrosecond);

void BM_BuildField9x9(benchmark::State& state) {
  FieldAssistant* field = Scene();
  const std::string path = NineByNine();
  if (path.empty()) {
    state.SkipWithError("no 9x9 design");
    return;
  }
  // Parsed once outside the loop, so the timing below covers building only, and each pass wraps
  // the same design in a new SessionInfo.
  auto design = LevelDesign::Parse(*Resources::LoadText(path), path);
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SessionInfo::current = std::make_shared<SessionInfo>(design);
    state.ResumeTiming();

    // The build is a coroutine, so the world is stepped by hand, 1/60 s at a time, until it ends;
    // all these steps count towards the measured time.
    RoutineHandle build = field->StartCoroutine(field->CreateField(), "CreateField");
    while (build.IsRunning()) {
      World::Get().Step(1.f / 60.f);
      ++frames;
    }

    state.PauseTiming();
    // SkipWithError does not leave the loop body, so the clean-up below still runs after a failed
    // build.
    if (field->buildError || Slot::all.size() != 81) state.SkipWithError("the field was not built");
    // Removing the field, dropping the session and stepping once more happen with the clock
    // paused, so teardown is not measured and the next pass does not build over the old field.
    field->RemoveField();
    SessionInfo::current.reset();
    World::Get().Step(1.f / 60.f);
    state.ResumeTiming();
  }
  // frames adds up over all passes and kAvgIterations divides by their number: 3 builds of 40
  // frames make 120 and are reported as 40.
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildField9x9)->Unit(benchmark::kMicrosecond);

}  // namespace

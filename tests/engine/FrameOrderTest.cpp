// The frame's loops over components (fixed steps, start hooks, updates, late updates) while
// objects are activated, deactivated, moved, made and destroyed from inside those loops: each
// row asserts the exact sequence of hook calls over two frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// Shared by every probe, so calls on different objects end up in one sequence in the order they
// happened.
std::vector<std::string> journal;

// The four hooks that can carry an action. Awake, enable, disable and destroy are written down but
// cannot trigger anything.
enum Hook { kAtFixed, kAtStart, kAtUpdate, kAtLate };

// Writes down every hook as "<object>.<hook>" and runs what the row asks of it at one hook of one
// frame.
struct Probe : Component {
  // Each entry holds the hook, the value of Time::frameCount at which it is due, and what to run.
  // A spent entry stays in the list with an empty function.
  std::vector<std::tuple<Hook, long, std::function<void()>>> actions;

  void At(Hook hook, long frame, std::function<void()> action) { actions.emplace_back(hook, frame, std::move(action)); }

  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start", kAtStart); }
  void FixedUpdate() override { Note("fixed", kAtFixed); }
  void Update() override { Note("update", kAtUpdate); }
  void LateUpdate() override { Note("late", kAtLate); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) { journal.push_back(name() + "." + what); }
  // Writes the entry before running actions, so whatever an action causes is listed after the hook
  // that caused it, as in "a.update c.enable d.enable".
  void Note(const char* what, Hook hook) {
    Note(what);
    // Goes by index and reads the size anew each time, because an action may call At and make the
    // vector reallocate.
    for (size_t i = 0; i < actions.size(); ++i) {
      auto& [h, frame, action] = actions[i];
      if (h != hook || frame != Time::frameCount || !action) continue;
      // Taken out and cleared before the call, so it runs once even if the same hook is entered
      // again, and the local copy survives a reallocation of the list.
      auto run = std::move(action);
      action = nullptr;
      run();
    }
  }
};

// On an inactive object the probe's awake and enable wait until the object is activated; on an
// active one they run inside this call.
Probe* ProbeOn(GameObject* go) { return go->AddComponent<Probe>(); }

// Four objects made in this order, each with a probe; d is a child of c.
struct Scene {
  GameObject *a, *b, *c, *d;
  // Used only by the cloning row: the template is loaded in arrange, and the clone made in frame 2
  // is needed again in frame 3.
  GameObject* templ = nullptr;
  GameObject* clone = nullptr;
  Probe* P(GameObject* go) const { return go->GetComponent<Probe>(); }
};

// One scenario with the hook sequences expected in frames 2 and 3. Frame 3 shows whether the
// change left the component lists in good order or only looked right in the frame it happened.
struct Row {
  const char* what;
  // Runs after the first frame, outside the frame; the hooks it causes are not recorded.
  std::function<void(Scene&)> arrange;
  const char* frame2;
  const char* frame3;
};

// Gives one line in the form of the rows' expected text, such as "a.fixed b.fixed", so that a
// mismatch shows both whole sequences.
std::string Joined() {
  std::string out;
  for (const auto& e : journal) out += (out.empty() ? "" : " ") + e;
  return out;
}

class FrameOrderTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // A function-local static, so the type is registered once per process however often the
    // fixture is set up. The cloning row needs the name, because its JSON refers to the component
    // by it.
    static const bool registered = [] {
      ComponentRegistry::Register<Probe>("FrameOrderProbe");
      return true;
    }();
    (void)registered;
    journal.clear();
  }
};

constexpr const char* kAll =
    "a.fixed b.fixed c.fixed d.fixed a.update b.update c.update d.update a.late b.late c.late d.late";
constexpr const char* kOnlyAB = "a.fixed b.fixed a.update b.update a.late b.late";

// Each arrange captures the Scene by reference in its actions; that works because the Scene lives
// until both recorded frames have run. Frame numbers in At are 2 or 3, since frame 1 is over when
// arrange runs.
const Row kRows[] = {
    {"re-activated ahead of the update loop is updated in the same frame",
     [](Scene& s) {
       s.c->SetActive(false);
       // Enabling happens inside SetActive, parent before child, so both enables come before
       // b.update. The loop then reaches c and d at their usual places.
       s.P(s.a)->At(kAtUpdate, 2, [&s] { s.c->SetActive(true); });
     },
     "a.fixed b.fixed a.update c.enable d.enable b.update c.update d.update a.late b.late c.late d.late", kAll},
    {"re-activated behind the update loop waits for the late loop",
     [](Scene& s) {
       s.a->SetActive(false);
       // The update loop has already passed a's place, so a is not updated this frame. In the late
       // loop it comes first again: the order follows creation, not the moment of activation.
       s.P(s.c)->At(kAtUpdate, 2, [&s] { s.a->SetActive(true); });
     },
     "b.fixed c.fixed d.fixed b.update c.update a.enable d.update a.late b.late c.late d.late", kAll},
    {"a parent deactivated ahead takes its child out too",
     [](Scene& s) { s.P(s.b)->At(kAtUpdate, 2, [&s] { s.c->SetActive(false); }); },
     "a.fixed b.fixed c.fixed d.fixed a.update b.update c.disable d.disable a.late b.late", kOnlyAB},
    {"deactivated during its own update",
     [](Scene& s) { s.P(s.c)->At(kAtUpdate, 2, [&s] { s.c->SetActive(false); }); },
     "a.fixed b.fixed c.fixed d.fixed a.update b.update c.update c.disable d.disable a.late b.late", kOnlyAB},
    // Coming back a frame after leaving: its entry was squeezed out at the end of the frame it left.
    {"re-activated behind the update loop a frame after it left",
     [](Scene& s) {
       s.a->SetActive(false);
       // Frame 2 runs wholly without a. When it returns in frame 3 it must get its old place
       // before b back, not one at the end.
       s.P(s.c)->At(kAtUpdate, 3, [&s] { s.a->SetActive(true); });
     },
     "b.fixed c.fixed d.fixed b.update c.update d.update b.late c.late d.late",
     "b.fixed c.fixed d.fixed b.update c.update a.enable d.update a.late b.late c.late d.late"},
    {"re-activated ahead of the update loop a frame after it left",
     [](Scene& s) {
       s.c->SetActive(false);
       s.P(s.a)->At(kAtUpdate, 3, [&s] { s.c->SetActive(true); });
     },
     kOnlyAB, "a.fixed b.fixed a.update c.enable d.enable b.update c.update d.update a.late b.late c.late d.late"},
    {"re-activated behind the fixed loop a frame after it left",
     [](Scene& s) {
       s.a->SetActive(false);
       s.b->SetActive(false);
       s.P(s.c)->At(kAtFixed, 3, [&s] {
         // b is activated before a on purpose. The enables follow the order of these calls, yet
         // the update loop afterwards visits a before b.
         s.b->SetActive(true);
         s.a->SetActive(true);
       });
     },
     "c.fixed d.fixed c.update d.update c.late d.late",
     "c.fixed b.enable a.enable d.fixed a.update b.update c.update d.update a.late b.late c.late d.late"},
    {"deactivated then re-activated ahead within one late loop",
     [](Scene& s) {
       // c leaves and comes back before the late loop reaches it, so it is visited once, as if
       // nothing had happened, apart from the disable and enable calls.
       s.P(s.a)->At(kAtLate, 2, [&s] { s.c->SetActive(false); });
       s.P(s.b)->At(kAtLate, 2, [&s] { s.c->SetActive(true); });
     },
     "a.fixed b.fixed c.fixed d.fixed a.update b.update c.update d.update "
     "a.late c.disable d.disable b.late c.enable d.enable c.late d.late",
     kAll},
    {"re-activated ahead of the fixed loop gets its fixed step",
     [](Scene& s) {
       s.b->SetActive(false);
       s.P(s.a)->At(kAtFixed, 2, [&s] { s.b->SetActive(true); });
     },
     "a.fixed b.enable b.fixed c.fixed d.fixed a.update b.update c.update d.update a.late b.late c.late d.late", kAll},
    {"added while inactive, activated by a fixed step: its fixed step comes before its start",
     [](Scene& s) {
       GameObject* e = GameObject::Create("e");
       e->SetActive(false);
       // Adding to an inactive object runs no awake yet, but the component exists before the frame
       // begins. That is why it still gets a fixed step in frame 2, unlike an object made during
       // the fixed loop.
       ProbeOn(e);
       s.P(s.a)->At(kAtFixed, 2, [e] { e->SetActive(true); });
     },
     "a.fixed e.awake e.enable b.fixed c.fixed d.fixed e.fixed e.start "
     "a.update b.update c.update d.update e.update a.late b.late c.late d.late e.late",
     "a.fixed b.fixed c.fixed d.fixed e.fixed a.update b.update c.update d.update e.update "
     "a.late b.late c.late d.late e.late"},
    {"activated behind the start loop starts the next frame",
     [](Scene&) {
       GameObject* e = GameObject::Create("e");
       e->SetActive(false);
       ProbeOn(e);
       // f is created after e, so when f starts, the start loop has already passed e. In frame 2 e
       // is awake and enabled but gets no update or late update, because these wait for its start.
       ProbeOn(GameObject::Create("f"))->At(kAtStart, 2, [e] { e->SetActive(true); });
     },
     "a.fixed b.fixed c.fixed d.fixed f.fixed f.start e.awake e.enable "
     "a.update b.update c.update d.update f.update a.late b.late c.late d.late f.late",
     "a.fixed b.fixed c.fixed d.fixed e.fixed f.fixed e.start a.update b.update c.update d.update e.update f.update "
     "a.late b.late c.late d.late e.late f.late"},
    {"activated ahead of the start loop starts in the same frame",
     [](Scene&) {
       // The same objects as in the row above but with f created first, so e lies ahead of the
       // start loop and gets its start, update and late update in frame 2.
       Probe* f = ProbeOn(GameObject::Create("f"));
       GameObject* e = GameObject::Create("e");
       e->SetActive(false);
       ProbeOn(e);
       f->At(kAtStart, 2, [e] { e->SetActive(true); });
     },
     "a.fixed b.fixed c.fixed d.fixed f.fixed f.start e.awake e.enable e.start "
     "a.update b.update c.update d.update f.update e.update a.late b.late c.late d.late f.late e.late",
     "a.fixed b.fixed c.fixed d.fixed f.fixed e.fixed a.update b.update c.update d.update f.update e.update "
     "a.late b.late c.late d.late f.late e.late"},
    {"made during the update loop waits for the next frame",
     [](Scene& s) { s.P(s.a)->At(kAtUpdate, 2, [] { ProbeOn(GameObject::Create("g")); }); },
     "a.fixed b.fixed c.fixed d.fixed a.update g.awake g.enable b.update c.update d.update "
     "a.late b.late c.late d.late",
     "a.fixed b.fixed c.fixed d.fixed g.fixed g.start a.update b.update c.update d.update g.update "
     "a.late b.late c.late d.late g.late"},
    {"made during a fixed step gets no fixed step of its own until the next one, but starts this frame",
     [](Scene& s) { s.P(s.a)->At(kAtFixed, 2, [] { ProbeOn(GameObject::Create("g")); }); },
     "a.fixed g.awake g.enable b.fixed c.fixed d.fixed g.start a.update b.update c.update d.update g.update "
     "a.late b.late c.late d.late g.late",
     "a.fixed b.fixed c.fixed d.fixed g.fixed a.update b.update c.update d.update g.update "
     "a.late b.late c.late d.late g.late"},
    {"made during the start loop starts the next frame",
     [](Scene&) {
       // g comes after f in creation order and still waits: a component made while the start loop
       // runs is not part of that loop, whereas one that existed before and is activated ahead is.
       ProbeOn(GameObject::Create("f"))->At(kAtStart, 2, [] { ProbeOn(GameObject::Create("g")); });
     },
     "a.fixed b.fixed c.fixed d.fixed f.fixed f.start g.awake g.enable a.update b.update c.update d.update f.update "
     "a.late b.late c.late d.late f.late",
     "a.fixed b.fixed c.fixed d.fixed f.fixed g.fixed g.start a.update b.update c.update d.update f.update g.update "
     "a.late b.late c.late d.late f.late g.late"},
    {"added inactive and activated during the update loop waits for the next frame",
     [](Scene& s) {
       s.P(s.a)->At(kAtUpdate, 2, [] {
         GameObject* h = GameObject::Create("h");
         h->SetActive(false);
         ProbeOn(h);
         // Awake and enable run at this call, but start has to come before any update, and the
         // start loop of this frame is over.
         h->SetActive(true);
       });
     },
     "a.fixed b.fixed c.fixed d.fixed a.update h.awake h.enable b.update c.update d.update "
     "a.late b.late c.late d.late",
     "a.fixed b.fixed c.fixed d.fixed h.fixed h.start a.update b.update c.update d.update h.update "
     "a.late b.late c.late d.late h.late"},
    {"destroyed while inactive is not visited even when activated again",
     [](Scene& s) {
       s.c->SetActive(false);
       s.P(s.a)->At(kAtUpdate, 2, [&s] { GameObject::Destroy(s.c); });
       // The pointer is still readable here because destruction is completed at the end of the
       // frame. Activating the doomed object causes no enable, and only the destroy hooks follow.
       s.P(s.b)->At(kAtUpdate, 2, [&s] { s.c->SetActive(true); });
     },
     "a.fixed b.fixed a.update b.update a.late b.late c.destroy d.destroy", kOnlyAB},
    {"destroyed while inactive before the frame",
     [](Scene& s) {
       s.c->SetActive(false);
       // Called between frames, yet the destroy hooks appear in frame 2's record: they wait for
       // the end of the next frame instead of running at once.
       GameObject::Destroy(s.c);
     },
     "a.fixed b.fixed a.update b.update a.late b.late c.destroy d.destroy", kOnlyAB},
    {"moved out from under an inactive parent ahead of the loop",
     [](Scene& s) {
       s.c->SetActive(false);
       // d was inactive only through its parent, so leaving c enables it at once, and the loop
       // still reaches it. c itself stays inactive.
       s.P(s.a)->At(kAtUpdate, 2, [&s] { s.d->transform()->SetParent(nullptr); });
     },
     "a.fixed b.fixed a.update d.enable b.update d.update a.late b.late d.late",
     "a.fixed b.fixed d.fixed a.update b.update d.update a.late b.late d.late"},
    {"moved under an inactive parent ahead of the loop",
     [](Scene& s) {
       s.c->SetActive(false);
       // The reverse case: b keeps its own active flag but is disabled by its new parent at the
       // moment of the move, before the loop reaches it.
       s.P(s.a)->At(kAtUpdate, 2, [&s] { s.b->transform()->SetParent(s.c->transform()); });
     },
     "a.fixed b.fixed a.update b.disable a.late", "a.fixed a.update a.late"},
    {"disabled ahead is passed over, enabled again ahead is visited",
     [](Scene& s) {
       // Switches off one component, not the object, so the child d is still updated and gets no
       // disable of its own.
       s.P(s.a)->At(kAtUpdate, 2, [&s] { s.P(s.c)->SetEnabled(false); });
       s.P(s.b)->At(kAtLate, 2, [&s] { s.P(s.c)->SetEnabled(true); });
     },
     "a.fixed b.fixed c.fixed d.fixed a.update c.disable b.update d.update a.late b.late c.enable c.late d.late",
     kAll},
    {"cloned during the update loop with an inactive child, the child activated the next frame",
     [](Scene& s) {
       s.templ = TemplateLibrary::LoadText(R"({"name": "t", "components": [{"type": "FrameOrderProbe"}],
         "children": [{"name": "tl", "components": [{"type": "FrameOrderProbe"}]},
                      {"name": "tu", "active": false, "components": [{"type": "FrameOrderProbe"}]}]})",
                                           "FrameOrderProbe.json");
       s.P(s.a)->At(kAtUpdate, 2, [&s] { s.clone = TemplateLibrary::Instantiate(s.templ); });
       // tu wakes while the update loop runs, so it has no start in frame 3 and takes no part in
       // the update or late loops, although its parent t, started earlier in that frame, does.
       s.P(s.b)->At(kAtUpdate, 3, [&s] { s.clone->transform()->Find("tu")->gameObject()->SetActive(true); });
     },
     "a.fixed b.fixed c.fixed d.fixed a.update t.awake t.enable tl.awake tl.enable b.update c.update d.update "
     "a.late b.late c.late d.late",
     "a.fixed b.fixed c.fixed d.fixed t.fixed tl.fixed t.start tl.start a.update b.update tu.awake tu.enable "
     "c.update d.update t.update tl.update a.late b.late c.late d.late t.late tl.late"},
};
}  // namespace

TEST_F(FrameOrderTest, ActivityChangesDuringTheLoopsKeepCreationOrderAndTheFrameOfEveryHook) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    // Each row begins from an empty world. Clear must also restart the frame count, as the check
    // for frame 1 below would otherwise fail from the second row on.
    World::Get().Clear();
    TemplateLibrary::Clear();
    Scene s;
    s.a = GameObject::Create("a");
    s.b = GameObject::Create("b");
    s.c = GameObject::Create("c");
    s.d = GameObject::Create("d", s.c->transform());
    for (GameObject* go : {s.a, s.b, s.c, s.d}) ProbeOn(go);
    // A step of exactly the fixed length gives one fixed step per frame, which is why each object
    // has a single fixed entry in a row.
    World::Get().Step(Time::fixedDeltaTime);
    // Actions are bound to frame numbers, so with any other count they would run in the wrong
    // frame or not at all; the test stops here instead.
    ASSERT_EQ(Time::frameCount, 1);
    row.arrange(s);
    // Drops the awake, enable and start calls of frame 1 and whatever arrange caused.
    journal.clear();
    World::Get().Step(Time::fixedDeltaTime);
    EXPECT_EQ(Joined(), row.frame2);
    journal.clear();
    World::Get().Step(Time::fixedDeltaTime);
    EXPECT_EQ(Joined(), row.frame3);
    journal.clear();
  }
}

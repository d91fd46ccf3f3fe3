/*
 * Checks the object model through small components that write their hook calls to a journal: life
 * cycle, weak references, activation, transforms, scene changes, time and component lookup. A test
 * builds objects, advances the world with Step and compares the journal or the state. Changes such
 * as SetActive act at once, while destruction and scene loading are completed at the end of a
 * Step. Tests therefore look both before and after that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
std::vector<std::string> journal;

struct Hooks : Component {
  // Has a default because construction, awake and enable run inside AddComponent, before the
  // caller can assign another id.
  std::string id = "h";
  void OnConstructed() override { journal.push_back(id + ":constructed"); }
  void Awake() override { journal.push_back(id + ":awake"); }
  void OnEnable() override { journal.push_back(id + ":enable"); }
  void Start() override { journal.push_back(id + ":start"); }
  void Update() override { journal.push_back(id + ":update"); }
  void LateUpdate() override { journal.push_back(id + ":late"); }
  void OnDisable() override { journal.push_back(id + ":disable"); }
  void OnDestroy() override { journal.push_back(id + ":destroy"); }
};

class ObjectTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    journal.clear();
  }
};
}  // namespace

TEST_F(ObjectTest, HooksRunInFrameOrder) {
  auto* h = GameObject::Create("a")->AddComponent<Hooks>();
  EXPECT_EQ(journal, (std::vector<std::string>{"h:constructed", "h:awake", "h:enable"}));
  journal.clear();
  // The first frame brings start, and the update follows in the same frame.
  World::Get().Step(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"h:start", "h:update", "h:late"}));
  journal.clear();
  GameObject::Destroy(h->gameObject());
  World::Get().Step(0.016f);
  // A destroyed object gets no more updates; its hooks run at the end of the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"h:disable", "h:destroy"}));
}

TEST_F(ObjectTest, WeakReferenceReadsEmptyOnceTheObjectIsGone) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  auto* c = child->AddComponent<Hooks>();
  Ref<GameObject> rp(parent), rc(child);
  Ref<Hooks> rh(c);
  // Destroying the parent marks the child as well, which the checks on the child's references rely
  // on.
  GameObject::Destroy(parent);
  EXPECT_TRUE(rc);               // readable until the end of the frame
  EXPECT_FALSE(rc.IsPresent());  // but no longer present
  EXPECT_TRUE(child->IsDestroyed());
  World::Get().Step(0.016f);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rh);
  EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(ObjectTest, DeactivatingRunsDisableAndHidesChildren) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  // The id is set after the first hooks have been written down as "h", so the journal is cleared
  // before the part under test.
  child->AddComponent<Hooks>()->id = "c";
  journal.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched; only the combined state through the parent changes. That is
  // how it comes back when the parent does.
  EXPECT_TRUE(child->activeSelf());
  World::Get().Step(0.016f);
  // The disable was written inside SetActive. The Step added nothing: a component hidden before
  // its first frame gets neither start nor update.
  EXPECT_EQ(journal, (std::vector<std::string>{"c:disable"}));
  journal.clear();
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:enable"}));
}

TEST_F(ObjectTest, TransformsComposeParentPositionRotationAndScale) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->localPosition = {1, 2, 0};
  parent->transform()->localRotation = 90;
  parent->transform()->localScale = {2, 2, 1};
  auto* child = GameObject::Create("child", parent->transform());
  child->transform()->localPosition = {1, 0, 0};
  // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (1,
  // 2), which gives (1, 4).
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  // The setter has to undo the parent's transform: (5, 5) less (1, 2) is (4, 3), turned back (3,
  // -4), halved (1.5, -2) as the local position.
  child->transform()->SetPosition({5, 5, 0});
  Vector3 q = child->transform()->position();
  EXPECT_NEAR(q.x, 5, 1e-5);
  EXPECT_NEAR(q.y, 5, 1e-5);
  // Re-parenting keeps the world position by default.
  child->transform()->SetParent(nullptr);
  EXPECT_NEAR(child->transform()->localPosition->x, 5, 1e-5);
  EXPECT_EQ(parent->transform()->Find("child"), nullptr);
}

TEST_F(ObjectTest, SceneChangeKeepsOnlyObjectsMarkedToStay) {
  int built = 0;
  World::Get().RegisterScene("Menu", [&] {
    ++built;
    GameObject::Create("menu-root");
  });
  auto* keep = GameObject::Create("manager");
  GameObject::DontDestroyOnLoad(keep);
  Ref<GameObject> gone(GameObject::Create("level-root"));
  // Only requests the change. The old objects stay until the end of the next Step, when the
  // registered builder runs once.
  World::Get().LoadScene("Menu");
  EXPECT_EQ(built, 0);  // happens at the end of the frame
  World::Get().Step(0.016f);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(World::Get().sceneName(), "Menu");
  EXPECT_FALSE(gone);
  EXPECT_NE(GameObject::Find("manager"), nullptr);
  EXPECT_NE(GameObject::Find("menu-root"), nullptr);
}

TEST_F(ObjectTest, LongFramesAreClampedAndFixedStepsFollowScaledTime) {
  World::Get().Step(5.f);
  // Of the five seconds passed in, a third of a second is counted.
  EXPECT_FLOAT_EQ(Time::deltaTime, 1.f / 3.f);
  Time::timeScale = 0;
  double before = Time::time;
  World::Get().Step(0.1f);
  EXPECT_EQ(Time::time, before);
  // Unscaled time goes on while the scale is 0: 0.333 from the clamped frame plus 0.1 is about
  // 0.433.
  EXPECT_GT(Time::unscaledTime, 0.43);
}

namespace {
// Per-frame hooks declared at different places: the frame loop must find each of them.
struct Updater : Component {
  std::string id;
  void Update() override { journal.push_back(id + ":update"); }
};
// Declares no hook itself; the Update it inherits must still be called.
struct InheritsUpdate : Updater {};
struct FixedOnly : Component {
  std::string id;
  void FixedUpdate() override { journal.push_back(id + ":fixed"); }
};
class HiddenLate : public Component {
 public:
  std::string id;

 private:
  // Private in this class but an override of a virtual function, so a call through the base still
  // reaches it.
  void LateUpdate() override { journal.push_back(id + ":late"); }
};
struct StartOnly : Component {
  std::string id;
  void Start() override { journal.push_back(id + ":start"); }
};
// Sets the id after the component was added and hands the pointer back. None of these types writes
// anything during AddComponent, so no entry lacks its id.
template <class T>
T* Named(T* c, const char* id) {
  c->id = id;
  return c;
}
}  // namespace

TEST_F(ObjectTest, TheFrameFindsEveryHookWhereverItIsDeclaredInCreationOrder) {
  Named(GameObject::Create("a")->AddComponent<InheritsUpdate>(), "a");
  Named(GameObject::Create("b")->AddComponent<FixedOnly>(), "b");
  Named(GameObject::Create("c")->AddComponent<HiddenLate>(), "c");
  GameObject* sleeper = GameObject::Create("d");
  sleeper->SetActive(false);
  Named(sleeper->AddComponent<StartOnly>(), "d");
  // Added as a plain component pointer (its type is not registered): every hook is kept.
  Named(static_cast<Updater*>(GameObject::Create("e")->AddComponent(std::make_unique<Updater>())), "e");
  Named(GameObject::Create("f")->AddComponent<StartOnly>(), "f");

  World::Get().Step(Time::fixedDeltaTime);
  // Grouped by phase first, then by creation order within a phase, so a and e are updated together
  // although other objects were made between them.
  EXPECT_EQ(journal, (std::vector<std::string>{"b:fixed", "f:start", "a:update", "e:update", "c:late"}));

  // A component that was inactive starts once its object is active, before the updates.
  journal.clear();
  sleeper->SetActive(true);
  World::Get().Step(Time::fixedDeltaTime);
  // f is missing from the starts because start runs once per component, while d has its first one
  // now.
  EXPECT_EQ(journal, (std::vector<std::string>{"b:fixed", "d:start", "a:update", "e:update", "c:late"}));
}

namespace {
// Not a Component, so getting here from a Component pointer needs a cast across the object and may
// change the address.
struct Tinted {
  virtual ~Tinted() = default;
  int tint = 7;
};
struct Sized {
  virtual ~Sized() = default;
  float side = 2;
};
struct Plain : Component {};
struct Box : Component, Sized {};
struct TintedBox : Box, Tinted {};  // both interfaces away from the component's start
}  // namespace

// GetComponent keeps, per type of component, where the asked type sits in it: the answers must
// be dynamic_cast's for every pair, asked in any order, with destroyed components passed over.
TEST_F(ObjectTest, GetComponentGivesWhatACastGivesForEveryTypeAndSkipsDestroyedOnes) {
  GameObject* go = GameObject::Create("holder");
  auto* plain = go->AddComponent<Plain>();
  auto* box = go->AddComponent<Box>();
  auto* tinted = go->AddComponent<TintedBox>();
  for (int round = 0; round < 2; ++round) {  // the first round finds the places, the second reads them
    for (Component* c :
         {static_cast<Component*>(plain), static_cast<Component*>(box), static_cast<Component*>(tinted)}) {
      // For plain both sides are null, so a failed lookup is compared as well as a found address.
      EXPECT_EQ(Component::Cast<Sized>(c), dynamic_cast<Sized*>(c));
      EXPECT_EQ(Component::Cast<Tinted>(c), dynamic_cast<Tinted*>(c));
      EXPECT_EQ(Component::Cast<Box>(c), dynamic_cast<Box*>(c));
    }
    EXPECT_EQ(go->GetComponent<Tinted>(), static_cast<Tinted*>(tinted));
    EXPECT_EQ(go->GetComponent<Tinted>()->tint, 7);
    // Both box and tinted are Sized; the one added first is returned.
    EXPECT_EQ(go->GetComponent<Sized>(), static_cast<Sized*>(box));
    EXPECT_EQ(go->GetComponents<Sized>().size(), 2u);
  }
  // No Step follows, so the component is only marked as destroyed, and the lookups must already
  // pass over it.
  GameObject::Destroy(box);
  EXPECT_EQ(go->GetComponent<Sized>(), static_cast<Sized*>(tinted));
  // A TintedBox is also a Box, so it is what remains of the two.
  EXPECT_EQ(go->GetComponents<Box>(), std::vector<Box*>{tinted});
}

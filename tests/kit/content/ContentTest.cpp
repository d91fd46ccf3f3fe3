#include <gtest/gtest.h>

#include <vector>

#include "engine/Templates.h"
#include "engine/World.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
struct Piece : ILiveContent {
  int hp = 1;
  int initialized = 0, killed = 0;
  Ref<Transform> icon;
  static auto Fields() { return std::tuple{Field("hp", &Piece::hp), Field("icon", &Piece::icon)}; }
  void Initialize() override { ++initialized; }
  void OnKill() override { ++killed; }
};
struct Bigger : Piece {};
// An interface beside the live-content base, which therefore sits at an offset in the object.
struct Marked {
  virtual ~Marked() = default;
  int mark = 7;
};
struct MarkedPiece : Marked, Piece {};
// A type no object of which is made before the queries have been asked about it.
struct LatePiece : Piece {};
struct Helper : AssistantBase<Helper> {};

class ContentTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ILiveContent::ClearList();
    ComponentRegistry::Register<Piece>("TestPiece");
    ComponentRegistry::Register<Bigger>("TestBigger");
    a = TemplateLibrary::LoadText(R"({"name":"PieceA","components":[{"type":"TestPiece","hp":3,"icon":"Icon"}],
                                      "children":[{"name":"Icon"}]})",
                                  "PieceA.json");
    b = TemplateLibrary::LoadText(R"({"name":"PieceB","components":[{"type":"TestBigger","hp":5}]})", "PieceB.json");
    auto* host = GameObject::Create("Content");
    content = host->AddComponent<Content>();
    content->cItems = {{a, ""}, {b, ""}};
    content->Initialize();
  }
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  Content* content = nullptr;
};
}  // namespace

TEST_F(ContentTest, EmittedCloneCarriesItsTemplateNameAndOriginal) {
  auto* p = Content::Emit<Piece>("PieceA");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject()->name, "PieceA");
  EXPECT_EQ(p->original(), a);
  EXPECT_EQ(p->hp, 3);
  EXPECT_EQ(p->initialized, 1);
  // A reference inside the tree points at the clone's own child, not the template's.
  ASSERT_TRUE(p->icon);
  EXPECT_EQ(p->icon->gameObject()->transform()->parent(), p->transform());
  EXPECT_EQ(ILiveContent::all().size(), 1u);
}

TEST_F(ContentTest, EmitFromAReferenceClonesTheTemplateNotTheClone) {
  auto* first = Content::Emit<Piece>("PieceA");
  first->hp = 99;
  auto* second = Content::Emit<Piece>(first);
  EXPECT_EQ(second->hp, 3);
  EXPECT_EQ(second->original(), a);
  // No reference: the first template that carries the kind, in configured order.
  auto* third = Content::Emit<Piece>(static_cast<Piece*>(nullptr));
  EXPECT_EQ(third->original(), a);
  auto* big = Content::Emit<Bigger>(static_cast<Bigger*>(nullptr));
  EXPECT_EQ(big->original(), b);
}

// A template reference is known by the object itself, not by its name: a template renamed since it
// was registered is still one, an outside object named like one is not.
TEST_F(ContentTest, ATemplateReferenceIsKnownByItsObject) {
  auto* renamed = b->GetComponent<Bigger>();
  b->name = "PieceB (renamed)";
  auto* lookalike = GameObject::Create("PieceA")->AddComponent<Piece>();
  struct Case {
    const char* what;
    Piece* reference;
    GameObject* made;  // the template the clone comes from; none for a wrong reference
  };
  const Case cases[] = {{"the template", a->GetComponent<Piece>(), a},
                        {"a renamed template", renamed, b},
                        {"an object named like a template", lookalike, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Piece* clone = Content::Emit<Piece>(c.reference);
      ASSERT_NE(c.made, nullptr) << "a clone of a wrong reference";
      EXPECT_EQ(clone->original(), c.made);
      EXPECT_NE(clone->gameObject(), c.made);
    } catch (const ContentError& e) {
      EXPECT_EQ(c.made, nullptr) << e.what();
    }
  }
}

TEST_F(ContentTest, WrongNameAndWrongReferenceGiveTheFixedErrors) {
  try {
    Content::Emit<Piece>("Nope");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "This is a wrong name. Content manager dosn't contain anything like this.");
  }
  auto* stray = GameObject::Create("stray")->AddComponent<Piece>();
  try {
    Content::Emit<Piece>(stray);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(),
                 "This is a wrong reference. Use only original references from Content manager or instances which "
                 "was created by original reference.");
  }
  EXPECT_TRUE(ILiveContent::all().empty());
}

TEST_F(ContentTest, QueriesFilterByKindOriginalAndCondition) {
  auto* p1 = Content::Emit<Piece>("PieceA");
  Content::Emit<Piece>("PieceB");
  Content::Emit<Piece>("PieceA");
  EXPECT_EQ(ILiveContent::Count<Piece>(), 3);
  EXPECT_EQ(ILiveContent::Count<Bigger>(), 1);
  EXPECT_EQ(ILiveContent::Count<Piece>({}, a->GetComponent<Piece>()), 2);
  EXPECT_EQ(ILiveContent::GetAll<Piece>([](Piece* p) { return p->hp == 5; }).size(), 1u);
  EXPECT_FALSE(ILiveContent::Contains<Piece>([](Piece* p) { return p->hp == 7; }));
  auto list = Content::GetTemplateList<Piece>([](Piece* p) { return p->hp > 4; });
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->gameObject(), b);
  EXPECT_TRUE(p1->EqualContent(ILiveContent::GetAll<Piece>().back()));
  EXPECT_TRUE(p1->EqualContent(a->GetComponent<Piece>()));
}

// Cast gives what dynamic_cast gives, for every type, however the type's bases are laid out; a
// condition that kills what it visits leaves the walk whole.
TEST_F(ContentTest, CastMatchesDynamicCastAndAConditionMayChangeTheList) {
  std::vector<ILiveContent*> made;
  for (int i = 0; i < 2; ++i) {
    made.push_back(GameObject::Create("piece")->AddComponent<Piece>());
    made.push_back(GameObject::Create("bigger")->AddComponent<Bigger>());
    made.push_back(GameObject::Create("marked")->AddComponent<MarkedPiece>());
  }
  for (ILiveContent* x : made) ILiveContent::Add(x);
  for (ILiveContent* x : made) {
    EXPECT_EQ(ILiveContent::Cast<Piece>(x), dynamic_cast<Piece*>(x));
    EXPECT_EQ(ILiveContent::Cast<Bigger>(x), dynamic_cast<Bigger*>(x));
    EXPECT_EQ(ILiveContent::Cast<Marked>(x), dynamic_cast<Marked*>(x));
    EXPECT_EQ(ILiveContent::Cast<MarkedPiece>(x), dynamic_cast<MarkedPiece*>(x));
  }
  EXPECT_EQ(ILiveContent::Cast<Piece>(nullptr), nullptr);
  EXPECT_EQ(ILiveContent::Cast<Marked>(made[2])->mark, 7);
  const std::vector<Piece*> pieces = ILiveContent::GetAll<Piece>();
  ASSERT_EQ(pieces.size(), 6u);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(pieces[i], dynamic_cast<Piece*>(made[i]));
  int visited = 0;
  const std::vector<Piece*> kept = ILiveContent::GetAll<Piece>([&](Piece* p) {
    ++visited;
    p->Kill();  // leaves the live list while the walk goes on
    return true;
  });
  EXPECT_EQ(visited, 6);
  EXPECT_EQ(kept, pieces);
  EXPECT_TRUE(ILiveContent::all().empty());
}

// Whether a listed object of a class exists, as a walk of the list finds it.
template <class T>
bool Walked() {
  for (const auto& ref : ILiveContent::all())
    if (ILiveContent* x = ref.get(); x && dynamic_cast<T*>(x)) return true;
  return false;
}

// Contains without a condition is answered from counts kept as objects join and leave the list;
// after every way of joining and leaving it says what a walk of the list says.
TEST_F(ContentTest, ContainsFollowsEveryWayOfJoiningAndLeavingTheList) {
  auto agrees = [](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(ILiveContent::Contains<ILiveContent>(), Walked<ILiveContent>());
    EXPECT_EQ(ILiveContent::Contains<Piece>(), Walked<Piece>());
    EXPECT_EQ(ILiveContent::Contains<Bigger>(), Walked<Bigger>());
    EXPECT_EQ(ILiveContent::AnyListed<Marked>(), Walked<Marked>());  // no component: asked directly
    EXPECT_EQ(ILiveContent::Contains<MarkedPiece>(), Walked<MarkedPiece>());
    EXPECT_EQ(ILiveContent::Contains<LatePiece>(), Walked<LatePiece>());
    auto strong = [](Piece* p) { return p->hp == 5; };
    EXPECT_EQ(ILiveContent::AnyOf<Piece>(strong), ILiveContent::Contains<Piece>(strong));
    EXPECT_EQ(ILiveContent::AnyOf<Marked>([](Marked* m) { return m->mark == 7; }), Walked<Marked>());
  };
  agrees("nothing listed");
  auto* piece = Content::Emit<Piece>("PieceA");
  auto* bigger = Content::Emit<Piece>("PieceB");
  auto* marked = GameObject::Create("marked")->AddComponent<MarkedPiece>();
  ILiveContent::Add(marked);
  agrees("made");
  ASSERT_TRUE(ILiveContent::Contains<Bigger>());
  ILiveContent::Unlist(bigger);  // a pool parks it
  agrees("parked");
  EXPECT_FALSE(ILiveContent::Contains<Bigger>());
  ILiveContent::Add(bigger);  // and hands it out again
  agrees("taken back");
  ILiveContent::Add(marked);  // listed twice, unlisted once: still listed
  ILiveContent::Unlist(marked);
  agrees("listed twice, unlisted once");
  EXPECT_TRUE(ILiveContent::AnyListed<Marked>());
  GameObject::Destroy(marked->gameObject());  // without Kill: its entry reads as empty once gone
  agrees("being destroyed");
  World::Get().Step(0.016f);
  agrees("destroyed without Kill");
  EXPECT_FALSE(ILiveContent::AnyListed<Marked>());
  auto* late = GameObject::Create("late")->AddComponent<LatePiece>();
  ILiveContent::Add(late);
  agrees("a type first listed late");
  EXPECT_TRUE(ILiveContent::Contains<LatePiece>());
  piece->Kill();
  late->Kill();
  World::Get().Step(0.016f);
  agrees("killed");
  ILiveContent::ClearList();
  agrees("list cleared");
  EXPECT_FALSE(ILiveContent::Contains<ILiveContent>());
  ILiveContent::Add(bigger);
  agrees("listed again after the clear");
  EXPECT_TRUE(ILiveContent::Contains<Piece>());
}

TEST_F(ContentTest, KillEverythingSkipsDestroyedEntriesAndEmptiesTheList) {
  auto* p1 = Content::Emit<Piece>("PieceA");
  auto* p2 = Content::Emit<Piece>("PieceB");
  Ref<Piece> r1(p1), r2(p2);
  GameObject::Destroy(p1->gameObject());  // destroyed without Kill: stays listed
  World::Get().Step(0.016f);
  EXPECT_FALSE(r1);
  EXPECT_EQ(ILiveContent::all().size(), 2u);
  EXPECT_EQ(ILiveContent::Count<Piece>(), 1);
  ILiveContent::KillEverything();
  EXPECT_TRUE(ILiveContent::all().empty());
  EXPECT_EQ(p2->killed, 1);
  EXPECT_TRUE(r2);  // readable until the end of the frame
  World::Get().Step(0.016f);
  EXPECT_FALSE(r2);
}

TEST_F(ContentTest, MainIsTheInstanceConstructedLast) {
  auto* h1 = GameObject::Create("h1")->AddComponent<Helper>();
  auto* h2 = GameObject::Create("h2")->AddComponent<Helper>();
  EXPECT_EQ(Helper::main(), h2);
  GameObject::Destroy(h2->gameObject());
  EXPECT_FALSE(Helper::HasMain());  // being destroyed: not present
  World::Get().Step(0.016f);
  EXPECT_EQ(Helper::main(), nullptr);  // not handed back to the earlier one
  (void)h1;
}

TEST_F(ContentTest, ClearDelegatesDropsEveryListenerOfEveryEvent) {
  int calls = 0;
  auto events = Project::AllEvents();
  EXPECT_EQ(events.size(), 21u);
  Project::onLevelStart.Add([&] { ++calls; });
  Project::onLevelStart.Add([&] { ++calls; });
  Project::onSlotContentDestroyed.Add([&](ISlotContent*) { ++calls; });
  Project::onPlayingModeChanged.Add([&](PlayingMode) { ++calls; });
  Project::onHitSolution.Add([&](HitContext*) { ++calls; });
  Project::onLevelStart.Invoke();
  EXPECT_EQ(calls, 2);  // a listener added twice runs twice
  Project::ClearDelegates();
  Project::onLevelStart.Invoke();
  Project::onSlotContentDestroyed.Invoke(nullptr);
  Project::onPlayingModeChanged.Invoke(PlayingMode(1));
  Project::onHitSolution.Invoke(nullptr);
  EXPECT_EQ(calls, 2);
}

TEST_F(ContentTest, ListenerOfADestroyedObjectIsSkipped) {
  auto* owner = GameObject::Create("listener");
  int calls = 0;
  Project::onScoreChanged.Add(owner, [&] { ++calls; });
  Project::onScoreChanged.Invoke();
  GameObject::Destroy(owner);
  World::Get().Step(0.016f);
  Project::onScoreChanged.Invoke();
  EXPECT_EQ(calls, 1);
  Project::ClearDelegates();
}

TEST_F(ContentTest, ProjectDrawsItsSeedInRange) {
  for (int i = 0; i < 200; ++i) {
    GameObject::Create("p")->AddComponent<Project>();
    ASSERT_GE(Project::randomSeed, 9);
    ASSERT_LT(Project::randomSeed, 999);
  }
}

TEST(TemplateErrors, NameTheFileAndTheFault) {
  struct Case {
    const char* text;
    const char* expect;
  };
  const Case cases[] = {
      {"{\"name\": \"X\",\n \"components\": [ }", "bad.json:2: syntax error"},
      {R"({"name":"X","components":[{"type":"NoSuchType"}]})", "unknown component type \"NoSuchType\""},
      {R"({"name":"X","components":[{"type":"TestPiece","icon":"Missing/Child"}]})",
       "missing reference \"Missing/Child\""},
      {R"({"name":"X","components":[{"type":"TestPiece","hp":"three"}]})", "template.components[0].hp: bad value"},
  };
  ComponentRegistry::Register<Piece>("TestPiece");
  for (const auto& c : cases) {
    try {
      TemplateLibrary::LoadText(c.text, "bad.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
  World::Get().Step(0.016f);
}

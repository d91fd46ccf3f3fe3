/*
 * Checks clips and skeleton animations from parsed text to what they do to live objects. Clips are
 * either sampled directly, alone or through a binding that keeps its targets between samples, or
 * played by Animation and Animator components while the world runs in fixed steps, so that each
 * event can be tied to a frame number. The binding tests take a fresh sample of the same clip as
 * the measure and demand the same pose after tree changes and time jumps. The skeleton tests read
 * a log of events and completions stamped with their frames, so both the frame and the order
 * within it matter.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Writes down every clip event it hears, with the frame it came in.
struct Listener : Component, AnimationEventReceiver {
  std::vector<std::pair<std::string, long>> heard;
  std::function<void(const AnimationEvent&)> also;
  // The event is written down before the extra handler runs, so it counts as heard even if that
  // handler starts another clip.
  void OnAnimationEvent(const AnimationEvent& e) override {
    heard.emplace_back(e.functionName + ":" + e.stringParameter, Time::frameCount);
    if (also) also(e);
  }
};

// The events stand out of time order in the text, with 0.5 before 0, while the tests expect them
// at their times. The last one sits exactly on the clip's length, where a clip that stops at its
// end must still fire it.
const char* kPop = R"({
  "name": "Pop", "length": 1.0,
  "tracks": [
    { "property": "scale", "keys": [[0, [1, 1]], [1, [3, 5]]] },
    { "path": "Icon", "property": "color", "keys": [[0, [1, 1, 1, 1]], [0.5, "#ff000080"]] },
    { "path": "Icon", "property": "active", "keys": [[0, true], [0.75, false]] },
    { "property": "rotation", "keys": [[0, 0], [1, 90]] } ],
  "events": [ { "time": 0.5, "function": "SoundShot", "parameter": "Pop" },
              { "time": 0, "function": "Begin" },
              { "time": 1.0, "function": "End" } ] })";

// The root carries the listener and its child Icon the sprite, which are the objects that the
// tracks with an empty path and with the path "Icon" pose.
class AnimationTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    root = GameObject::Create("chip");
    icon = GameObject::Create("Icon", root->transform());
    sprite = icon->AddComponent<SpriteRenderer>();
    listener = root->AddComponent<Listener>();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : listener->heard) out.push_back(n);
    return out;
  }
  GameObject* root = nullptr;
  GameObject* icon = nullptr;
  SpriteRenderer* sprite = nullptr;
  Listener* listener = nullptr;
};

}  // namespace

// A track's path finds the object Transform::Find finds for it.
TEST_F(AnimationTest, ATrackPathNamesTheObjectTransformFindGives) {
  GameObject* glow = GameObject::Create("Glow", icon->transform());
  GameObject* gone = GameObject::Create("Twin", root->transform());
  GameObject* twin = GameObject::Create("Twin", root->transform());
  // No frame runs after this, so the destroyed twin is still in the tree, ahead of the live one
  // with the same name. A lookup by name alone would stop at it.
  GameObject::Destroy(gone);
  const char* paths[] = {"",      "Icon", "Icon/Glow", "Icon\\Glow", "Icon//Glow", "/Icon",
                         "Icon/", "Twin", "Glow",      "Icon/Nope",  "Nope/Glow",  "Icon/Glow/Deeper",
                         "/",     "Ico",  "Icon/Glow/"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    // Every object is put back to scale 1 before each path, so a 2 afterwards can only come from
    // the clip just sampled.
    for (GameObject* go : {root, icon, glow, gone, twin}) go->transform()->localScale = Vector3(1, 1, 1);
    // The path goes into JSON text, where a backslash has to be doubled. Without that, the parser
    // would take the backslash and the G after it as an escape.
    const std::string text = std::string(R"({"name": "Grow", "length": 1, "tracks": [{"path": ")") +
                             (std::string(path) == "Icon\\Glow" ? "Icon\\\\Glow" : path) +
                             R"(", "property": "scale", "keys": [[0, [2, 2]]]}]})";
    AnimationClip::Parse(text, "Animations/Grow.json")->Sample(root, 0);
    const Transform* expected = root->transform()->Find(path);
    // Where Find gives null no object matches, so all five must still have scale 1. The clip must
    // not fall back on the root or on the part of the path it could follow.
    for (GameObject* go : {root, icon, glow, gone, twin})
      EXPECT_EQ(go->transform()->localScale.x, go->transform() == expected ? 2.f : 1.f) << go->name;
  }
  EXPECT_EQ(root->transform()->Find("Twin"), twin->transform()) << "the one on its way out is passed over";
}

TEST_F(AnimationTest, SamplingPosesTheTreeAtAGivenTime) {
  auto clip = AnimationClip::Parse(kPop, "Animations/Pop.json");
  EXPECT_EQ(clip->name, "Pop");
  // A quarter of the way, scale x is 1 + 0.25 * 2 = 1.5 and y is 1 + 0.25 * 4 = 2, and the
  // rotation is 0.25 * 90 = 22.5. The colour's last key is at 0.5, so its track is already half
  // way: green goes from 1 to 0 and reads 0.5.
  clip->Sample(root, 0.25f);
  EXPECT_NEAR(root->transform()->localScale.x, 1.5f, 1e-5f);
  EXPECT_NEAR(root->transform()->localScale.y, 2.f, 1e-5f);
  EXPECT_EQ(root->transform()->localScale.z, 1.f);  // scale given as [x, y] keeps z at 1
  EXPECT_NEAR(root->transform()->localRotation, 22.5f, 1e-4f);
  EXPECT_NEAR(sprite->color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(sprite->color.a, (1 + 128 / 255.f) / 2, 1e-5f);
  EXPECT_TRUE(icon->activeSelf());
  clip->Sample(root, 0.8f);  // the active track steps, it does not blend
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_NEAR(sprite->color.a, 128 / 255.f, 1e-5f);  // past the last key: its value
  clip->Sample(root, 7.f);                           // clamped to the clip's length
  EXPECT_EQ(root->transform()->localScale, Vector3(3, 5, 1));
}

TEST_F(AnimationTest, FaultyClipFilesAreRefusedWithTheFileAndPlaceNamed) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Each fault comes with a part of the message that must show up, mostly the place inside the
  // text, such as tracks[0].keys[0], so that the error leads to the entry at fault.
  const Case cases[] = {
      {"{", "Broken.json:1: syntax error"},
      {R"({"tracks": [{"property": "size", "keys": [[0, 1]]}]})", "tracks[0].property"},
      {R"({"tracks": [{"property": "scale", "keys": [[0, [1]]]}]})", "tracks[0].keys[0]"},
      {R"({"tracks": [{"property": "rotation", "keys": [[1, 0], [0.5, 2]]}]})", "keys must be in time order"},
      {R"({"tracks": [{"property": "rotation", "keys": [[-1, 0]]}]})", "negative"},
      {R"({"events": [{"time": 0.2}]})", "events[0].function"},
      {R"({"length": 0.1, "events": [{"time": 0.2, "function": "A"}]})", "shorter than"},
      {R"({"tracks": [{"property": "color", "keys": [[0, "#zz0000"]]}]})", "colour"},
      {R"({"tracks": [{"property": "active", "keys": []}]})", "tracks[0].keys"},
  };
  for (const auto& c : cases) {
    // Parse has to throw an AnimationError. If it returns, the failure is added by hand, and an
    // exception of another type is not caught here and fails the test through gtest.
    try {
      AnimationClip::Parse(c.text, "Animations/Broken.json");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const AnimationError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("Animations/Broken.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.where), std::string::npos) << what;
    }
  }
}

TEST_F(AnimationTest, MissingOrBrokenClipResourceGivesNothingAndALogLine) {
  const std::string dir = morvi_test::TempDir("clips");
  std::filesystem::create_directories(dir + "/Animations");
  // The text is valid JSON, but loop is a number and not a flag. The log line must therefore name
  // the key as well as the file.
  std::ofstream(dir + "/Animations/Bad.json") << R"({"loop": 3})";
  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(dir);
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  auto bad = AnimationClip::Load("Bad");
  auto none = AnimationClip::Load("Nowhere");
  // The sink refers to a local vector and the root is shared by the whole program, so both are put
  // back before the checks: a failing ASSERT leaves the function at once and would skip anything
  // after it.
  Log::SetSink({});
  Resources::SetRoot(oldRoot);
  EXPECT_EQ(bad, nullptr);
  EXPECT_EQ(none, nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Bad.json"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("loop"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Nowhere"), std::string::npos) << lines[1];
}

TEST_F(AnimationTest, ClipEventsReachTheObjectsComponentsAtTheirTimes) {
  auto* anim = root->AddComponent<Animation>();
  anim->AddClip(AnimationClip::Parse(kPop, "Pop.json"), "Pop");
  ASSERT_TRUE(anim->Play("Pop"));
  // The frame counter gives the events their numbers: the event at time 0 comes with the first
  // frame, not inside Play, and the one at 0.5 with frame 5, as 5 * 0.1 reaches it.
  World::Get().Run(10, 0.1f);  // frames 1..10: time 0.1 .. 1.0
  ASSERT_EQ(listener->heard.size(), 3u);
  EXPECT_EQ(listener->heard[0], std::make_pair(std::string("Begin:"), 1L));
  EXPECT_EQ(listener->heard[1], std::make_pair(std::string("SoundShot:Pop"), 5L));  // the frame reaching 0.5
  EXPECT_EQ(listener->heard[2], std::make_pair(std::string("End:"), 10L));          // at the very end
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(root->transform()->localScale, Vector3(3, 5, 1));  // rests on its last pose
  // Ten more frames on a clip that has ended must bring no event a second time, End at the very
  // last moment included.
  World::Get().Run(10, 0.1f);
  EXPECT_EQ(listener->heard.size(), 3u);
  EXPECT_FALSE(anim->Play("Unknown"));
}

TEST_F(AnimationTest, LoopingClipFiresItsEventsEveryCycle) {
  auto clip = AnimationClip::Parse(R"({"length": 0.5, "loop": true,
      "events": [{"time": 0, "function": "Tick"}, {"time": 0.25, "function": "Tock"}]})",
                                   "Loop.json");
  auto* anim = root->AddComponent<Animation>();
  anim->AddClip(clip, "Loop");
  anim->Play("Loop");
  // The ticks fall at 0, 0.5, 1.0 and 1.5 and the tocks at 0.25, 0.75, 1.25 and 1.75. Stopping at
  // 1.9 keeps clear of the fifth tick at 2.0.
  World::Get().Run(19, 0.1f);  // 1.9 s: the starts of four cycles and their middles
  std::vector<std::string> expected;
  for (int i = 0; i < 4; ++i) {
    expected.push_back("Tick:");
    expected.push_back("Tock:");
  }
  EXPECT_EQ(Names(), expected);
  EXPECT_TRUE(anim->IsPlaying("Loop"));
}

TEST_F(AnimationTest, AnEventHandlerCanSwitchClipsWithoutTheOldOneGoingOn) {
  auto* anim = root->AddComponent<Animation>();
  anim->AddClip(AnimationClip::Parse(kPop, "Pop.json"), "Pop");
  anim->AddClip(AnimationClip::Parse(R"({"length": 0.2, "events": [{"time": 0.1, "function": "Other"}]})", "O.json"),
                "Other");
  // Play is called from inside the event that Pop is just firing, so the component changes its
  // clip in the middle of its own update.
  listener->also = [&](const AnimationEvent& e) {
    if (e.functionName == "SoundShot") anim->Play("Other");
  };
  anim->Play("Pop");
  // Twelve frames reach 1.2 s, past the 1.0 at which Pop would have fired End. That End is missing
  // from the names shows that Pop was dropped for good and does not run on beside the new clip.
  World::Get().Run(12, 0.1f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Begin:", "SoundShot:Pop", "Other:"}));
}

TEST_F(AnimationTest, AnimatorPlaysStatesByNameAndHoldsStillWhenDisabled) {
  auto* animator = root->AddComponent<Animator>();
  animator->AddState("Show", AnimationClip::Parse(kPop, "Show.json"));
  EXPECT_FALSE(animator->Play("Missing"));
  ASSERT_TRUE(animator->Play("Show", 0.5f));  // from half way
  EXPECT_TRUE(animator->IsInState("Show"));
  // No frame has run yet: Play itself poses the object at the start time, which gives 1 + 0.5 * 2
  // = 2.
  EXPECT_NEAR(root->transform()->localScale.x, 2.f, 1e-5f);
  World::Get().Run(2, 0.1f);
  EXPECT_NEAR(animator->normalizedTime(), 0.7f, 1e-5f);
  // The five frames while disabled must not count. Two frames took the time from 0.5 to 0.7 and it
  // has to stand there until the animator is enabled again.
  animator->SetEnabled(false);
  World::Get().Run(5, 0.1f);
  EXPECT_NEAR(animator->normalizedTime(), 0.7f, 1e-5f);
  animator->SetEnabled(true);
  // Five more frames would lead to 1.2, so the animator stops at the end and its normalized time
  // rests at exactly 1.
  World::Get().Run(5, 0.1f);
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_EQ(animator->normalizedTime(), 1.f);
  // Events from 0.5 on only: the start was skipped.
  EXPECT_EQ(Names(), (std::vector<std::string>{"SoundShot:Pop", "End:"}));
}

TEST_F(AnimationTest, UnscaledAnimatorRunsAtTimeScaleZero) {
  auto* animator = root->AddComponent<Animator>();
  animator->unscaledTime = true;
  animator->AddState("Show", AnimationClip::Parse(kPop, "Show.json"));
  animator->Play("Show");
  // With the time scale at 0, scaled time stands still. The events can only arrive because the
  // animator takes the unscaled step of 0.1 s per frame.
  Time::timeScale = 0;
  World::Get().Run(10, 0.1f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Begin:", "SoundShot:Pop", "End:"}));
}

// ---- targets kept between samples ----

namespace {
// Scales "Icon/Glow" and paints "Icon" and "Icon/Glow".
const char* kGlow = R"({
  "name": "Glow", "length": 1.0, "loop": true,
  "tracks": [
    { "path": "Icon/Glow", "property": "scale", "keys": [[0, [1, 1]], [1, [3, 3]]] },
    { "path": "Icon", "property": "color", "keys": [[0, [0, 0, 0, 1]], [1, [1, 0, 0, 1]]] },
    { "path": "Icon/Glow", "property": "color", "keys": [[0, [0, 0, 0, 1]], [1, [0, 1, 0, 1]]] } ] })";

// What a clip left on every object under a root: the scale and every painter's colour, with a
// mark on what it did not touch.
std::vector<std::string> Poses(GameObject* root) {
  // Walks the tree with a stack, in an order that depends only on the tree, so two results for an
  // unchanged tree can be compared line by line. The numbers are written by std::to_string with
  // six decimals, and that is the precision of the comparison. Only scale x, red and green are
  // noted, so a difference in another value would not show.
  std::vector<std::string> out;
  std::vector<Transform*> open{root->transform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    std::string line = t->gameObject()->name + " scale " + std::to_string(t->localScale.x);
    for (auto& c : t->gameObject()->components())
      if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()))
        line += " sprite " + std::to_string(s->color.r) + "/" + std::to_string(s->color.g);
      else if (auto* x = dynamic_cast<TextRenderer*>(c.get()))
        line += " text " + std::to_string(x->color.r) + "/" + std::to_string(x->color.g);
    out.push_back(line);
    for (Transform* child : t->children()) open.push_back(child);
  }
  return out;
}

// Overwrites what the clips pose, so that a value left by the sample before cannot pass for a new
// one. No scale key in the clips compared this way goes above 5, so a 9 marks an object that was
// not scaled. In the Glow clip either red or green stays 0, so 0.5 for both marks a painter that
// was not reached.
void Unpose(GameObject* root) {
  std::vector<Transform*> open{root->transform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    t->localScale = Vector3(9, 9, 9);
    for (auto& c : t->gameObject()->components())
      if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) s->color = Color(0.5f, 0.5f, 0.5f, 1);
      else if (auto* x = dynamic_cast<TextRenderer*>(c.get())) x->color = Color(0.5f, 0.5f, 0.5f, 1);
    for (Transform* child : t->children()) open.push_back(child);
  }
}
}  // namespace

// A binding samples once before and once after a change to the tree under the animated object,
// and poses exactly what a fresh lookup of every path poses. `prepare` shapes the tree before the
// first sample; `scaled` is the tag of what the clip scales after the change ("" for nothing).
TEST_F(AnimationTest, AKeptBindingFollowsTheTreeAsAFreshLookupDoes) {
  auto clip = AnimationClip::Parse(kGlow, "Animations/Glow.json");
  using Change = std::function<void(GameObject * glow)>;
  // Both steps get the first Glow, the one tagged "old", and find the other objects from there.
  // The tag in scaled tells which of several objects with the same name the clip must reach.
  struct Case {
    const char* change;
    Change prepare, apply;
    const char* scaled;
  };
  // Twins share their name, so the tag is the only thing that tells in the result which one was
  // scaled.
  auto make = [](const char* name, Transform* parent, const char* tag) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    return go;
  };
  auto parentOf = [](GameObject* g) { return g->transform()->parent(); };
  const Change none = [](GameObject*) {};
  const std::vector<Case> cases{
      {"nothing", none, none, "old"},
      {"renamed away", none, [](GameObject* g) { g->name = "Dim"; }, ""},
      {"an earlier sibling renamed to it",
       [&](GameObject* g) { make("Spark", parentOf(g), "new")->transform()->SetSiblingIndex(0); },
       [&](GameObject* g) { parentOf(g)->GetChild(0)->gameObject()->name = "Glow"; }, "new"},
      {"a later sibling of the name", none, [&](GameObject* g) { make("Glow", parentOf(g), "new"); }, "old"},
      {"one of the name put before it", none,
       [&](GameObject* g) { make("Glow", parentOf(g), "new")->transform()->SetSiblingIndex(0); }, "new"},
      {"an earlier twin moved behind it",
       [&](GameObject* g) { make("Glow", parentOf(g), "new")->transform()->SetSiblingIndex(0); },
       [&](GameObject* g) { parentOf(g)->GetChild(0)->SetAsLastSibling(); }, "old"},
      {"destroyed", none, [](GameObject* g) { GameObject::Destroy(g); }, ""},
      {"destroyed with a twin after it", [&](GameObject* g) { make("Glow", parentOf(g), "new"); },
       [](GameObject* g) { GameObject::Destroy(g); }, "new"},
      {"destroyed and gone, a twin after it", [&](GameObject* g) { make("Glow", parentOf(g), "new"); },
       [](GameObject* g) {
         // With a frame run after it, the destroyed object has left the tree altogether. The case
         // before leaves it in the tree, only marked, and the binding must let go of it in both
         // states.
         GameObject::Destroy(g);
         World::Get().Run(1, 0.1f);
       },
       "new"},
      {"a destroyed twin before it gone",
       [&](GameObject* g) {
         // The twin in front is destroyed before the first sample, so the binding starts on the
         // old Glow behind it. When the frame removes the twin, the old one moves up among its
         // siblings and must stay the target.
         GameObject* before = make("Glow", parentOf(g), "gone");
         before->transform()->SetSiblingIndex(0);
         GameObject::Destroy(before);
       },
       [](GameObject*) { World::Get().Run(1, 0.1f); }, "old"},
      {"reparented away", none, [&](GameObject* g) { g->transform()->SetParent(parentOf(g)->parent()); }, ""},
      {"its parent renamed", none, [&](GameObject* g) { parentOf(g)->gameObject()->name = "Shell"; }, ""},
      {"its parent replaced by a clone", none,
       [&](GameObject* g) {
         // The clone is made while the original is still whole, and it brings its own Glow as its
         // first child. After the frame only the clone is left, so a binding that held on to the
         // old objects would pose nothing that is still there.
         GameObject* icon = parentOf(g)->gameObject();
         GameObject* copy = TemplateLibrary::Instantiate(icon, icon->transform()->parent());
         copy->transform()->GetChild(0)->gameObject()->tag = "new";
         GameObject::Destroy(icon);
         World::Get().Run(1, 0.1f);
       },
       "new"},
      {"a clone of the name where none was", [&](GameObject* g) { parentOf(g)->gameObject()->name = "Shell"; },
       [&](GameObject* g) {
         // The spare tree stands outside the animated root and is only there to be cloned. Before
         // the change the path finds nothing, so this checks that a binding also notices a target
         // appearing where it had none.
         GameObject* spare = make("Icon", nullptr, "spare");
         make("Glow", spare->transform(), "new");
         TemplateLibrary::Instantiate(spare, parentOf(g)->parent());
         GameObject::Destroy(spare);
       },
       "new"},
      {"its parent's painter destroyed, a text behind it",
       [&](GameObject* g) { parentOf(g)->gameObject()->AddComponent<TextRenderer>(); },
       [&](GameObject* g) { GameObject::Destroy(parentOf(g)->gameObject()->GetComponent<SpriteRenderer>()); }, "old"},
      {"its parent's painter destroyed and gone", none,
       [&](GameObject* g) {
         GameObject::Destroy(parentOf(g)->gameObject()->GetComponent<SpriteRenderer>());
         // The frame takes the sprite off the object before the text is added, so the colour track
         // has to move on to a painter that did not exist at the first samples.
         World::Get().Run(1, 0.1f);
         parentOf(g)->gameObject()->AddComponent<TextRenderer>();
       },
       "old"},
      {"a painter added", none, [](GameObject* g) { g->AddComponent<SpriteRenderer>(); }, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    GameObject* root = GameObject::Create("chip");
    GameObject* icon = GameObject::Create("Icon", root->transform());
    icon->AddComponent<SpriteRenderer>();
    GameObject* glow = make("Glow", icon->transform(), "old");
    c.prepare(glow);
    AnimationClip::Binding binding;
    // Two samples before the change: the first has to look the targets up, the second can already
    // use what the first one kept.
    binding.Sample(clip, root, 0.25f);
    binding.Sample(clip, root, 0.25f);
    c.apply(glow);
    Unpose(root);
    // The marks were set after the change, so this sample alone decides what the poses show. The
    // fresh sample below starts from the same marks and looks every path up anew.
    binding.Sample(clip, root, 0.5f);
    const auto kept = Poses(root);
    Unpose(root);
    clip->Sample(root, 0.5f);
    EXPECT_EQ(kept, Poses(root));
    std::string scaled;
    // Half way through, the scale track gives 1 + 0.5 * 2 = 2. All objects of the world are
    // searched and not just the tree under the root, so a target that was moved or cut off but
    // still posed would be noticed. If two objects were scaled, their tags would be joined and
    // match no case.
    for (GameObject* go : World::Get().objects())
      if (go->transform()->localScale.x == 2.f) scaled += go->tag;
    EXPECT_EQ(scaled, c.scaled);
    // Without this and the frame after it, the objects scaled in this case would still be in the
    // world and add their tags to the next one.
    GameObject::Destroy(root);
    World::Get().Run(1, 0.1f);
  }
}

// A kept binding trusts an object's name only while it is the name on the path: a name changed in
// any one letter, of any length the word-wise compare treats apart, loses the target.
TEST_F(AnimationTest, AKeptBindingSeesANameChangedInAnyLetter) {
  // The lengths lie on and on both sides of 4, 8 and 16, and the last name has 25 letters, one
  // more than three times eight. A compare that works in blocks and drops or misplaces the rest
  // would fail at one of them.
  for (const std::string name :
       {"A", "Ab", "Abc", "Abcd", "Abcde", "Abcdefg", "Abcdefgh", "Abcdefghi", "Abcdefghijklmno", "Abcdefghijklmnop",
        "Abcdefghijklmnopq", "Abcdefghijklmnopqrstuvwxy"}) {
    auto clip = AnimationClip::Parse(
        R"({ "tracks": [ { "path": ")" + name + R"(", "property": "scale", "keys": [[0, [2, 2]], [1, [2, 2]]] } ] })",
        "Animations/Named.json");
    for (size_t letter = 0; letter < name.size(); ++letter) {
      SCOPED_TRACE(name + " letter " + std::to_string(letter));
      GameObject* top = GameObject::Create("top");
      GameObject* child = GameObject::Create(name, top->transform());
      AnimationClip::Binding binding;
      binding.Sample(clip, top, 0.5f);
      ASSERT_EQ(child->transform()->localScale.x, 2.f);
      // The letter is written in place, so the name keeps its length and only its content gives
      // the change away. No name in the list contains an underscore, so this is a real change at
      // every position.
      child->name[letter] = '_';
      // Both keys of the clip hold 2, so a 1 that survives the next sample means that the object
      // was not posed.
      child->transform()->localScale = Vector3(1, 1, 1);
      binding.Sample(clip, top, 0.5f);
      EXPECT_EQ(child->transform()->localScale.x, 1.f);
      // With the old name back, the object must be found again. Having lost a target once must not
      // stick.
      child->name = name;
      binding.Sample(clip, top, 0.5f);
      EXPECT_EQ(child->transform()->localScale.x, 2.f);
      GameObject::Destroy(top);
      World::Get().Run(1, 0.1f);
    }
  }
}

// Sampling through a binding, which starts looking for the keys around a time where the time before
// fell, poses exactly what a fresh sample poses: frame by frame forwards, backwards, in jumps, on
// keys, and between keys that share a time.
TEST_F(AnimationTest, ABindingPosesEveryTimeAsAFreshSampleDoes) {
  // Two scale keys share the time 0.3, so the pose jumps there from (2, 1) to (5, 5). The colour
  // track starts at 0.1 and ends at 1.5, which leaves times before its first key and after its
  // last one.
  auto clip = AnimationClip::Parse(R"({ "length": 2, "tracks": [
      { "property": "scale", "keys": [[0, [1, 1]], [0.3, [2, 1]], [0.3, [5, 5]], [0.9, [0, 3]], [1.2, [4, 4]], [1.8, [1, 2]]] },
      { "path": "Icon", "property": "color", "keys": [[0.1, [1, 0, 0, 1]], [1, [0, 1, 0, 0.5]], [1.5, [0, 0, 1, 1]]] } ] })",
                                   "Animations/Steps.json");
  std::vector<float> times;
  // The frames run to 130 / 60, about 2.17 s, and so past the length of 2. The way back goes in
  // steps of seven frames and skips over keys.
  for (int frame = 0; frame <= 130; ++frame) times.push_back(float(frame) / 60.f);
  for (int frame = 130; frame >= 0; frame -= 7) times.push_back(float(frame) / 60.f);
  // Jumps that land on key times and just beside them, in both directions, with 0.3 asked for
  // twice in a row.
  for (float t : {0.3f, 0.3f, 0.9f, 0.f, 1.8f, 2.f, 0.05f, 1.2f, 0.31f, 0.29f, 1.79f, 0.1f, 1.5f, 1.f})
    times.push_back(t);
  // A fixed seed gives the same times in every run, so a failure can be repeated. The
  // multiplication wraps around, which is well defined for unsigned numbers.
  std::uint32_t seed = 7;
  for (int i = 0; i < 200; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly, and the division brings them to 0 up
    // to but not including 1. The times then spread from -0.1 to about 2.1, a little beyond both
    // ends of the clip.
    times.push_back(float(seed >> 8) / float(1u << 24) * 2.2f - 0.1f);
  }
  // One binding serves all the times, because the place it remembers from the time before is what
  // is being tested. A new one for each time would start from nothing and prove little.
  AnimationClip::Binding binding;
  for (float t : times) {
    SCOPED_TRACE(t);
    Unpose(root);
    binding.Sample(clip, root, t);
    const auto kept = Poses(root);
    Unpose(root);
    clip->Sample(root, t);
    // Stops at the first time that differs, since the samples after it would start from the state
    // that had already gone wrong.
    ASSERT_EQ(kept, Poses(root));
  }
}

// The time within a looping clip's cycle is the library's remainder to the last bit, found afresh
// or from the cycles kept at the call before: at the times a clip reaches frame by frame, at whole
// cycles, and outside the quick cases.
TEST_F(AnimationTest, CycleTimeIsTheRemainderExactly) {
  // Compares the bits and not the values, so 0.0 and -0.0 count as different and no rounding error
  // passes. A NaN has many bit patterns, so there it is enough that both results are one.
  auto same = [](double time, double length) {
    const double want = std::fmod(time, length), got = AnimationClip::CycleTime(time, length);
    return std::isnan(want) ? std::isnan(got) : std::bit_cast<std::uint64_t>(want) == std::bit_cast<std::uint64_t>(got);
  };
  // The same with the whole cycles kept from the call before.
  auto sameKept = [](double time, double length, double& cycles) {
    // The count is passed by reference and carried from call to call by the caller, so the result
    // must be right whatever the call before left in it.
    const double want = std::fmod(time, length), got = AnimationClip::CycleTime(time, length, cycles);
    return std::isnan(want) ? std::isnan(got) : std::bit_cast<std::uint64_t>(want) == std::bit_cast<std::uint64_t>(got);
  };
  // Some lengths, such as 0.5 and 7, are exact in binary and others, such as 0.1 and 1.0 / 3, are
  // not. The value 0.7f is a float widened to double, which differs from the double 0.7.
  for (double length : {1.0, 0.5, 1.0 / 3, 0.3, 2.4, 0.1, double(0.7f), 1e-3, 7.0}) {
    SCOPED_TRACE(length);
    double time = 0;
    int wrong = 0;
    double cycles = 0;
    // The time is summed up with a float step as in play, so it gathers rounding errors and rarely
    // falls on a round value. The 200000 frames make about 55 minutes. Misses are counted and
    // checked once, so that a fault gives one message and not thousands.
    for (int frame = 0; frame < 200000; ++frame) {
      time += double(1 / 60.f);
      if (!same(time, length)) ++wrong;
      if (!sameKept(time, length, cycles)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // Whole cycles and the times either side of them, reached in order, out of order (a clip
    // started again, a leap) and afresh.
    double kept = 0;
    // The kept count goes through the whole row, so the fall from 1e17 to 3 hands the call a count
    // far too high. For each multiple the nearest doubles below and above are tried too, where a
    // quotient rounded the wrong way would give nearly a whole length instead of nearly 0, or the
    // reverse. At 0 cycles the neighbour towards 0 is 0 itself.
    for (double cycles : {0.0, 1.0, 2.0, 3.0, 10.0, 1e6, 1e15, 1e17, 3.0, 0.0, 2.0, 1.0})
      for (double at :
           {cycles * length, std::nextafter(cycles * length, 0.0), std::nextafter(cycles * length, 1e300)}) {
        EXPECT_TRUE(same(at, length)) << at;
        EXPECT_TRUE(sameKept(at, length, kept)) << at;
        double fresh = 0;
        EXPECT_TRUE(sameKept(at, length, fresh)) << at;
      }
  }
  // fmod keeps the sign of the time, so -3.25 with length 1 gives -0.25. It gives NaN for a length
  // of 0 or an infinite time, and the time itself for an infinite length. In the last pair the
  // quotient is too large for a double.
  for (auto [time, length] : std::vector<std::pair<double, double>>{
           {-0.0, 1}, {-0.5, 1}, {-3.25, 1}, {5, 0}, {5, -2}, {INFINITY, 1}, {1, INFINITY}, {NAN, 1}, {1e308, 1e-308}})
    for (double cycles : {0.0, 4.0, -1.0, 1e300, double(NAN)}) {
      EXPECT_TRUE(same(time, length)) << time << " " << length;
      EXPECT_TRUE(sameKept(time, length, cycles)) << time << " " << length << " kept " << cycles;
    }
}

// ---- skeleton ----

namespace {
// The events of "jamp" are listed with the later one first, while the tests expect them in the
// order of their times.
const char* kSquid = R"({
  "skins": ["default", "do", "vang"],
  "animations": [
    { "name": "idle", "duration": 0.5, "events": [ { "time": 0.0, "name": "breathe" }, { "time": 0.3, "name": "blink", "int": 2, "string": "left" } ] },
    { "name": "choang", "duration": 1.0 },
    { "name": "jamp", "duration": 0.8, "events": [ { "time": 0.7, "name": "land" }, { "time": 0.2, "name": "push", "float": 1.5 } ] } ] })";

class SkeletonTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    skeleton = GameObject::Create("squid")->AddComponent<SkeletonAnimation>();
    skeleton->Initialize(SkeletonData::Parse(kSquid, "Animations/Squid.json"));
    // Events and completions go into one log, so their order against each other can be checked
    // too. An entry reads like "jamp.push@10": the animation, the event and the frame.
    skeleton->event.Add([this](TrackEntry& e, const SkeletonEventData& ev) {
      log.push_back(e.ToString() + "." + ev.name + "@" + std::to_string(Time::frameCount));
    });
    skeleton->complete.Add(
        [this](TrackEntry& e) { log.push_back(e.ToString() + " done@" + std::to_string(Time::frameCount)); });
  }
  SkeletonAnimation* skeleton = nullptr;
  std::vector<std::string> log;
};
}  // namespace

TEST_F(SkeletonTest, EventsFireOnTheFrameTheirDataTimeIsReached) {
  ASSERT_TRUE(skeleton->SetAnimation(0, "jamp", false));
  // Fixed frame step of 0.02 s: push (0.2 s) on frame 10, land (0.7 s) on frame 35, the end (0.8 s) on 40.
  World::Get().Run(60, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"jamp.push@10", "jamp.land@35", "jamp done@40"}));
}

TEST_F(SkeletonTest, LoopingEntryCompletesEveryCycleAndFiresItsEventsEachTime) {
  skeleton->SetAnimation(0, "idle", true);
  // The event at 0.3 comes on frame 15 and, one cycle later, at 0.5 + 0.3 = 0.8 s on frame 40.
  // Frame 50 ends the second cycle and already opens the third.
  World::Get().Run(50, 0.02f);  // one second: two cycles of 0.5 s
  // The next cycle's time-0 event comes in the frame that completes the previous one, after it.
  EXPECT_EQ(log, (std::vector<std::string>{"idle.breathe@1", "idle.blink@15", "idle done@25", "idle.breathe@25",
                                           "idle.blink@40", "idle done@50", "idle.breathe@50"}));
}

TEST_F(SkeletonTest, EventValuesAndTimeScaleFollowTheData) {
  float pushed = 0;
  std::string blinkSide;
  skeleton->event.Add([&](TrackEntry&, const SkeletonEventData& ev) {
    if (ev.name == "push") pushed = ev.floatValue;
    if (ev.name == "blink") blinkSide = ev.stringValue + std::to_string(ev.intValue);
  });
  // Each frame now moves the animation by 0.04 s: push at 0.2 comes on frame 5, the end at 0.8 on
  // frame 20. Land at 0.7 lies between frames 17 (0.68) and 18 (0.72) and comes on the later one.
  skeleton->timeScale = 2;
  skeleton->SetAnimation(0, "jamp", false);
  World::Get().Run(20, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"jamp.push@5", "jamp.land@18", "jamp done@20"}));
  EXPECT_EQ(pushed, 1.5f);
  skeleton->SetAnimation(0, "idle", false);
  World::Get().Run(20, 0.02f);
  EXPECT_EQ(blinkSide, "left2");
}

TEST_F(SkeletonTest, QueuedAnimationTakesOverAtTheEndOfThePrevious) {
  std::vector<std::string> ends;
  skeleton->end.Add([&](TrackEntry& e) { ends.push_back(e.ToString()); });
  skeleton->SetAnimation(0, "jamp", false);
  skeleton->AddAnimation(0, "idle", true, 0);
  // "jamp" ends exactly on frame 40, so by then the queued entry must already be the current one
  // and "jamp" must have been reported as ended once.
  World::Get().Run(40, 0.02f);
  EXPECT_EQ(skeleton->GetCurrent(0)->ToString(), "idle");
  EXPECT_EQ(ends, std::vector<std::string>{"jamp"});
  World::Get().Run(15, 0.02f);  // 0.3 s into idle
  EXPECT_EQ(log.back(), "idle.blink@55");
  EXPECT_EQ(log[2], "jamp done@40");
  EXPECT_EQ(log[3], "idle.breathe@40");  // the next one starts in the same frame
}

TEST_F(SkeletonTest, CompletionHandlerCanStartTheNextAnimation) {
  // As a creature does: when "jamp" ends, go back to idle.
  skeleton->complete.Add(skeleton, [&](TrackEntry& e) {
    if (e.ToString() == "jamp") skeleton->SetAnimation(0, "idle", true);
  });
  skeleton->SetAnimation(0, "jamp", false);
  // "jamp" completes on frame 40 and the handler sets "idle" during that frame. Its event at time
  // 0 comes on frame 41, unlike that of a queued animation, which fires in the frame of the
  // change.
  World::Get().Run(41, 0.02f);
  EXPECT_EQ(skeleton->GetCurrent(0)->ToString(), "idle");
  EXPECT_EQ(log.back(), "idle.breathe@41");
  skeleton->complete.Remove(skeleton);
  EXPECT_EQ(skeleton->complete.count(), 1);
}

TEST_F(SkeletonTest, UnknownNamesChangeNothingAndSkinsComeFromTheData) {
  skeleton->SetAnimation(0, "idle", true);
  // An unknown name gives null and leaves the running animation in place instead of stopping it.
  EXPECT_EQ(skeleton->SetAnimation(0, "nope", true), nullptr);
  EXPECT_EQ(skeleton->GetCurrent(0)->ToString(), "idle");
  EXPECT_EQ(skeleton->skinName(), "default");
  EXPECT_TRUE(skeleton->SetSkin("vang"));
  EXPECT_FALSE(skeleton->SetSkin("tim"));
  EXPECT_EQ(skeleton->skinName(), "vang");
  ASSERT_EQ(skeleton->skeletonData()->animations.size(), 3u);
  EXPECT_EQ(skeleton->skeletonData()->animations[2].name, "jamp");  // file order kept
  // The track is cleared before any frame has run, so "idle" set above never gets to its event at
  // time 0 and the log stays empty.
  skeleton->ClearTracks();
  World::Get().Run(30, 0.02f);
  EXPECT_TRUE(log.empty());
}

TEST_F(SkeletonTest, FaultySkeletonDataIsRefusedWithTheFileNamed) {
  // In order: no duration, two animations with one name, an event at 2 in an animation of length
  // 1, a negative duration, and a skin that is not a string.
  const char* bad[] = {
      R"({"animations": [{"name": "a"}]})",
      R"({"animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})",
      R"({"animations": [{"name": "a", "duration": 1, "events": [{"time": 2, "name": "late"}]}]})",
      R"({"animations": [{"name": "a", "duration": -1}]})",
      R"({"skins": [1], "animations": []})",
  };
  for (const char* text : bad) {
    try {
      SkeletonData::Parse(text, "Animations/Skeletons/Broken.json");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const AnimationError& e) {
      EXPECT_NE(std::string(e.what()).find("Skeletons/Broken.json"), std::string::npos) << e.what();
    }
  }
}

TEST_F(SkeletonTest, ATemplateSkeletonLoadsItsDataAndStartsItsAnimation) {
  const std::string dir = morvi_test::TempDir("skeletons");
  std::filesystem::create_directories(dir + "/Animations/Skeletons");
  std::ofstream(dir + "/Animations/Skeletons/Squid.json") << kSquid;
  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(dir);
  // The cache outlives a test, so it is emptied before the load to have the data come from the
  // file just written, and again further down so that this copy is not handed out later.
  SkeletonData::ClearCache();
  auto* templ = TemplateLibrary::LoadText(R"({"name": "Squid", "components": [{"type": "SkeletonAnimation",
      "skeletonDataAsset": "Skeletons/Squid", "initialSkinName": "do", "animationName": "idle", "loop": true}]})",
                                          "Squid.json");
  // The animation already runs when the handler is added on the next lines. "breathe" at time 0 is
  // still heard, because events fire while frames run and not when the animation is set.
  auto* s = TemplateLibrary::Instantiate(templ)->GetComponent<SkeletonAnimation>();  // loads, sets skin and animation
  std::vector<std::string> heard;
  s->event.Add([&](TrackEntry&, const SkeletonEventData& e) { heard.push_back(e.name); });
  World::Get().Run(15, 0.02f);
  // Put back before the checks, since a failing ASSERT returns at once and would leave the root on
  // the temporary directory. The component is still valid after the cache is emptied, so it does
  // not depend on the cache for its data.
  Resources::SetRoot(oldRoot);
  SkeletonData::ClearCache();
  ASSERT_TRUE(s->valid());
  EXPECT_EQ(s->skinName(), "do");
  EXPECT_EQ(heard, (std::vector<std::string>{"breathe", "blink"}));
}

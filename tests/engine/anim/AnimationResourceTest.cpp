/*
 * Checks how clips and skeletons are loaded from files by name: a resource is parsed once and then
 * handed out from a cache kept per kind, and a load that fails gives null and one log line. Each
 * test writes its files into a temporary resource root and collects the log through a sink. Since
 * the caches outlive a test, they are emptied on the way in and on the way out, and whatever a
 * test wrote first under a name is what later loads of that kind see until the cache is cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/SkeletonData.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Clip and skeleton files under a resource root of their own; the log lines of the loads.
class AnimationResourceTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    dir = morvi_test::TempDir("animation_resources");
    std::filesystem::create_directories(dir + "/Animations");
    oldRoot = Resources::Root();
    Resources::SetRoot(dir);
    AnimationClip::ClearCache();
    SkeletonData::ClearCache();
    Log::SetSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  }
  // The sink captures this fixture, so it has to go before the fixture does. The caches are
  // emptied so that nothing read from the temporary root is handed to a later test under the same
  // name.
  void TearDown() override {
    Log::SetSink({});
    Resources::SetRoot(oldRoot);
    AnimationClip::ClearCache();
    SkeletonData::ClearCache();
    WorldTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir + "/Animations/" + name + ".json") << text;
  }

  std::string dir, oldRoot;
  std::vector<std::string> lines;
};

const char* kClip = R"({"name": "Wobble", "length": 2})";
const char* kSkeleton = R"({"animations": [{"name": "idle", "duration": 0.5}]})";

TEST_F(AnimationResourceTest, EachKindIsReadOnceAndKeptApart) {
  Write("Clip", kClip);
  Write("Rig", kSkeleton);
  auto clip = AnimationClip::Load("Clip");
  auto rig = SkeletonData::Load("Rig");
  ASSERT_NE(clip, nullptr);
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(clip->length, 2.f);
  EXPECT_EQ(rig->name, "Rig");  // named after its file
  // A changed file is not read again: the kept resource is handed out.
  Write("Clip", R"({"length": 5})");
  // Compares the pointers, so this holds only if the same object comes back, not an equal one
  // parsed again.
  EXPECT_EQ(AnimationClip::Load("Clip"), clip);
  // One name, two kinds: each kind keeps its own.
  Write("Both", kClip);
  ASSERT_NE(AnimationClip::Load("Both"), nullptr);
  // The clip named "Both" is already cached, so the file can be overwritten with skeleton data. A
  // cache shared by the two kinds would now answer with the clip.
  Write("Both", kSkeleton);
  auto both = SkeletonData::Load("Both");
  ASSERT_NE(both, nullptr);
  EXPECT_NE(both->FindAnimation("idle"), nullptr);
  // Emptying one kind's cache leaves the other's.
  AnimationClip::ClearCache();
  // The length is 5, from the text written over the file above, which shows that the clip was
  // really read again after its cache was emptied.
  EXPECT_EQ(AnimationClip::Load("Clip")->length, 5.f);
  EXPECT_EQ(SkeletonData::Load("Rig"), rig);
  EXPECT_TRUE(lines.empty());
}

TEST_F(AnimationResourceTest, AMissingOrFaultyResourceIsSaidOnceAndGivesNothing) {
  Write("NotJson", "{");
  Write("List", "[1, 2]");
  struct Case {
    bool skeleton;
    const char* name;
    const char* said;  // a part of the one log line
  } cases[] = {
      {false, "Nowhere", "animation clip 'Nowhere' not found"}, {true, "Nowhere", "skeleton data 'Nowhere' not found"},
      {false, "NotJson", "NotJson.json:1: syntax error"},       {true, "NotJson", "NotJson.json:1: syntax error"},
      {false, "List", "List.json: (root): expected an object"}, {true, "List", "List.json: (root): expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.skeleton ? "skeleton " : "clip ") + c.name);
    lines.clear();
    // The second load of the same name must give null again but add no line, so a failure is
    // remembered as well. The same name asked for as the other kind does get its own line.
    for (int i = 0; i < 2; ++i) {
      if (c.skeleton) EXPECT_EQ(SkeletonData::Load(c.name), nullptr);
      else EXPECT_EQ(AnimationClip::Load(c.name), nullptr);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
  }
}

}  // namespace

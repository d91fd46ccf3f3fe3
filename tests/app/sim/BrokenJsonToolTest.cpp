// Broken JSON in a template, a table and an animation of a copy of the game's resources, as a
// tester with bad input makes it: `morvi-sim validate` exits non-zero naming the file and the
// key, and playing with the broken resources ends with an error or a result, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimRun.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using morvi_test::Sim;
using morvi_test::SimRun;

namespace {

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Deep(int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); }

// A "FAULT" line naming the file (with or without its extension) followed by `says`.
bool HasFault(const std::string& out, std::string file, const std::string& says) {
  if (file.size() > 5 && file.ends_with(".json")) file.resize(file.size() - 5);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("FAULT  ")) continue;
    const size_t at = line.find(file);
    if (at == std::string::npos) continue;
    const size_t rest = line.find(':', at + file.size());
    if (rest != std::string::npos && line.find(says.substr(1), rest) != std::string::npos) return true;
  }
  return false;
}

struct Row {
  const char* name;
  const char* file;  // under the resource folder
  std::function<std::string(const std::string&)> change;
  const char* says;  // after the file's name: the key path and what was expected
};

// Runs each row on its own copy of the resources: validate names the file and the key; the first
// row is also played.
void Check(const std::vector<Row>& rows) {
  const std::string original = std::string(MORVI_FIXTURES) + "/../../resources";
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string root = morvi_test::TempDir("broken-json-" + std::to_string(index)) + "/resources";
    fs::copy(original, root, fs::copy_options::recursive);
    const std::string file = root + "/" + row.file;
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::ofstream(file, std::ios::trunc) << row.change(text.str());

    ::setenv("MORVI_RESOURCES", root.c_str(), 1);
    const SimRun run = Sim("validate " + root + "/ZumbrelLevels/level_1.xml");
    // The game with the same resources ends with a result or an error, never a crash.
    const SimRun play = index == 0 ? Sim("play --level 1 --bot greedy --seed 2") : SimRun{0, "", ""};
    ::unsetenv("MORVI_RESOURCES");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_TRUE(HasFault(run.out, row.file, row.says)) << run.out;
    if (std::string(row.name).find("nested") != std::string::npos) {
      EXPECT_NE(run.out.find("nested deeper than 64 levels"), std::string::npos) << run.out;
    }
    EXPECT_TRUE(play.status == 0 || play.status == 1) << play.status << play.err;
    fs::remove_all(fs::path(root).parent_path());
    ++index;
  }
}

const std::string kChip = "Templates/Chips/SimpleChip.json";
const std::string kCipher = "Config/ProfileCipher.json";
const std::string kClip = "Animations/Bomb_end.json";

}  // namespace

TEST(BrokenJsonTool, InATemplate) {
  Check({
      {"a number for a component type", kChip.c_str(),
       [](const std::string& t) { return Replace(t, R"("type": "ContentSound")", R"("type": 0)"); },
       ": template.components[0].type: expected a text, got a number"},
      {"a number where a text is expected", kChip.c_str(),
       [](const std::string& t) { return Replace(t, R"("sprite": "chip_red", )", R"("sprite": 5, )"); },
       ": template.children[0].components[0].sprite: bad value: type must be string, but is number"},
      {"a number beyond any", kChip.c_str(),
       [](const std::string& t) { return Replace(t, R"("sortingOrder": 0)", R"("sortingOrder": 1e400)"); },
       ": children[0].components[0].sortingOrder: number overflow"},
      {"a key twice, the last of another type", kChip.c_str(),
       [](const std::string& t) {
         return Replace(t, R"("name": "SimpleChip",)", R"("name": "SimpleChip", "name": 3,)");
       },
       ": name: the key is given twice"},
      {"nested 10000 deep", kChip.c_str(),
       [](const std::string& t) {
         return Replace(t, R"("name": "SimpleChip",)", R"("name": "SimpleChip", "x": )" + Deep(10000) + ",");
       },
       ": x[0][0]"},
  });
}

TEST(BrokenJsonTool, InATable) {
  Check({
      {"a value of the wrong type", kCipher.c_str(),
       [](const std::string& t) { return Replace(t, R"("xorKey": 748219365)", R"("xorKey": "748219365")"); },
       ": xorKey: expected a whole number, got a text"},
      {"nested 100000 deep", kCipher.c_str(),
       [](const std::string& t) { return Replace(t, "{", "{\"deep\": " + Deep(100000) + ","); }, ": deep[0][0]"},
  });
}

TEST(BrokenJsonTool, InAnAnimation) {
  Check({
      {"a value of the wrong type", kClip.c_str(),
       [](const std::string& t) { return Replace(t, R"("length": 0.15)", R"("length": "short")"); }, ": length"},
      {"nested 10000 deep", kClip.c_str(),
       [](const std::string& t) {
         return Replace(t, R"("loop": false,)", R"("loop": false, "x": )" + Deep(10000) + ",");
       },
       ": x[0][0]"},
      {"a key twice", kClip.c_str(),
       [](const std::string& t) { return Replace(t, R"("loop": false,)", R"("loop": false, "loop": 1,)"); },
       ": loop: the key is given twice"},
  });
}

// A story page whose picture is not named by a story number would show story 1's text.
TEST(BrokenJsonTool, AMisnamedStoryPicture) {
  Check({
      {"a picture named by no number", "StoryPicData/StoryPicData.json",
       [](const std::string& t) { return Replace(t, R"("StoryPic/3")", R"("StoryPic/three")"); },
       ": level 30: picture \"StoryPic/three\" is not named by a story number from 1 to 250"},
      {"a story number without a picture", "StoryPicData/StoryPicData.json",
       [](const std::string& t) { return Replace(t, R"("StoryPic/3")", R"("StoryPic/99")"); },
       ": level 30: picture \"StoryPic/99\" is not among the sprites"},
  });
}

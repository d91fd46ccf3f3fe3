// A board colour painted on a sprite or a label: tinted with the colour's display colour from the
// board's colour table, or switched to the sprite listed for the colour.
#include <gtest/gtest.h>

#include "board/view/SetSpriteColor.h"
#include "engine/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
class SetSpriteColorTest : public morvi_test::WorldTest {
 protected:
  GameObject* Load(const std::string& json) {
    return TemplateLibrary::Instantiate(TemplateLibrary::LoadText(json, "Test.json"));
  }
};
}  // namespace

TEST_F(SetSpriteColorTest, SpriteColorTintsOrSwitchesSprites) {
  auto* go = Load(R"({"name": "Chip", "components": [
      {"type": "SpriteRenderer", "sprite": "chip_plain", "color": [1, 1, 1, 0.5]},
      {"type": "SetSpriteColor", "target": "Sprite", "action": "ChangeColor"}]})");
  auto* paint = go->GetComponent<SetSpriteColor>();
  auto* sprite = go->GetComponent<SpriteRenderer>();
  paint->SetColor(0, false);  // keeps its transparency
  EXPECT_EQ(sprite->color, Color(0.86f, 0.17f, 0.31f, 0.5f));
  paint->SetColor(0, true);
  EXPECT_EQ(sprite->color.a, 1.f);
  paint->SetColor(102, false);  // no display colour: white
  EXPECT_EQ(sprite->color, Color(1, 1, 1, 1));

  paint->action = SetSpriteColor::Action::ChangeSprite;
  paint->sprites = {{1, "chip_green"}, {2, ""}, {1, "chip_green_2"}};
  paint->SetColor(1, true);
  EXPECT_EQ(sprite->sprite, "chip_green");  // the first entry of the colour
  paint->SetColor(2, true);                 // an entry without a sprite changes nothing
  paint->SetColor(4, true);                 // nor does a colour without an entry
  EXPECT_EQ(sprite->sprite, "chip_green");
  EXPECT_EQ(paint->GetSprite(4), "");

  // A UI label target.
  auto* label = Load(R"({"name": "Text", "components": [{"type": "Label", "color": [0, 0, 0, 0.25]},
      {"type": "SetSpriteColor", "target": "Text"}]})");
  label->GetComponent<SetSpriteColor>()->SetColor(0, false);
  EXPECT_EQ(label->GetComponent<Label>()->color, Color(0.86f, 0.17f, 0.31f, 0.25f));
}

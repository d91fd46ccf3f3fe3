// A pooled clone brought back to its template: what play changed on it goes, what is its own
// place and its references into its own tree stay right, and a clone whose shape changed is
// refused.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Each test gets a fresh template of a root with two children, Icon shown and Glow hidden, and one
// live clone of it. Tests change only clones, so the template stays the measure that Renew brings
// them back to.
class TemplateRenew : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    templ = TemplateLibrary::LoadText(R"({"name": "Piece",
      "components": [{"type": "SpriteRenderer", "sprite": "body", "size": [0.5, 0.5]}],
      "children": [{"name": "Icon", "components": [{"type": "SpriteRenderer", "sprite": "icon"}]},
                   {"name": "Glow", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "glow"}]}]})",
                                      "Piece.json");
    // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with a
    // null template.
    ASSERT_NE(templ, nullptr);
    clone = TemplateLibrary::Instantiate(templ);
  }
  // Looks the child up afresh through Find on each call and uses the result unchecked, so the name
  // must be that of a child still in the clone.
  GameObject* Child(const char* name) const { return clone->transform()->Find(name)->gameObject(); }

  GameObject* templ = nullptr;
  GameObject* clone = nullptr;
};

TEST_F(TemplateRenew, WhatPlayChangedGoesBackToTheTemplate) {
  // Play moved, faded, turned and renamed things, and showed the hidden glow.
  clone->name = "Piece (played)";
  clone->transform()->localPosition = {4, 5, 0};
  clone->transform()->localScale = {0, 0, 1};
  clone->GetComponent<SpriteRenderer>()->color.a = 0;
  clone->GetComponent<SpriteRenderer>()->sprite = "cracked";
  Child("Icon")->transform()->localRotation = 90;
  Child("Icon")->GetComponent<SpriteRenderer>()->SetEnabled(false);
  Child("Glow")->SetActive(true);
  // Renew takes only a clone that is switched off, so this has to come before the call below.
  clone->SetActive(false);

  ASSERT_TRUE(TemplateLibrary::Renew(templ, clone));
  EXPECT_EQ(clone->name, "Piece");
  EXPECT_EQ(clone->transform()->localPosition, Vector3(4, 5, 0)) << "the root keeps its place";
  EXPECT_EQ(clone->transform()->localScale, Vector3(1, 1, 1));
  EXPECT_EQ(clone->GetComponent<SpriteRenderer>()->color.a, 1);
  EXPECT_EQ(clone->GetComponent<SpriteRenderer>()->sprite, "body");
  EXPECT_EQ(Child("Icon")->transform()->localRotation, 0);
  EXPECT_TRUE(Child("Icon")->GetComponent<SpriteRenderer>()->enabled());
  // Renew puts back the active flags of the children but leaves the root's off. That is why Glow's
  // flag is only judged after the root is shown again: under a hidden root both children would
  // count as inactive in the hierarchy.
  EXPECT_FALSE(clone->activeSelf()) << "showing it again is the pool's";
  clone->SetActive(true);
  EXPECT_TRUE(Child("Icon")->activeInHierarchy());
  EXPECT_FALSE(Child("Glow")->activeInHierarchy());
}

TEST_F(TemplateRenew, ACloneThatIsShownOrChangedShapeIsRefused) {
  EXPECT_FALSE(TemplateLibrary::Renew(templ, clone)) << "an active clone";
  clone->SetActive(false);
  GameObject::Create("Added", clone->transform());
  EXPECT_FALSE(TemplateLibrary::Renew(templ, clone)) << "a child was added";

  // The first clone now has a child too many, so the case of a missing child needs a clone of its
  // own.
  GameObject* other = TemplateLibrary::Instantiate(templ);
  // This mark shows whether a refusal comes before the first write: had Renew started copying and
  // then met the missing child, the sprite would read "body".
  other->GetComponent<SpriteRenderer>()->sprite = "changed";
  other->SetActive(false);
  GameObject::Destroy(other->transform()->Find("Icon")->gameObject());
  EXPECT_FALSE(TemplateLibrary::Renew(templ, other)) << "a child was removed";
  EXPECT_EQ(other->GetComponent<SpriteRenderer>()->sprite, "changed") << "a refused clone is left as it was";
}

// Only what a clone copies counts for its shape: objects and components on their way out are
// left out on both sides, side by side.
TEST_F(TemplateRenew, TheShapeIsJudgedOnWhatAreStillThere) {
  // The changes are plain function pointers, so their lambdas can capture nothing and get the
  // clone as their argument.
  struct Case {
    const char* change;
    void (*apply)(GameObject* clone);
    bool renewed;
  };
  const Case cases[] = {
      {"nothing", [](GameObject*) {}, true},
      {"a component added to a child",
       [](GameObject* c) { c->transform()->Find("Icon")->gameObject()->AddComponent<SpriteRenderer>(); }, false},
      {"the root's component destroyed", [](GameObject* c) { GameObject::Destroy(c->GetComponent<SpriteRenderer>()); },
       false},
      {"a component added and destroyed again",
       [](GameObject* c) { GameObject::Destroy(c->AddComponent<SpriteRenderer>()); }, true},
      {"a child added and destroyed again",
       [](GameObject* c) { GameObject::Destroy(GameObject::Create("Extra", c->transform())); }, true},
      {"a child's component swapped for another type",
       [](GameObject* c) {
         // After the swap Icon still has one component that counts, just as in the template, so
         // comparing numbers is not enough: the types have to match too.
         GameObject* icon = c->transform()->Find("Icon")->gameObject();
         GameObject::Destroy(icon->GetComponent<SpriteRenderer>());
         icon->AddComponent<TextRenderer>();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    GameObject* other = TemplateLibrary::Instantiate(templ);
    other->SetActive(false);
    // The mark sits on the last child and away from the objects the cases change. It turns to
    // "glow" only if Renew went through the whole tree, and stays "played" if the clone was
    // refused untouched.
    other->transform()->Find("Glow")->gameObject()->GetComponent<SpriteRenderer>()->sprite = "played";
    c.apply(other);
    EXPECT_EQ(TemplateLibrary::Renew(templ, other), c.renewed);
    EXPECT_EQ(other->transform()->Find("Glow")->gameObject()->GetComponent<SpriteRenderer>()->sprite,
              c.renewed ? "glow" : "played");
  }
}

}  // namespace

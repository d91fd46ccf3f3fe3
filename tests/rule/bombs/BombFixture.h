#pragma once
// A built board with the game's own bomb, mix and effect templates, the scene's pools, and a
// record of every hit context announced, driven by real frames of 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/contents/HitContext.h"
#include "board/contents/ISlotContent.h"
#include "board/contents/SimpleChip.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/pool/PoolManager.h"
#include "rule/RuleTypes.h"
#include "rule/bombs/IBomb.h"
#include "tests/board/PlayFixture.h"

namespace bomb_test {

struct Announced {
  std::vector<int2> group;
  HitReason reason;
};

class BombTest : public play_test::PlayTest {
 protected:
  void SetUp() override {
    // The rule layer's types, before the game's templates load.
    RegisterRuleTypes();
    PlayTest::SetUp();
    contexts.clear();
    pools = engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
  }

  // Builds a width x height board of plain chips (no generators) and starts recording contexts.
  void Board(int width, int height, const std::string& slots = "") {
    std::string records = slots;
    if (records.empty())
      for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) records += level_test::ChipSlot(x, y);
    Prepare(Read(level_test::DesignText(width, height, "", records)));
    ListenToContexts();
  }

  void ListenToContexts() {
    Project::onHitSolution.Add([this](HitContext* c) {
      Announced a{{}, c->reason};
      for (auto& s : c->group)
        if (s.IsPresent()) a.group.push_back(s->position);
      contexts.push_back(a);
    });
  }

  std::vector<Announced> Explosions() const {
    std::vector<Announced> out;
    for (const auto& c : contexts)
      if (c.reason == HitReason::BombExplosion) out.push_back(c);
    return out;
  }

  template <class T = ISlotContent>
  static T* Template(const std::string& name) {
    return Content::GetTemplate<T>(name);
  }
  // Puts a bomb of a template into a slot in place of its chip.
  template <class T = ISlotContent>
  T* Place(const std::string& name, int x, int y, ItemColor color = ItemColor::Unknown) {
    ISlotContent* made = field->Add(Template(name), Slot::HasSlot(x, y), color, false);
    return dynamic_cast<T*>(made);
  }

  // Bombs in the live list.
  static int LiveBombs() {
    int n = 0;
    for (ISlotContent* c : ILiveContent::GetAll<ISlotContent>())
      if (dynamic_cast<IBomb*>(c)) ++n;
    return n;
  }
  static ItemColor ColorAt(int x, int y) { return Slot::HasSlot(x, y)->color(); }
  // The plain chips on the board now, by position.
  static std::vector<int2> PlainChips() {
    std::vector<int2> out;
    for (const auto& [pos, s] : Slot::all)
      if (s.IsPresent() && dynamic_cast<SimpleChip*>(s->GetCurrentContent())) out.push_back(pos);
    return out;
  }
  static bool Has(const std::vector<int2>& list, int2 p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  }
  static std::vector<int2> Sorted(std::vector<int2> v) {
    std::sort(v.begin(), v.end(), [](int2 a, int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return v;
  }

  PoolManager* pools = nullptr;
  std::vector<Announced> contexts;
};

}  // namespace bomb_test

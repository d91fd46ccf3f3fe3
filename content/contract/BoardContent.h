#pragma once
// The common frame of the board contents: a content branch (chip, block, modifier or cover) that
// can be destroyed and set up, with
//   - the adjacent-match listener, added in Initialize and removed in OnKill, for the classes
//     that listen (ListensToMatches); OnHitSolution is the listener, the plain trigger by default;
//   - a destroy reward of 500, and points only in Destroying: the shown number of a hit is never
//     added to the score, what Destroying adds is (AddPoints);
//   - the one-hit end: 500 points, "Destroying" on the sound player and the clip player, one frame;
//   - empty set-up and saved state, for the classes that read no level key.
// LayeredContent adds the layers read from "layer" and written back as the attribute `layer`.
#include <pugixml.hpp>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/HitContext.h"
#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/contract/AdjacentMatch.h"
#include "engine/Routine.h"
#include "kit/content/Project.h"

namespace content_detail {
// Adds to the running session's score; nothing without a session.
void AddPoints(int points);
}  // namespace content_detail

template <class Branch>
class BoardContent : public Branch, public IDestroyable, public INeedToBeSetup {
 public:
  static constexpr int kDestroyReward = 500;

  void Initialize() override {
    Branch::Initialize();
    if (ListensToMatches()) Project::onHitSolution.Add(this, [this](HitContext* context) { OnHitSolution(context); });
  }
  void OnKill() override {
    Project::onHitSolution.RemoveAll(this);
    Branch::OnKill();
  }

  int destroyReward() override { return kDestroyReward; }
  engine::Routine Destroying() override { return OneHitEnd(); }

  void OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) override {}
  void OnSetup(Slot* /*slot*/) override {}
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}

  // Whether the content hears the hit contexts of the board.
  virtual bool ListensToMatches() const { return true; }
  // The listener; the plain adjacent trigger unless a class has a rule of its own.
  virtual void OnHitSolution(HitContext* context) { AdjacentMatch::Strike(context, this); }

 protected:
  static void AddPoints(int points) { content_detail::AddPoints(points); }
  engine::Routine OneHitEnd() {
    AddPoints(kDestroyReward);
    this->PlaySound("Destroying");
    this->PlayAnimation("Destroying");
    co_await engine::NextFrame();
  }
  // Points, the sound "Destroying", then as long as the clip "Destroying" plays.
  engine::Routine EndWithClip(int points = kDestroyReward) {
    AddPoints(points);
    this->PlaySound("Destroying");
    if (ContentAnimator* clips = this->animator.get()) co_await clips->PlayAndWait("Destroying");
    else co_await engine::NextFrame();
  }
};

template <class Branch>
class LayeredContent : public BoardContent<Branch>, public ILayered {
 public:
  int _layer = 0;

  int layer() const override { return _layer; }
  void layer(int value) override { _layer = value; }
  void OnChangeLayer(int /*layer*/) override {}
  int destroyLayerReward() override { return 0; }

  void OnSetupByContentInfo(Slot* /*slot*/, SlotContent* info) override {
    if (info) _layer = info->Item("layer").Int();
  }
  void Serialize(pugi::xml_node xContent) override { xContent.append_attribute("layer") = _layer; }
  void Deserialize(pugi::xml_node xContent, SlotContent* record) override {
    if (record) record->Item("layer").SetInt(xContent.attribute("layer").as_int());
  }
};

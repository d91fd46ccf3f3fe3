#pragma once
// The reward-claim popup ("Popups/PopupVideoX2"): the entries of a reward with an amount above 0,
// a doubling offer (a rewarded video; watched, every amount doubles) and a collect button.
// Collecting, or closing, credits every entry through the game manager with the given action and
// the scene name followed by the given location, each flying from its origin.
//
// A caller that has credited the entries already, in the same commit as what paid for them (the
// booster bought for coins), says so with SetCredited: collecting then credits nothing more and a
// watched doubling credits the entries once more, at once.
#include <string>
#include <tuple>
#include <vector>

#include "economy/items/ItemCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/data/ItemData.h"
#include "flow/popups/Popup.h"

class PopupVideoX2 : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupVideoX2";

  std::vector<engine::Ref<ItemCard>> cards;
  engine::Ref<engine::Button> btnX2, btnCollect, btnClose;
  engine::Ref<engine::Transform> tfToast;

  static auto Fields() {
    using engine::Field;
    using P = PopupVideoX2;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("cards", &P::cards), Field("btnX2", &P::btnX2),
                                                      Field("btnCollect", &P::btnCollect),
                                                      Field("btnClose", &P::btnClose), Field("tfToast", &P::tfToast)});
  }

  void OnShow(const ItemData& itemData, bool isX2);
  void OnSetEvetFirebase(const std::string& location, const std::string& action);
  void OnSetFxOrigin(std::vector<engine::Vector3> origins);
  void SetCredited(bool credited) { credited_ = credited; }

  void OnX2();
  void OnCollect();
  bool doubled() const { return doubled_; }
  const ItemData& data() const { return data_; }

  void Start() override;

 private:
  void ShowCards();
  // Credits `times` x every entry (once).
  void Credit(int times);
  engine::Vector3 Origin(size_t i) const;

  ItemData data_;
  bool isX2_ = false;
  bool credited_ = false;
  bool doubled_ = false;
  bool collected_ = false;
  bool watching_ = false;
  std::string location_, action_;
  std::vector<engine::Vector3> origins_;
};

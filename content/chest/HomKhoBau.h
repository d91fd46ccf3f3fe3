#pragma once
// The treasure chest: a chip closed by coloured locks that take the level's colours in order. A
// match of a lock's colour on one of the chest's four sides opens one lock of that colour; a bomb
// over the chest opens one of a random remaining colour. Hits do nothing while a lock is closed;
// the one that comes after the last lock opened breaks it (500 points), and a match or bomb that
// opens the last lock is that hit. Being a chip, the chest falls with its locks.
//
// The chest counts four locks: a template with another number of them is refused by the design
// check (in play the chest counts the locks it has, logged).
#include <vector>

#include "board/contents/IBigBlockItem.h"
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"
#include "engine/render/ParticleSystem.h"

class HomKhoBauUnlockItem : public IBigBlockColorItem {
 public:
  engine::Ref<engine::ParticleSystem> particle;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{engine::Field("particle", &HomKhoBauUnlockItem::particle)});
  }

  void ShowEffect();
  // Tints the lock, then gives its particle the colour's start colour (other colours leave it).
  void SetColor(ItemColor value) override;
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}

  // The particle start colour of a colour; none for a colour that has none.
  static std::optional<engine::Color> ParticleColor(ItemColor color);
};

class HomKhoBau : public BoardContent<IChip>, public IDesignChecked {
 public:
  static constexpr int kLocks = 4;
  std::vector<engine::Ref<HomKhoBauUnlockItem>> items;
  int layer = kLocks;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("items", &HomKhoBau::items)});
  }

  int destroyReward() override { return 0; }
  int Hit(HitContextPtr context) override;
  void OnHitSolution(HitContext* context) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  engine::Routine Destroying() override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;
};

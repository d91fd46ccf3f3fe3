#pragma once
// Chip generators: slot modifiers on the cells where new chips enter the board. Whenever its
// slot is empty and the board is settling, a generator creates one chip just outside the slot,
// against the direction of fall, and the chip falls in. A generator keeps a chance per kind of
// generated chip for its cell, read from its level record ("probability_" followed by the
// template name); otherwise it makes the plain chip. The extended generator keeps a weighted list
// of complete content records instead.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/ISlotModifier.h"
#include "board/design/LevelDesign.h"
#include "engine/Routine.h"
#include "kit/values/int2.h"

class IChip;
class ColorCollectionGoal;

// Decides whether a kind of chip is generated at a generator position.
class GeneratedChipController {
 public:
  virtual ~GeneratedChipController() = default;
  virtual bool CanItBeGenerated(int2 position) = 0;
};

class GeneratedWithProbability : public GeneratedChipController {
 public:
  static constexpr const char* keyFormat = "probability_{0}";
  std::unordered_map<int2, float> mask;

  // Kept within [0, 1].
  void SetProbabilityMask(int2 position, float probability);
  float GetMask(int2 position) const;
  bool CanItBeGenerated(int2 position) override;
};

class GeneratedWithCondition : public GeneratedChipController {
 public:
  static constexpr const char* keyFormat = "condition_{0}";
  IGeneratedWithCondition* chip = nullptr;
  std::unordered_map<int2, bool> mask;

  explicit GeneratedWithCondition(IGeneratedWithCondition* chip_) : chip(chip_) {}
  void SetConditionMask(int2 position, bool enable) { mask[position] = enable; }
  bool GetMask(int2 position) const;
  bool CanItBeGenerated(int2 position) override;
};

class SlotGenerator : public ISlotModifier, public IDefaultSlotContent, public INeedToBeSetup {
 public:
  // Class-wide tables, built once per run from the registered chip templates, in registry order.
  static inline bool initialized = false;
  static inline std::vector<std::pair<engine::Ref<IChip>, std::shared_ptr<GeneratedWithProbability>>>
      probabilityTemplates;
  static inline std::vector<std::pair<engine::Ref<IChip>, std::shared_ptr<GeneratedWithCondition>>> conditionTemplates;
  // The condition kinds, then the probability kinds: the order in which a generator asks them.
  static inline std::vector<std::pair<engine::Ref<IChip>, std::shared_ptr<GeneratedChipController>>> generatedChips;
  // The plain chip.
  static inline engine::Ref<IChip> mainChip;
  // The colour-collection goal of the current session, or none.
  static inline engine::Ref<ColorCollectionGoal> colorGoal;
  // The registry the tables were built from.
  static inline engine::Ref<engine::Component> tablesRegistry;

  // The game's switch of predicted colours for beginners (players below level 20); off unless
  // the game turns it on.
  static inline bool isUseSmartGenerator = false;

  std::optional<std::vector<ItemColor>> targetColors;
  engine::Ref<IChip> chip;
  float waitDelay = 0.1f;
  ItemColor nextColor = ItemColor::Unknown;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("chip", &SlotGenerator::chip)});
  }

  // Builds the class-wide tables when they are not built for the registry in use.
  void OnConstructed() override;
  static void InitializeContent();

  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* /*slot*/) override {}
  // A generator goes on the top row of the design.
  bool CanBeSetInNewSlot(LevelDesign* design, SlotSettings* slot) override;
  // Each kind's chance at this slot with two decimals ("0.25"), each condition as 1 or 0.
  void Serialize(pugi::xml_node xml) override;
  // The element Serialize makes, as the session's text has it, its line after `indent` and each
  // child's after `indent` and two spaces; false, writing nothing, for a generator without a name.
  bool SerializeText(std::string& out, std::string_view indent);
  void Deserialize(pugi::xml_node xml, SlotContent* record) override;
  static bool IsTagVisible(const SlotSettings& slot) { return slot.HasContent("Generator"); }

  // Some live generator of this kind stands on a slot that has neither chip nor block (the board
  // is not settled while one does).
  static bool IsAnyGeneratorSlotEmpty();

  ~SlotGenerator() override { std::erase(listedGenerators, this); }

 protected:
  void OnListedChanged() override;

 private:
  // The generators in the live list, for the question above (asked every frame).
  static inline std::vector<SlotGenerator*> listedGenerators;
  engine::Routine GeneratorRoutine();
  // One refill step: at most one new chip; returns it, or none.
  ISlotContent* Generate();
};

class SlotGeneratorExtended : public ISlotModifier, public INeedToBeSetup {
 public:
  static constexpr const char* weight_parameter = "_weight";

  struct Case {
    SlotContent content;
    float weight = 1;
  };

  std::vector<Case> cases;
  float waitDelay = 0.2f;

  static auto Fields() { return ISlotContent::Fields(); }

  // Every parameter of the record holds, as its text, one content record ("name", "type" and
  // "p" children) and its weight ("_weight").
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* /*slot*/) override {}
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent* record) override;
  static bool IsTagVisible(const SlotSettings& slot) { return slot.HasContent("GeneratorExtended"); }

 private:
  engine::Routine GeneratorRoutine();
  // One step with the weights' total: at most one new content; returns it, or none.
  ISlotContent* Generate(float total);
};

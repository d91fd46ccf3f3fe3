#pragma once
// A level design: the model of one level file, its records, the reader and the writer.
//
// A design is never changed by play: each session works on its own copy (Clone). A design that
// was only preloaded holds its text in `raw` and knows just its number and star scores; Load
// parses the rest.
//
// Reading fails as a whole with a LevelDesignError: a missing or malformed attribute or element,
// an XML error, an unknown template name, two slots at one position, a slot outside the field, a
// colour count the mask cannot serve, star scores that are zero or out of order, a number outside
// its limit (DesignLimits), or a generator case that makes anything but a plain chip. No partial
// design comes out of it.
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/contents/ItemColor.h"
#include "board/design/LevelParameter.h"
#include "engine/Object.h"
#include "kit/values/area.h"
#include "kit/values/int2.h"

namespace pugi {
class xml_node;
}

class LevelRule;
class CompleteBonus;
class ILevelGoal;
class ILevelExtension;
class ISlotContent;

// A fault in a level design; the message names the file (when known), the place and the fault.
class LevelDesignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One thing placed in a slot: a template name, its kind and its parameters ("color" holds the
// content's colour).
class SlotContent {
 public:
  enum class Type : int { Chip = 0, Block = 1, Modifier = 2, Unknown = 3 };

  std::string name;
  Type type = Type::Unknown;
  LevelParameters parameters;

  SlotContent() = default;
  SlotContent(std::string name_, Type type_) : name(std::move(name_)), type(type_) {}

  // The parameter with that name; created (and kept) when absent.
  LevelParameter& Item(std::string_view parameterName) { return FindOrAddParameter(parameters, parameterName); }
  bool HasParameter(std::string_view parameterName) const { return FindParameter(parameters, parameterName); }
  SlotContent Clone() const { return *this; }

  // Chip for a chip, Block for a block, Modifier for a modifier, else Unknown.
  static Type GetContentType(const ISlotContent* content);

  bool operator==(const SlotContent&) const = default;
};

// One slot of the field and what it holds, in file order.
class SlotSettings {
 public:
  int2 position;
  std::vector<SlotContent> content;

  SlotSettings() = default;
  explicit SlotSettings(int2 position_) : position(position_) {}

  // The first record of that kind, or none.
  SlotContent* chip() { return First(SlotContent::Type::Chip); }
  const SlotContent* chip() const { return const_cast<SlotSettings*>(this)->chip(); }
  SlotContent* block() { return First(SlotContent::Type::Block); }
  const SlotContent* block() const { return const_cast<SlotSettings*>(this)->block(); }
  // Removes every record of that kind, then appends the new one (as that kind) when given.
  void SetChip(std::optional<SlotContent> value) { Replace(SlotContent::Type::Chip, std::move(value)); }
  void SetBlock(std::optional<SlotContent> value) { Replace(SlotContent::Type::Block, std::move(value)); }
  // The block when there is one, else the chip.
  SlotContent* current() { return block() ? block() : chip(); }
  const SlotContent* current() const { return block() ? block() : chip(); }

  bool HasContent(std::string_view name) const { return const_cast<SlotSettings*>(this)->GetSlotContent(name); }
  SlotContent* GetSlotContent(std::string_view name);

  // Every record cloned; the copy keeps at most one chip and one block record, after the other
  // records, the chip before the block.
  SlotSettings Clone() const;

  bool operator==(const SlotSettings&) const = default;

 private:
  SlotContent* First(SlotContent::Type type);
  void Replace(SlotContent::Type type, std::optional<SlotContent> value);
};

// The values of one level extension at one slot.
class SlotExtension {
 public:
  int2 coord;
  LevelParameters parameters;

  SlotExtension() = default;
  explicit SlotExtension(int2 coord_) : coord(coord_) {}

  LevelParameter& Item(std::string_view name) { return FindOrAddParameter(parameters, name); }
  bool HasParameter(std::string_view name) const { return FindParameter(parameters, name); }
  SlotExtension Clone() const { return *this; }

  bool operator==(const SlotExtension&) const = default;
};

// One object that covers several slots, rooted at `position`.
class BigObjectSettings {
 public:
  SlotContent content;
  int2 position;

  BigObjectSettings Clone() const { return *this; }
  bool operator==(const BigObjectSettings&) const = default;
};

// One goal of the level: its template and parameters.
class LevelGoalInfo {
 public:
  engine::Ref<ILevelGoal> goalTemplate;
  // A plain copy of the record shares this list; Clone does not.
  std::shared_ptr<LevelParameters> parameters = std::make_shared<LevelParameters>();

  LevelParameter& Item(std::string_view name) { return FindOrAddParameter(*parameters, name); }
  bool HasParameter(std::string_view name) const { return FindParameter(*parameters, name); }
  // A copy with its own parameter list.
  LevelGoalInfo Clone() const {
    LevelGoalInfo copy = *this;
    copy.parameters = std::make_shared<LevelParameters>(*parameters);
    return copy;
  }

  bool operator==(const LevelGoalInfo& o) const {
    return goalTemplate == o.goalTemplate && *parameters == *o.parameters;
  }
};

// One level extension of the design: its template, its level-wide parameters and its slot records.
class LevelExtensionInfo {
 public:
  engine::Ref<ILevelExtension> extension;
  LevelParameters levelParameters;
  std::list<SlotExtension> slotParameters;

  LevelExtensionInfo() = default;
  explicit LevelExtensionInfo(ILevelExtension* extension_);
  // A copy builds its own index.
  LevelExtensionInfo(const LevelExtensionInfo& o)
      : extension(o.extension), levelParameters(o.levelParameters), slotParameters(o.slotParameters) {}
  LevelExtensionInfo& operator=(const LevelExtensionInfo& o) {
    extension = o.extension;
    levelParameters = o.levelParameters;
    slotParameters = o.slotParameters;
    _slotDictionary.reset();
    return *this;
  }
  LevelExtensionInfo(LevelExtensionInfo&&) = default;
  LevelExtensionInfo& operator=(LevelExtensionInfo&&) = default;

  // The first slot record at that coordinate (a linear search), or none.
  SlotExtension* GetSlot(int2 coord);
  // The slot record at that coordinate through the index; with createIfNeeded a missing one is
  // appended and given, otherwise none.
  SlotExtension* Item(int2 coord, bool createIfNeeded);
  // Replaces the record at that coordinate (or adds it).
  void SetItem(int2 coord, const SlotExtension& value);
  bool ContainsSlot(const std::function<bool(const SlotExtension&)>& match) const;
  SlotExtension* FindSlot(const std::function<bool(const SlotExtension&)>& match);
  void ClearSlots();
  // Drops the index; it is rebuilt on next use.
  void Refresh() { _slotDictionary.reset(); }
  auto begin() { return slotParameters.begin(); }
  auto end() { return slotParameters.end(); }

  LevelExtensionInfo Clone() const;

  bool operator==(const LevelExtensionInfo& o) const {
    return extension == o.extension && levelParameters == o.levelParameters && slotParameters == o.slotParameters;
  }

 private:
  // Coordinate -> record; when built, the first record of each coordinate wins.
  std::optional<std::unordered_map<int2, SlotExtension*>> _slotDictionary;
  std::unordered_map<int2, SlotExtension*>& Index();
};

class LevelDesign : public std::enable_shared_from_this<LevelDesign> {
 public:
  // The design of the level the player selected or started last.
  static inline std::shared_ptr<LevelDesign> selected;

  engine::Ref<LevelRule> type;
  engine::Ref<CompleteBonus> bonus;
  std::string chipPhysic;
  bool randomizeColors = false;
  // Each copy (Clone) has its own; the session writes the colours it resolves into its copy's.
  std::shared_ptr<std::vector<ItemColor>> mask = std::make_shared<std::vector<ItemColor>>();

  // Limits that level authoring respects; the reader holds designs to DesignLimits.
  static constexpr int minSize = 4;
  static constexpr int maxSize = 12;
  static constexpr int maxDeepHeight = 50;

  int number = 0;
  bool deep = false;
  int deepHeight = 12;
  int tazletSizeW = 3;
  int tazletSizeH = 3;
  bool fullFragment = false;
  int maxCreatedFragment = 0;
  bool createdSameFragment = false;
  int beforeSolveMaxFragment = 0;
  int colorCount = 4;
  int firstStarScore = 5000;
  int secondStarScore = 10000;
  int thirdStarScore = 15000;
  // Each copy (Clone) has its own.
  std::shared_ptr<LevelParameters> parameters = std::make_shared<LevelParameters>();
  std::vector<LevelGoalInfo> goals;
  std::vector<LevelExtensionInfo> extensions;
  // During a session the copy's value is the moves left.
  int movesCount = 40;
  std::vector<SlotSettings> slots;
  // Each copy (Clone) has its own.
  std::shared_ptr<std::vector<BigObjectSettings>> bigObjects = std::make_shared<std::vector<BigObjectSettings>>();
  int2 fieldSize{9, 9};
  std::string path;
  // The unparsed text of a design that was only preloaded.
  std::optional<std::string> raw;
  // Where the design was read from ("Levels/level_3"), for messages; empty when unknown.
  std::string resourcePath;

  int width() const { return fieldSize.x; }
  void SetWidth(int value) { fieldSize.x = value; }
  int height() const { return fieldSize.y; }
  void SetHeight(int value) { fieldSize.y = value; }
  // Every row that exists: deepHeight rows on a deep level.
  ::area area() const { return ::area({0, 0}, {width(), deep ? deepHeight : height()}); }
  // The rows in play at a time.
  ::area activeArea() const { return ::area({0, 0}, {width(), height()}); }
  // The parameter with that name; created (and kept) when absent.
  LevelParameter& Item(std::string_view name) { return FindOrAddParameter(*parameters, name); }
  bool IsLoaded() const { return !raw.has_value(); }

  // The full reader, from a parsed `level` element. `source` names the file in messages.
  static std::shared_ptr<LevelDesign> Deserialize(const pugi::xml_node& xml, const std::string& source = {});
  // The full reader from text.
  static std::shared_ptr<LevelDesign> Parse(std::string_view text, const std::string& source = {});
  // Appends the design to `parent` as an element with the given name and gives it.
  pugi::xml_node Serialize(pugi::xml_node parent, const char* name = "level") const;
  // The design as text (the writer's element, without an XML declaration).
  std::string ToText() const;
  // Header-only read (number and star scores); a text that does not start with an attributed
  // `level` tag is read whole.
  static std::shared_ptr<LevelDesign> Preload(const std::string& text, const std::string& source = {});
  // A preloaded design parsed in full (a new design); a loaded design gives itself.
  std::shared_ptr<LevelDesign> Load();
  // The session's copy: every record copied, nothing shared with this design.
  std::shared_ptr<LevelDesign> Clone() const;

  // Same values (the preloaded text and the source are not compared).
  bool operator==(const LevelDesign& o) const;
};

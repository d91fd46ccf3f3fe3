/*
 * Reads level designs from XML text, checks them and writes them back. Parse goes through
 * ParseDocument, Root and Read, and a fault found on the way is thrown as a LevelDesignError by
 * Reader::Fail, so a caller gets either a checked design or none. Preload is the short way for
 * menus: it reads a few header values and keeps the text in `raw`, from which Load later makes the
 * full design. Clone gives a session a copy of its own. The slot and extension records come first,
 * the latter with an index by coordinate that is built on first use.
 */
#include "board/design/LevelDesign.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_set>

#include "board/contents/IBigObject.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/ISlotContent.h"
#include "board/contents/ISlotModifier.h"
#include "board/design/DesignLimits.h"
#include "board/design/ILevelExtension.h"
#include "board/goals/CompleteBonus.h"
#include "board/goals/ILevelGoal.h"
#include "board/session/LevelRule.h"
#include "board/slots/SlotGenerator.h"
#include "engine/Log.h"
#include "kit/codec/FormatException.h"
#include "kit/content/Content.h"

// ---- records ----

SlotContent::Type SlotContent::GetContentType(const ISlotContent* content) {
  // The order decides for a class with several of these bases: one that is both chip and block
  // counts as a chip. A null pointer fails every cast and gives Unknown.
  if (dynamic_cast<const IChip*>(content)) return Type::Chip;
  if (dynamic_cast<const IBlock*>(content)) return Type::Block;
  if (dynamic_cast<const ISlotModifier*>(content)) return Type::Modifier;
  return Type::Unknown;
}

// The pointer leads into `content`, so it must not be kept across a call that adds or removes
// records, such as Replace.
SlotContent* SlotSettings::First(SlotContent::Type type) {
  for (auto& c : content)
    if (c.type == type) return &c;
  return nullptr;
}

void SlotSettings::Replace(SlotContent::Type type, std::optional<SlotContent> value) {
  // All records of the type go, so at most one is left afterwards. Without a value this is a plain
  // removal.
  std::erase_if(content, [&](const SlotContent& c) { return c.type == type; });
  if (value) {
    // The record is stored under the type asked for, whatever type it came with; otherwise the
    // next Replace of this type would miss it.
    value->type = type;
    content.push_back(std::move(*value));
  }
}

SlotContent* SlotSettings::GetSlotContent(std::string_view name) {
  for (auto& c : content)
    if (c.name == name) return &c;
  return nullptr;
}

// The copy is put in a fixed order: everything else, then at most one chip, then at most one
// block. A slot holding block, modifier, chip comes out as modifier, chip, block.
SlotSettings SlotSettings::Clone() const {
  SlotSettings copy(position);
  copy.content.reserve(content.size());
  for (const auto& c : content)
    if (c.type != SlotContent::Type::Chip && c.type != SlotContent::Type::Block) copy.content.push_back(c);
  if (const SlotContent* c = chip()) copy.content.push_back(*c);
  if (const SlotContent* b = block()) copy.content.push_back(*b);
  return copy;
}

LevelExtensionInfo::LevelExtensionInfo(ILevelExtension* extension_) : extension(extension_) {}

// A plain search that neither builds nor needs the index; among duplicates it finds the first, the
// same one that Index keeps.
SlotExtension* LevelExtensionInfo::GetSlot(int2 coord) {
  for (auto& s : slotParameters)
    if (s.coord == coord) return &s;
  return nullptr;
}

std::unordered_map<int2, SlotExtension*>& LevelExtensionInfo::Index() {
  // Built once and not refreshed. A record pushed straight into slotParameters after that is not
  // found by Item, and one removed directly would leave its pointer behind, so changes after the
  // first call have to go through Item, SetItem or ClearSlots.
  if (!_slotDictionary) {
    _slotDictionary.emplace();
    // Duplicate coordinates are dropped; the first record of each stays.
    for (auto it = slotParameters.begin(); it != slotParameters.end();) {
      if (_slotDictionary->count(it->coord)) {
        it = slotParameters.erase(it);
      } else {
        _slotDictionary->emplace(it->coord, &*it);
        ++it;
      }
    }
  }
  return *_slotDictionary;
}

SlotExtension* LevelExtensionInfo::Item(int2 coord, bool createIfNeeded) {
  auto& index = Index();
  if (auto it = index.find(coord); it != index.end()) return it->second;
  if (!createIfNeeded) return nullptr;
  // The record and its index entry are added together, which keeps the two in step.
  SlotExtension* added = &slotParameters.emplace_back(coord);
  index.emplace(coord, added);
  return added;
}

void LevelExtensionInfo::SetItem(int2 coord, const SlotExtension& value) {
  SlotExtension* record = Item(coord, true);
  *record = value;
  // The assignment also copied the coordinate of `value`, which may be another one; the record has
  // to keep the coordinate it is indexed under.
  record->coord = coord;
}

bool LevelExtensionInfo::ContainsSlot(const std::function<bool(const SlotExtension&)>& match) const {
  return std::any_of(slotParameters.begin(), slotParameters.end(), match);
}

SlotExtension* LevelExtensionInfo::FindSlot(const std::function<bool(const SlotExtension&)>& match) {
  for (auto& s : slotParameters)
    if (match(s)) return &s;
  return nullptr;
}

void LevelExtensionInfo::ClearSlots() {
  slotParameters.clear();
  // The index points at the records just destroyed, so it has to go with them; the next lookup
  // builds a new one.
  _slotDictionary.reset();
}

LevelExtensionInfo LevelExtensionInfo::Clone() const { return *this; }

// ---- reading ----

namespace {

// Where in the design a value is read, for messages.
struct Reader {
  // Usually the path of the level text. When it is empty, messages start with the place instead.
  std::string source;

  // Joins source, place and fault with colons and leaves out the parts that are empty. It never
  // returns, which is why Coord and Parameter need no return after their catch blocks.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    std::string message;
    if (!source.empty()) message = source + ": ";
    if (!where.empty()) message += where + ": ";
    throw LevelDesignError(message + what);
  }

  // Only a missing attribute is a fault here; an empty one passes. The returned text belongs to
  // the XML document and lasts no longer than it does.
  const char* Required(const pugi::xml_node& node, const char* attribute, const std::string& where) const {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) Fail(where, std::string("missing attribute \"") + attribute + "\"");
    return a.value();
  }

  int Int(std::string_view text, const char* what, const std::string& where) const {
    auto v = ParseDesignInt(text);
    if (!v) Fail(where, std::string("\"") + what + "\" is not an integer: \"" + std::string(text) + "\"");
    return *v;
  }

  int2 Coord(std::string_view text, const std::string& where) const {
    // The parser of coordinates knows nothing of the level, so its exception is turned into a
    // design error that names the place.
    try {
      return int2::Parse(text);
    } catch (const FormatException& e) {
      Fail(where, e.what());
    }
  }

  int RequiredInt(const pugi::xml_node& node, const char* attribute, const std::string& where) const {
    return Int(Required(node, attribute, where), attribute, where);
  }

  pugi::xml_node RequiredChild(const pugi::xml_node& node, const char* name) const {
    pugi::xml_node child = node.child(name);
    if (!child) Fail({}, std::string("missing element \"") + name + "\"");
    return child;
  }

  LevelParameter Parameter(const pugi::xml_node& node, const std::string& where) const {
    try {
      return LevelParameter::Deserialize(node);
    } catch (const FormatException& e) {
      Fail(where, e.what());
    }
  }

  void Parameters(const pugi::xml_node& node, const char* childName, LevelParameters& into,
                  const std::string& where) const {
    // Only direct children of that name are read, in document order; others are passed over
    // without a message.
    for (pugi::xml_node p = node.child(childName); p; p = p.next_sibling(childName))
      into.push_back(Parameter(p, where));
  }

  SlotContent Content(const pugi::xml_node& node, const std::string& where) const {
    SlotContent c;
    c.name = Required(node, "name", where);
    c.type = static_cast<SlotContent::Type>(RequiredInt(node, "type", where));
    // The content's name is added to the place, so a bad parameter is reported with both its slot
    // and its piece.
    Parameters(node, "p", c.parameters, where + ", \"" + c.name + "\"");
    return c;
  }

  // A template of the registry by name that carries T; a design error when there is none.
  template <class T>
  T* Template(const std::string& name, const char* kind, const std::string& where) const {
    // An unknown name and a template of the wrong kind give different messages, since the first is
    // often a misspelling and the second a name used in the wrong element.
    engine::GameObject* go = Content::GetTemplate(name);
    if (!go) Fail(where, std::string("unknown ") + kind + " template \"" + name + "\"");
    T* t = go->GetComponent<T>();
    if (!t) Fail(where, "template \"" + name + "\" is not a " + kind);
    return t;
  }
};

std::string Where(const char* what, int2 position) { return std::string(what) + " " + position.ToString(); }

// Line and column of a byte offset, for XML errors.
std::pair<int, int> LineOf(std::string_view text, ptrdiff_t offset) {
  int line = 1, column = 1;
  for (ptrdiff_t i = 0; i < offset && size_t(i) < text.size(); ++i) {
    if (text[size_t(i)] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

pugi::xml_document ParseDocument(std::string_view text, const Reader& r) {
  pugi::xml_document doc;
  // load_buffer works on its own copy, so the document does not depend on `text` afterwards. The
  // encoding is fixed to UTF-8 instead of being detected.
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    auto [line, column] = LineOf(text, result.offset);
    r.Fail({}, "XML error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                   result.description());
  }
  // An element must not name an attribute twice (the parser itself lets it pass).
  struct Walker : pugi::xml_tree_walker {
    pugi::xml_node twice;
    std::string name;
    // Returning false ends the traversal, so `twice` and `name` describe the first element found.
    // Comparing each attribute with those after it is enough to meet each pair once.
    bool for_each(pugi::xml_node& node) override {
      for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
          if (std::strcmp(a.name(), b.name()) == 0) {
            twice = node;
            name = a.name();
            return false;
          }
      return true;
    }
  } walker;
  doc.traverse(walker);
  if (walker.twice) {
    auto [line, column] = LineOf(text, walker.twice.offset_debug());
    r.Fail({}, "XML error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": the element \"" +
                   walker.twice.name() + "\" has the attribute \"" + walker.name + "\" twice");
  }
  return doc;
}

pugi::xml_node Root(const pugi::xml_document& doc, const Reader& r) {
  // A document without any element gives a null node, which is reported with an empty name.
  pugi::xml_node root = doc.document_element();
  if (!root || std::strcmp(root.name(), "level") != 0)
    r.Fail({}, std::string("the root element is \"") + (root ? root.name() : "") + "\", not \"level\"");
  return root;
}

// Colours are cast from numbers in the text, so a value may match no enumerator at all; this is
// the test for that.
bool IsColorValue(ItemColor c) {
  return std::find(ItemColorUtils::allColors.begin(), ItemColorUtils::allColors.end(), c) !=
         ItemColorUtils::allColors.end();
}

void CheckRange(const Reader& r, const std::string& where, const std::string& field, long long value, long long low,
                long long high, const char* limitName) {
  // Both bounds belong to the range. The wide type lets int fields and container sizes share the
  // check.
  if (value < low || value > high) r.Fail(where, DesignLimits::OutOfRange(field, value, low, high, limitName));
}

// The numbers of the root element, each within its limit (DesignLimits).
void CheckHeader(const LevelDesign& d, const Reader& r) {
  using L = DesignLimits;
  const std::string level = "level";
  CheckRange(r, level, "number", d.number, 0, L::maxNumber, "maxNumber");
  CheckRange(r, "level size", "size.x", d.width(), L::minSize, L::maxSize, "maxSize");
  CheckRange(r, "level size", "size.y", d.height(), L::minSize, L::maxSize, "maxSize");
  // The range holds for flat levels too, although only a deep one is then compared with its
  // window.
  CheckRange(r, level, "deepHeight", d.deepHeight, 1, L::maxDeepHeight, "maxDeepHeight");
  // Equal heights are refused as well: with 9 rows in play, deepHeight has to be 10 or more.
  if (d.deep && d.deepHeight <= d.height())
    r.Fail(level, "\"deepHeight\" is " + std::to_string(d.deepHeight) + "; a deep level is taller than its " +
                      std::to_string(d.height()) + " rows in play, up to " + std::to_string(L::maxDeepHeight) +
                      " (DesignLimits::maxDeepHeight)");
  CheckRange(r, level, "moves", d.movesCount, L::minMoves, L::maxMoves, "maxMoves");
  CheckRange(r, level, "tazletsizeW", d.tazletSizeW, 0, L::maxTazletSize, "maxTazletSize");
  CheckRange(r, level, "tazletsizeH", d.tazletSizeH, 0, L::maxTazletSize, "maxTazletSize");
  CheckRange(r, level, "maxCreatedFragment", d.maxCreatedFragment, 0, L::maxFragments, "maxFragments");
  CheckRange(r, level, "beforeSolveMaxFragment", d.beforeSolveMaxFragment, 0, L::maxFragments, "maxFragments");
  // Unknown is let through as an entry still to be drawn. Other listed colours that are not
  // physical are refused, just like numbers that are no colour.
  for (ItemColor c : *d.mask)
    if (!IsColorValue(c) || (!ItemColorUtils::IsPhysicalColor(c) && c != ItemColor::Unknown))
      r.Fail("level mask", "\"mask\" holds " + std::to_string(int(c)) + "; a mask entry is a colour 0 to " +
                               std::to_string(ItemColorUtils::physiscalColors.size() - 1) + " or 100 (to be drawn)");
}

// What a goal asks for: piece counts, merges and stars within maxGoalAmount, a timer within
// maxTimerSeconds.
void CheckGoals(const LevelDesign& d, const Reader& r) {
  using L = DesignLimits;
  // Read already stops at the first goal too many, so this catches only a list filled in some
  // other way.
  CheckRange(r, "goals", "goal count", (long long)d.goals.size(), 0, L::maxGoals, "maxGoals");
  int index = 0;
  for (const auto& g : d.goals) {
    const std::string where = "goal " + std::to_string(++index);
    for (const auto& p : *g.parameters) {
      // The prefix is matched at the start of the name only: "count_3" is an amount, "counter" is
      // not.
      const bool amount =
          p.name == "count" || p.name.rfind("count_", 0) == 0 || p.name == "target" || p.name == "active";
      if (amount) CheckRange(r, where, p.name, p.Int(), 0, L::maxGoalAmount, "maxGoalAmount");
      // A timer starts at 1, while the amounts above may be 0.
      if (p.name == "timer") CheckRange(r, where, p.name, p.Int(), 1, L::maxTimerSeconds, "maxTimerSeconds");
    }
  }
}

// An extended generator's cases: each a record of a plain chip template or of a chip kind made
// for generators (IGenerated), with a weight above 0.
void CheckGenerator(const SlotContent& generator, const std::string& where, const Reader& r) {
  // Tested before the range, so that an empty generator gets a plainer message than a count
  // outside 1 to 16.
  if (generator.parameters.empty()) r.Fail(where, "the generator \"" + generator.name + "\" has no case");
  CheckRange(r, where, "generator cases", (long long)generator.parameters.size(), 1, DesignLimits::maxGeneratorCases,
             "maxGeneratorCases");
  for (const auto& parameter : generator.parameters) {
    const std::string at = where + ", case \"" + parameter.name + "\"";
    // Each case holds a content record as XML text of its own. The nodes taken from it are valid
    // only as long as this document, that is for one turn of the loop.
    pugi::xml_document doc;
    pugi::xml_node e;
    if (doc.load_string(parameter.Text.c_str())) e = doc.document_element();
    // When the text does not parse, `e` is null and so is the type, and the next line reports all
    // these cases alike.
    const auto type = e ? ParseDesignInt(e.attribute("type").value()) : std::nullopt;
    if (!e || !e.attribute("name") || !type) r.Fail(at, "not a content record (<c name=\"...\" type=\"0\">)");
    const std::string name = e.attribute("name").value();
    if (*type != int(SlotContent::Type::Chip))
      r.Fail(at, "\"" + name + "\" is not of type 0 (chip); a generator makes chips only");
    auto* content = r.Template<ISlotContent>(name, "slot content", at);
    // Being a chip is not enough: the template also has to be a plain chip or one marked as made
    // by generators.
    if (!dynamic_cast<IChip*>(content) || (!dynamic_cast<ICommonChip*>(content) && !dynamic_cast<IGenerated*>(content)))
      r.Fail(at, "\"" + name + "\" is not a plain chip; a generator makes chips only");
    // A case without a weight counts as 1; if the weight is given more than once, the last one
    // holds.
    float weight = 1;
    for (pugi::xml_node p = e.child("p"); p; p = p.next_sibling("p")) {
      LevelParameter value = r.Parameter(p, at);
      if (value.name == SlotGeneratorExtended::weight_parameter) weight = value.Float;
    }
    // Written as a negation so that a weight that is not a number is refused too, since any
    // comparison with it is false.
    if (!(weight > 0)) r.Fail(at, "the weight \"_weight\" must be above 0");
  }
}

// Faults the reader finds in a design that parsed: the board could not be built or played.
void CheckDesign(const LevelDesign& d, const Reader& r) {
  // Runs on the finished design and stops at the first fault, so one reading reports one fault.
  CheckGoals(d, r);
  // Slots and extension records are tested against the same area, which for a deep level covers
  // more rows than the window.
  const ::area area = d.area();
  std::unordered_set<int2> seen;
  std::unordered_set<int2> positions;
  for (const auto& s : d.slots) {
    if (!area.IsItInclude(s.position))
      r.Fail(Where("slot", s.position), "outside the field of " + std::to_string(area.size.x) + " by " +
                                            std::to_string(area.size.y) + " slots (\"size\"" +
                                            (d.deep ? std::string(", \"deepHeight\")") : std::string(")")));
    // insert tells whether the position was new, so the second slot at a position is the one
    // reported.
    if (!seen.insert(s.position).second) r.Fail(Where("slot", s.position), "a second slot at the same position");
    // Kept for the big objects below, which may only cover positions that have a slot.
    positions.insert(s.position);
    for (const auto& c : s.content) {
      // For this one name the parameters are the cases of the generator and get their own checks,
      // besides the colour check that follows.
      if (c.name == "GeneratorExtended") CheckGenerator(c, Where("slot", s.position), r);
      // The name of the parameter plays no part, so one that is not about colour must also hold a
      // listed colour value.
      for (const auto& p : c.parameters)
        if (!IsColorValue(p.ItemColor))
          r.Fail(Where("slot", s.position) + ", \"" + c.name + "\"", "parameter \"" + p.name + "\" has the colour " +
                                                                         std::to_string(int(p.ItemColor)) +
                                                                         ", which is none (0 to 5, 100, 101 or 102)");
    }
  }
  // An extension record only has to lie inside the field. It may name a cell without a slot, and
  // repeated coordinates pass too; LevelExtensionInfo::Index drops the later ones.
  for (const auto& e : d.extensions)
    for (const auto& s : e.slotParameters)
      if (!area.IsItInclude(s.coord))
        r.Fail(Where("extension slot", s.coord),
               "outside the field of " + std::to_string(area.size.x) + " by " + std::to_string(area.size.y) + " slots");

  if (d.colorCount < 1 || d.colorCount > int(ItemColorUtils::physiscalColors.size()))
    r.Fail("color " + std::to_string(d.colorCount), "a level has 1 to 6 chip colours");
  // The mask counts only when colours are not random. With the mask "0,1,2,3" a colour count of 4
  // passes and 5 is refused; without a mask there is nothing to compare.
  if (!d.randomizeColors && !d.mask->empty() && d.colorCount > int(d.mask->size()))
    r.Fail("color " + std::to_string(d.colorCount),
           "the mask holds only " + std::to_string(d.mask->size()) + " colours");

  for (const auto& big : *d.bigObjects) {
    const std::string where = Where("big object", big.position) + ", \"" + big.content.name + "\"";
    auto* shape = r.Template<ISlotContent>(big.content.name, "slot content", where);
    // IBigObject is a separate base of the same object, so it is reached by a cast across from the
    // slot content.
    auto* bigObject = dynamic_cast<IBigObject*>(shape);
    if (!bigObject) r.Fail(where, "template \"" + big.content.name + "\" is not a big object");
    // The offsets are relative to the object's position: at (2, 3) an offset of (1, 0) needs a
    // slot at (3, 3).
    for (int2 offset : bigObject->Shape())
      if (!positions.count(big.position + offset))
        r.Fail(where, "the object covers " + (big.position + offset).ToString() + ", where there is no slot");
  }
}

void CheckStars(const LevelDesign& d, const Reader& r) {
  // Each score has to be strictly above the one before, so 100, 200, 200 is refused.
  if (d.firstStarScore <= 0 || d.secondStarScore <= d.firstStarScore || d.thirdStarScore <= d.secondStarScore)
    r.Fail("star scores " + std::to_string(d.firstStarScore) + ", " + std::to_string(d.secondStarScore) + ", " +
               std::to_string(d.thirdStarScore),
           "they must be above 0 and rising");
}

// Fills the design in document order. The header is checked before any child element is read; the
// checks that need the whole design come at the end. A design that fails is dropped with the
// exception, so no caller sees it half filled.
std::shared_ptr<LevelDesign> Read(const pugi::xml_node& xml, const Reader& r) {
  auto d = std::make_shared<LevelDesign>();
  const std::string root = "level";
  d->type = r.Template<LevelRule>(r.Required(xml, "type", root), "level rule", "level type");
  d->bonus = r.Template<CompleteBonus>(r.Required(xml, "bonus", root), "bonus", "level bonus");
  d->number = r.RequiredInt(xml, "number", root);
  // Just the text "1" means yes here and for fullFragment; anything else, "true" included, means
  // no.
  d->deep = std::strcmp(r.Required(xml, "deep", root), "1") == 0;
  d->deepHeight = r.RequiredInt(xml, "deepHeight", root);
  d->tazletSizeW = r.RequiredInt(xml, "tazletsizeW", root);
  d->tazletSizeH = r.RequiredInt(xml, "tazletsizeH", root);
  d->fullFragment = std::strcmp(r.Required(xml, "fullFragment", root), "1") == 0;
  d->maxCreatedFragment = r.RequiredInt(xml, "maxCreatedFragment", root);
  d->beforeSolveMaxFragment = r.RequiredInt(xml, "beforeSolveMaxFragment", root);
  // Here the text only has to contain "true" in lower case, unlike the flags written as 1 or 0.
  d->createdSameFragment = std::strstr(r.Required(xml, "createdSameFragment", root), "true") != nullptr;
  d->colorCount = r.RequiredInt(xml, "color", root);
  d->fieldSize = r.Coord(r.Required(xml, "size", root), "level size");
  d->firstStarScore = r.RequiredInt(xml, "star1", root);
  d->secondStarScore = r.RequiredInt(xml, "star2", root);
  d->thirdStarScore = r.RequiredInt(xml, "star3", root);
  d->movesCount = r.RequiredInt(xml, "moves", root);
  d->path = r.Required(xml, "path", root);
  // This attribute, "mask" and "r_colors" may be missing, and the design then keeps its default;
  // the ones read above are required.
  if (auto a = xml.attribute("physic")) d->chipPhysic = a.value();
  if (auto a = xml.attribute("mask")) {
    std::string_view text = a.value();
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Takes one entry per turn up to the next comma. "0,2,5" gives three entries and an empty text
    // gives none. For "0,2," nothing is left after the last comma, which is refused rather than
    // read as an empty entry.
    while (!text.empty()) {
      size_t comma = text.find(',');
      std::string_view entry = text.substr(0, comma);
      d->mask->push_back(static_cast<ItemColor>(r.Int(entry, "mask", "level mask")));
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
      if (text.empty()) r.Fail("level mask", "\"mask\" ends with a comma");
    }
  }
  if (auto a = xml.attribute("r_colors")) d->randomizeColors = std::strcmp(a.value(), "1") == 0;
  // Has to come before the children, so that a wrong size or count is reported ahead of faults in
  // the body.
  CheckHeader(*d, r);

  for (pugi::xml_node p : r.RequiredChild(xml, "parameters").children())
    if (p.type() == pugi::node_element) d->parameters->push_back(r.Parameter(p, "level parameters"));

  int index = 0;
  for (pugi::xml_node g : r.RequiredChild(xml, "goals").children()) {
    // Text between elements is a child node too; it is skipped before counting, so the number in a
    // message is that of the element.
    if (g.type() != pugi::node_element) continue;
    const std::string where = "goal " + std::to_string(++index);
    // Stops at the ninth goal, before its template is looked up or its parameters are read.
    if (index > DesignLimits::maxGoals)
      r.Fail("goals", "more than " + std::to_string(DesignLimits::maxGoals) + " goals; the limit is " +
                          std::to_string(DesignLimits::maxGoals) + " (DesignLimits::maxGoals)");
    LevelGoalInfo info;
    info.goalTemplate = r.Template<ILevelGoal>(r.Required(g, "type", where), "goal", where);
    r.Parameters(g, "param", *info.parameters, where);
    d->goals.push_back(std::move(info));
  }

  index = 0;
  for (pugi::xml_node e : r.RequiredChild(xml, "extensions").children()) {
    if (e.type() != pugi::node_element) continue;
    const std::string where = "extension " + std::to_string(++index);
    pugi::xml_attribute type = e.attribute("type");
    // An extension without a type is passed over, yet it is counted, so the numbers in later
    // messages still match the document.
    if (!type) continue;
    LevelExtensionInfo info(r.Template<ILevelExtension>(type.value(), "extension", where));
    for (pugi::xml_node s = e.child("slot"); s; s = s.next_sibling("slot")) {
      SlotExtension slot(r.Coord(r.Required(s, "coord", where), where));
      r.Parameters(s, "param", slot.parameters, where + ", " + Where("slot", slot.coord));
      info.slotParameters.push_back(std::move(slot));
    }
    r.Parameters(e, "level", info.levelParameters, where);
    d->extensions.push_back(std::move(info));
  }

  index = 0;
  for (pugi::xml_node s : r.RequiredChild(xml, "slots").children()) {
    if (s.type() != pugi::node_element) continue;
    // Names the slot by its order until the position has been read; after that, messages use the
    // position.
    const std::string element = "slot element " + std::to_string(++index);
    SlotSettings slot(r.Coord(r.Required(s, "position", element), element));
    const std::string where = Where("slot", slot.position);
    for (pugi::xml_node c = s.child("c"); c; c = c.next_sibling("c")) {
      SlotContent content = r.Content(c, where);
      // Called for its check alone: the slot keeps only the name, and the template is looked up
      // again when it is needed.
      r.Template<ISlotContent>(content.name, "slot content", where);
      slot.content.push_back(std::move(content));
    }
    d->slots.push_back(std::move(slot));
  }

  // Unlike the other sections, this one may be missing, which simply means no big objects.
  if (pugi::xml_node bigs = xml.child("bigObjects")) {
    index = 0;
    for (pugi::xml_node b : bigs.children()) {
      if (b.type() != pugi::node_element) continue;
      const std::string element = "big object element " + std::to_string(++index);
      BigObjectSettings big;
      big.position = r.Coord(r.Required(b, "position", element), element);
      const std::string where = Where("big object", big.position);
      // A big object has one content record, so just the first "c" is read.
      pugi::xml_node c = b.child("c");
      if (!c) r.Fail(where, "missing element \"c\"");
      big.content = r.Content(c, where);
      d->bigObjects->push_back(std::move(big));
    }
  }

  // These wait until everything is read, because a big object is checked against slots that may
  // stand anywhere in the list.
  CheckStars(*d, r);
  CheckDesign(*d, r);
  d->resourcePath = r.source;
  return d;
}

void WriteContent(pugi::xml_node parent, const SlotContent& c) {
  pugi::xml_node e = parent.append_child("c");
  e.append_attribute("name") = c.name.c_str();
  e.append_attribute("type") = static_cast<int>(c.type);
  // The element names "c" and "p" are the ones Reader::Content and its callers look for, so they
  // can only be changed together.
  for (const auto& p : c.parameters) p.Serialize(e, "p");
}

template <class T>
std::string TemplateName(const engine::Ref<T>& t) {
  // An empty reference gives an empty name, so a design that is not complete can still be written.
  return t ? t->gameObject()->name : std::string();
}

}  // namespace

// Starts from a node that is already parsed, so the root's name and doubled attributes, which
// Parse looks at, are not tested here; all checks of Read still apply.
std::shared_ptr<LevelDesign> LevelDesign::Deserialize(const pugi::xml_node& xml, const std::string& source) {
  return Read(xml, Reader{source});
}

std::shared_ptr<LevelDesign> LevelDesign::Parse(std::string_view text, const std::string& source) {
  Reader r{source};
  // The document lives only during this call. Read copies what it needs into the design, which
  // keeps no nodes.
  pugi::xml_document doc = ParseDocument(text, r);
  return Read(Root(doc, r), r);
}

// The counterpart of Read: the names here have to match the ones read there. A new field needs a
// line in both, and one in operator== to be compared.
pugi::xml_node LevelDesign::Serialize(pugi::xml_node parent, const char* name) const {
  pugi::xml_node x = parent.append_child(name);
  // pugixml copies the text on assignment, so the pointer into a temporary string is enough.
  x.append_attribute("type") = TemplateName(type).c_str();
  x.append_attribute("bonus") = TemplateName(bonus).c_str();
  x.append_attribute("number") = number;
  x.append_attribute("deep") = deep ? "1" : "0";
  x.append_attribute("deepHeight") = deepHeight;
  x.append_attribute("tazletsizeW") = tazletSizeW;
  x.append_attribute("tazletsizeH") = tazletSizeH;
  x.append_attribute("fullFragment") = fullFragment ? "1" : "0";
  x.append_attribute("maxCreatedFragment") = maxCreatedFragment;
  x.append_attribute("beforeSolveMaxFragment") = beforeSolveMaxFragment;
  x.append_attribute("createdSameFragment") = createdSameFragment ? "true" : "false";
  x.append_attribute("color") = colorCount;
  x.append_attribute("r_colors") = randomizeColors ? "1" : "0";
  x.append_attribute("size") = fieldSize.ToString().c_str();
  x.append_attribute("star1") = firstStarScore;
  x.append_attribute("star2") = secondStarScore;
  x.append_attribute("star3") = thirdStarScore;
  x.append_attribute("moves") = movesCount;
  x.append_attribute("path") = path.c_str();
  x.append_attribute("physic") = chipPhysic.c_str();
  // The comma goes in front of every entry but the first, since Read refuses a mask that ends with
  // one. An empty mask is written as an empty text and reads back as empty.
  std::string maskText;
  for (ItemColor c : *mask) {
    if (!maskText.empty()) maskText += ",";
    maskText += std::to_string(static_cast<int>(c));
  }
  x.append_attribute("mask") = maskText.c_str();

  pugi::xml_node xp = x.append_child("parameters");
  for (const auto& p : *parameters) p.Serialize(xp, "param");

  pugi::xml_node xg = x.append_child("goals");
  for (const auto& g : goals) {
    pugi::xml_node e = xg.append_child("goal");
    e.append_attribute("type") = TemplateName(g.goalTemplate).c_str();
    for (const auto& p : *g.parameters) p.Serialize(e, "param");
  }

  pugi::xml_node xe = x.append_child("extensions");
  for (const auto& ext : extensions) {
    pugi::xml_node e = xe.append_child("exten");
    // Without a template no type is written, and Read skips such an element, so the record does
    // not survive a round trip.
    if (ext.extension) e.append_attribute("type") = TemplateName(ext.extension).c_str();
    for (const auto& s : ext.slotParameters) {
      pugi::xml_node es = e.append_child("slot");
      es.append_attribute("coord") = s.coord.ToString().c_str();
      for (const auto& p : s.parameters) p.Serialize(es, "param");
    }
    for (const auto& p : ext.levelParameters) p.Serialize(e, "level");
  }

  pugi::xml_node xs = x.append_child("slots");
  for (const auto& s : slots) {
    pugi::xml_node e = xs.append_child("slot");
    e.append_attribute("position") = s.position.ToString().c_str();
    for (const auto& c : s.content) WriteContent(e, c);
  }

  pugi::xml_node xb = x.append_child("bigObjects");
  for (const auto& b : *bigObjects) {
    pugi::xml_node e = xb.append_child("bigObject");
    e.append_attribute("position") = b.position.ToString().c_str();
    WriteContent(e, b.content);
  }
  return x;
}

std::string LevelDesign::ToText() const {
  pugi::xml_document doc;
  Serialize(doc, "level");
  std::ostringstream out;
  // Without the XML declaration the text begins directly with the root element, which is what
  // Preload needs for its short way.
  doc.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
  return out.str();
}

std::shared_ptr<LevelDesign> LevelDesign::Preload(const std::string& text, const std::string& source) {
  Reader r{source};
  // The root start tag at the very beginning of the text, with at least one character between
  // "<level" and its ">".
  static constexpr std::string_view head = "<level";
  // Either the text starts differently, for example with a declaration or a comment, or the tag
  // has no end or no attributes. In all these cases the whole text is parsed, and the result is a
  // full design instead of a header.
  size_t close = text.compare(0, head.size(), head) == 0 ? text.find('>', head.size()) : std::string::npos;
  if (close == std::string::npos || close == head.size()) {
    engine::Log::Warn("This level can't be preloaded!");
    return Parse(text, source);
  }
  // The start tag made an empty element: "/" before its last character.
  std::string tag = text.substr(0, close) + "/>";
  // The tag starts at the same byte as the text, so the line and column of an error are right for
  // the whole level text as well.
  pugi::xml_document doc = ParseDocument(tag, r);
  pugi::xml_node root = Root(doc, r);
  auto d = std::make_shared<LevelDesign>();
  // Having `raw` is what marks the design as a header only; Load tests for it.
  d->raw = text;
  d->resourcePath = source;
  // Just the number and the star scores are read; the other fields keep their defaults until Load.
  d->number = r.RequiredInt(root, "number", "level");
  d->firstStarScore = r.RequiredInt(root, "star1", "level");
  d->secondStarScore = r.RequiredInt(root, "star2", "level");
  d->thirdStarScore = r.RequiredInt(root, "star3", "level");
  CheckStars(*d, r);
  return d;
}

std::shared_ptr<LevelDesign> LevelDesign::Load() {
  // A full design returns itself, so calling Load again costs nothing. This needs an object
  // already owned by a shared_ptr. Otherwise the result is a new design and this one stays a
  // header, so callers have to use the returned pointer.
  if (!raw) return shared_from_this();
  return Parse(*raw, resourcePath);
}

std::shared_ptr<LevelDesign> LevelDesign::Clone() const {
  // The member-wise copy still shares the mask, the parameters and the big objects through their
  // pointers; the lines below replace each with a list of its own.
  auto copy = std::make_shared<LevelDesign>(*this);
  for (auto& s : copy->slots) s = s.Clone();
  // Nothing is shared: what a session writes into its copy (resolved mask colours, parameters
  // read by name) never reaches the design or the next session started from it.
  copy->mask = std::make_shared<std::vector<ItemColor>>(*mask);
  copy->parameters = std::make_shared<LevelParameters>(*parameters);
  copy->bigObjects = std::make_shared<std::vector<BigObjectSettings>>(*bigObjects);
  for (auto& g : copy->goals) g = g.Clone();
  return copy;
}

// The lists behind pointers are compared by content, so a clone's separate lists do not count as a
// difference. `raw` and resourcePath are left out: the same level read from two places is equal.
bool LevelDesign::operator==(const LevelDesign& o) const {
  return type == o.type && bonus == o.bonus && chipPhysic == o.chipPhysic && randomizeColors == o.randomizeColors &&
         *mask == *o.mask && number == o.number && deep == o.deep && deepHeight == o.deepHeight &&
         tazletSizeW == o.tazletSizeW && tazletSizeH == o.tazletSizeH && fullFragment == o.fullFragment &&
         maxCreatedFragment == o.maxCreatedFragment && createdSameFragment == o.createdSameFragment &&
         beforeSolveMaxFragment == o.beforeSolveMaxFragment && colorCount == o.colorCount &&
         firstStarScore == o.firstStarScore && secondStarScore == o.secondStarScore &&
         thirdStarScore == o.thirdStarScore && *parameters == *o.parameters && goals == o.goals &&
         extensions == o.extensions && movesCount == o.movesCount && slots == o.slots && *bigObjects == *o.bigObjects &&
         fieldSize == o.fieldSize && path == o.path;
}

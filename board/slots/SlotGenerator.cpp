/*
 * Refills empty board slots on a timer. Two modifiers follow one pattern: setup reads the level
 * record and starts a coroutine, which calls Generate after each delay, and Generate asks
 * MayGenerate whether a slot may be filled now. The plain generator picks a template from static
 * tables built from the content registry and lets FieldAssistant create it. The extended one draws
 * a weighted case, then emits, colours, attaches and sets up the content itself. The static tables
 * are shared by the plain generators, so their controllers store values by position, and
 * InitializeContent must run before setup, saving or loading loops over them.
 */
#include "board/slots/SlotGenerator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <sstream>
#include <typeinfo>

#include "board/contents/ContentKinds.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/goals/ColorCollectionGoal.h"
#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/IColorPredictor.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/codec/XmlText.h"
#include "kit/content/Content.h"
#include "kit/profile/CurrentUser.h"
#include "kit/values/PlayRandom.h"

using namespace std::string_view_literals;

// ---- controllers ----

void GeneratedWithProbability::SetProbabilityMask(int2 position, float probability) {
  // A record value of 1.5 is stored as 1 and -0.2 as 0. Setting the same position again replaces
  // the earlier value.
  mask[position] = std::clamp(probability, 0.f, 1.f);
}

float GeneratedWithProbability::GetMask(int2 position) const {
  // Uses find, not operator[], so asking about a position adds no entry. A position that was not
  // set has chance 0.
  auto it = mask.find(position);
  return it == mask.end() ? 0.f : it->second;
}

bool GeneratedWithProbability::CanItBeGenerated(int2 position) { return PlayRandom::value() < GetMask(position); }

bool GeneratedWithCondition::GetMask(int2 position) const {
  auto it = mask.find(position);
  return it != mask.end() && it->second;
}

bool GeneratedWithCondition::CanItBeGenerated(int2 position) {
  // The mask is tested first, so the chip's own condition is not asked at positions where the kind
  // is switched off.
  return GetMask(position) && chip && chip->GenerationCondition();
}

// ---- SlotGenerator ----

namespace {
// Setup, Serialize and Deserialize share these keys, while SerializeText spells out the same
// prefixes itself, so a changed prefix has to change there as well. The key contains the
// template's object name: renaming a template cuts it off from saved records.
std::string ProbabilityKey(const engine::Ref<IChip>& chip) { return "probability_" + chip->gameObject()->name; }
std::string ConditionKey(const engine::Ref<IChip>& chip) { return "condition_" + chip->gameObject()->name; }

LevelRule* CurrentRule() {
  SessionInfo* session = SessionInfo::current.get();
  return session ? session->rule.get() : nullptr;
}

bool SlotIsEmpty(const Slot* slot) { return !engine::IsPresent(slot->chip()) && !slot->block.IsPresent(); }

// Steps 1 to 4 of every generator step: whether the board lets a generator on `slot` fill now.
// An empty generator slot pulls the rule from Wait into Gravity.
bool MayGenerate(const Slot* slot) {
  if (!SessionAssistant::HasMain() || !SessionAssistant::main()->enabled()) return false;
  // The lockers are common to the whole board: a single entry stops the generators everywhere.
  if (!slot || !SlotIsEmpty(slot) || !ISlotContent::gravityLockers.empty()) return false;
  LevelRule* rule = CurrentRule();
  if (!rule) return false;
  // Comes after the emptiness and locker checks, so a generator that could not fill anyway leaves
  // a waiting rule alone.
  if (rule->GetMode() == PlayingMode::Wait) rule->SetMode(PlayingMode::Gravity);
  // The mode is read again, so a call that found Wait can fill in this same step. Modes other than
  // these two refuse.
  return rule->GetMode() == PlayingMode::Gravity;
}

// Said once per run: the generators ask many times a second.
void WarnOnce(const char* what) {
  static std::set<std::string> said;
  if (said.insert(what).second) engine::Log::Warn("Generator: {}", what);
}

// One world unit away from the slot, against its first direction of fall.
engine::Vector3 EntryOffset(const Slot* slot) {
  // A slot with no direction of fall gets no offset, so its content starts on the slot itself.
  if (slot->falling.empty()) return engine::Vector3::zero();
  // A slot that falls to Bottom gives (0, 1, 0): the chip starts one unit above and drops in.
  // Sides that are not straight give no offset.
  switch (slot->falling.begin()->first) {
    case Side::Right:
      return {-1, 0, 0};
    case Side::Top:
      return {0, -1, 0};
    case Side::Left:
      return {1, 0, 0};
    case Side::Bottom:
      return {0, 1, 0};
    default:
      return engine::Vector3::zero();
  }
}
}  // namespace

void SlotGenerator::OnConstructed() {
  ISlotModifier::OnConstructed();
  // The tables refer to templates of one registry, so a different registry makes them stale. With
  // no registry at all they are rebuilt at each construction.
  if (!initialized || !Content::HasMain() || tablesRegistry.get() != Content::main()) InitializeContent();
}

void SlotGenerator::InitializeContent() {
  // Clearing first keeps a rebuild from listing kinds twice. The old controllers go with their
  // masks, so positions need setting up again afterwards.
  probabilityTemplates.clear();
  conditionTemplates.clear();
  generatedChips.clear();
  mainChip = nullptr;
  tablesRegistry = Content::HasMain() ? Content::main() : nullptr;

  std::vector<IChip*> generated =
      Content::GetTemplateList<IChip>([](IChip* c) { return dynamic_cast<IGenerated*>(c) != nullptr; });
  mainChip = Content::GetTemplate<IChip>([](IChip* c) { return dynamic_cast<IDefaultSlotContent*>(c) != nullptr; });
  if (!mainChip) engine::Log::Error("A main chip is not found! Use IDefault interface to declare a main chip.");
  for (IChip* c : generated) {
    // The two tests are independent: a chip with both interfaces enters both tables and is asked
    // twice, its condition first. A generated chip with neither interface enters no table.
    if (dynamic_cast<IGeneratedWithProbability*>(c))
      probabilityTemplates.emplace_back(c, std::make_shared<GeneratedWithProbability>());
    if (auto* conditioned = dynamic_cast<IGeneratedWithCondition*>(c))
      conditionTemplates.emplace_back(c, std::make_shared<GeneratedWithCondition>(conditioned));
  }
  // Both lists share the same controller object, so a mask written through the typed table is what
  // Generate sees through this one.
  for (auto& [chip, controller] : conditionTemplates) generatedChips.emplace_back(chip, controller);
  for (auto& [chip, controller] : probabilityTemplates) generatedChips.emplace_back(chip, controller);
  initialized = true;
}

void SlotGenerator::OnSetupByContentInfo(Slot* slot, SlotContent* info) {
  // Without a slot or a record the routine is not started and the generator stays idle.
  if (!slot || !info) return;
  for (auto& [chip, controller] : probabilityTemplates)
    if (chip) controller->SetProbabilityMask(slot->position, info->Item(ProbabilityKey(chip)).Float);
  for (auto& [chip, controller] : conditionTemplates)
    if (chip) controller->SetConditionMask(slot->position, info->Item(ConditionKey(chip)).Bool());
  // The goal is static, so it is dropped first; otherwise a session without such a goal would keep
  // the previous one.
  colorGoal = nullptr;
  if (SessionInfo::current)
    for (ILevelGoal* goal : SessionInfo::current->GetGoals())
      if (auto* g = dynamic_cast<ColorCollectionGoal*>(goal)) {
        colorGoal = g;
        break;
      }
  StartCoroutine(GeneratorRoutine(), "Generator");
}

engine::Routine SlotGenerator::GeneratorRoutine() {
  // The wait also precedes the first Generate. waitDelay is read anew on each round, so a change
  // applies from the next wait.
  co_await engine::Seconds(waitDelay);
  while (true) {
    Generate();
    co_await engine::Seconds(waitDelay);
  }
}

ISlotContent* SlotGenerator::Generate() {
  Slot* own = slot.get();
  if (!own || !MayGenerate(own)) return nullptr;
  const engine::Vector3 offset = EntryOffset(own);

  if (ColorCollectionGoal* goal = colorGoal.get()) {
    // Rebuilt at each step from the goal's current counts: with counts 3 and 0 just the first
    // colour stays. If none is left, targetColors holds an empty list, which differs from holding
    // no list.
    std::vector<ItemColor> needed;
    for (const auto& [color, count] : goal->colorTarget)
      if (count > 0) needed.push_back(color);
    targetColors = std::move(needed);
  }

  // Earlier kinds take precedence: each draws its own chance.
  IChip* templ = nullptr;
  // Chances are not shares of a whole: with two kinds at 0.5 each and uniform draws, the first
  // wins 0.5 of the time, the second 0.25, and the plain chip gets the remaining 0.25.
  for (auto& [kind, controller] : generatedChips)
    if (kind && controller->CanItBeGenerated(own->position)) {
      templ = kind.get();
      break;
    }
  if (!templ) templ = mainChip.get();
  if (!templ) {
    WarnOnce("there is no chip template to make");
    return nullptr;
  }

  ItemColor color = ItemColor::Unknown;
  // A missing player record or predictor does not stop the refill: the colour stays Unknown and
  // the chip is still requested. Level 19 gets a prediction, level 20 does not.
  if (isUseSmartGenerator) {
    if (const CurrentUser* user = CurrentUser::main(); !user) {
      WarnOnce("there is no player record, no colour is predicted");
    } else if (user->level() < 20) {
      if (IColorPredictor* predictor = IColorPredictor::Current()) {
        nextColor = predictor->PredictNextSlots(own->position, 10, 2, targetColors, 10);
        color = nextColor;
      } else {
        WarnOnce("there is no smart colour generator, no colour is predicted");
      }
    }
  }

  if (!FieldAssistant::HasMain()) {
    WarnOnce("there is no field assistant to make chips");
    return nullptr;
  }
  return FieldAssistant::main()->CreateNewContent(templ, own, offset, color);
}

bool SlotGenerator::IsAnyGeneratorSlotEmpty() {
  for (const SlotGenerator* g : listedGenerators)
    if (Slot* own = g->slot.get(); own && g->slot.IsPresent() && SlotIsEmpty(own)) return true;
  return false;
}

void SlotGenerator::OnListedChanged() {
  // Erasing before adding keeps repeated calls from listing a generator twice, and covers leaving
  // the list too. The destructor also erases, so no dangling pointer stays here.
  std::erase(listedGenerators, this);
  if (listed()) listedGenerators.push_back(this);
}

bool SlotGenerator::CanBeSetInNewSlot(LevelDesign* design, SlotSettings* slot) {
  if (!design || !slot) return false;
  // Rows count from 0, so a height of 9 puts generators at y = 8. A deep design is measured by its
  // full depth.
  const int height = design->deep ? design->deepHeight : design->height();
  return slot->position.y == height - 1;
}

namespace {
// Room for the widest float with two decimals: 39 digits, a sign, the point and the decimals.
using ProbabilityText = std::array<char, 48>;

// A chance with two decimals, rounded as printf's "%.2f" rounds ("0.12" for 0.125), without fmt:
// every generator of every save writes one per kind.
std::string_view FormatProbability(float value, ProbabilityText& text) {
  // The result's error code is not needed: 39 digits, a sign, the point and two decimals make 43
  // characters, below the 48 available.
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2).ptr;
  // The view has no terminating zero and points into `text`, so the next call with the same buffer
  // overwrites it.
  return {text.data(), size_t(end - text.data())};
}
}  // namespace

void SlotGenerator::Serialize(pugi::xml_node xml) {
  const int2 at = slot ? slot->position : int2::zero;
  ProbabilityText text;
  for (auto& [chip, controller] : probabilityTemplates)
    if (chip) {
      const std::string_view value = FormatProbability(controller->GetMask(at), text);
      xml.append_child(ProbabilityKey(chip).c_str()).append_attribute("value").set_value(value.data(), value.size());
    }
  for (auto& [chip, controller] : conditionTemplates)
    if (chip) xml.append_child(ConditionKey(chip).c_str()).append_attribute("value") = controller->GetMask(at) ? 1 : 0;
}

bool SlotGenerator::SerializeText(std::string& out, std::string_view indent) {
  const std::string& name = gameObject()->name;
  // The exact type is compared because a derived class may override Serialize and save something
  // else. This check comes before anything is appended to `out`.
  if (name.empty() || typeid(*this) != typeid(SlotGenerator)) return false;
  const int2 at = slot ? slot->position : int2::zero;
  out += indent;
  out += '<';
  out += name;
  // Remembers where the '>' of the opening tag stands; CloseElement receives it together with
  // `any`, which tells whether a child was written.
  const size_t open = out.size();
  out += ">\n"sv;
  bool any = false;
  auto child = [&](std::string_view prefix, const std::string& kind, std::string_view value) {
    any = true;
    out += indent;
    out += "  <"sv;
    out += prefix;
    out += kind;
    out += " value=\""sv;
    out += value;
    out += "\" />\n"sv;
  };
  ProbabilityText text;
  for (auto& [chip, controller] : probabilityTemplates)
    if (chip) child("probability_", chip->gameObject()->name, FormatProbability(controller->GetMask(at), text));
  for (auto& [chip, controller] : conditionTemplates)
    if (chip) child("condition_", chip->gameObject()->name, controller->GetMask(at) ? "1" : "0");
  CloseElement(out, open, any, indent, name);
  return true;
}

void SlotGenerator::Deserialize(pugi::xml_node xml, SlotContent* record) {
  if (!record) return;
  // With empty tables the loops below would copy nothing from the element.
  if (!initialized) InitializeContent();
  // A kind with no element in the xml is skipped, so the record keeps what it had for that key.
  for (auto& [chip, controller] : probabilityTemplates)
    if (chip)
      if (pugi::xml_node e = xml.child(ProbabilityKey(chip).c_str()))
        record->Item(ProbabilityKey(chip)).Float = e.attribute("value").as_float();
  for (auto& [chip, controller] : conditionTemplates)
    if (chip)
      if (pugi::xml_node e = xml.child(ConditionKey(chip).c_str()))
        record->Item(ConditionKey(chip)).SetBool(e.attribute("value").as_int() == 1);
}

// ---- SlotGeneratorExtended ----

void SlotGeneratorExtended::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* info) {
  cases.clear();
  if (!info) return;
  for (const auto& parameter : info->parameters) {
    pugi::xml_document doc;
    pugi::xml_node e;
    // If the text does not parse, `e` stays a null node. pugixml answers attribute queries on it
    // with empty values, so the check below can cover all failures at once.
    if (doc.load_string(parameter.Text.c_str())) e = doc.document_element();
    auto type = ParseDesignInt(e.attribute("type").value());
    if (!e || !e.attribute("name") || !type) {
      engine::Log::Warn("GeneratorExtended: the case \"{}\" is not a content record", parameter.name);
      continue;
    }
    Case c;
    c.content = SlotContent(e.attribute("name").value(), static_cast<SlotContent::Type>(*type));
    // The case is local to this round, so one that throws halfway through its parameters is
    // dropped whole and the rest still load.
    try {
      for (pugi::xml_node p = e.child("p"); p; p = p.next_sibling("p"))
        c.content.parameters.push_back(LevelParameter::Deserialize(p));
    } catch (const std::exception& ex) {
      engine::Log::Warn("GeneratorExtended: the case \"{}\" does not read: {}", parameter.name, ex.what());
      continue;
    }
    c.weight = c.content.Item(weight_parameter).Float;
    cases.push_back(std::move(c));
  }
  StartCoroutine(GeneratorRoutine(), "Generator");
}

engine::Routine SlotGeneratorExtended::GeneratorRoutine() {
  // Ends the routine for good. The total is summed once as well, so the list must be complete
  // before the routine starts.
  if (cases.empty()) co_return;
  float total = 0;
  for (const Case& c : cases) total += c.weight;
  co_await engine::Seconds(waitDelay);
  while (true) {
    Generate(total);
    co_await engine::Seconds(waitDelay);
  }
}

ISlotContent* SlotGeneratorExtended::Generate(float total) {
  Slot* own = slot.get();
  if (!own || !MayGenerate(own)) return nullptr;

  // With weights 1 and 3 the total is 4: a draw of 2.5 leaves 1.5 after the first case and -1.5
  // after the second, which is chosen.
  float r = PlayRandom::Range(0.f, total);
  const Case* chosen = nullptr;
  for (const Case& c : cases) {
    r -= c.weight;
    if (r <= 0) {
      chosen = &c;
      break;
    }
  }
  // Rounding can leave a tiny positive rest after the last case. This step then makes nothing and
  // the next one draws again.
  if (!chosen) return nullptr;

  // A clone, because the colour is overwritten below while the case must keep its recorded colour
  // for later draws.
  SlotContent record = chosen->content.Clone();
  ISlotContent* content = nullptr;
  try {
    content = Content::Emit<ISlotContent>(record.name);
  } catch (const std::exception& e) {
    engine::Log::Warn("GeneratorExtended at {}: \"{}\" cannot be made: {}", own->position.ToString(), record.name,
                      e.what());
    return nullptr;
  }
  if (!content) {
    engine::Log::Warn("GeneratorExtended at {}: \"{}\" is not slot content", own->position.ToString(), record.name);
    return nullptr;
  }
  content->gameObject()->name = record.name;

  if (IColored* paint = content->colored();
      paint && (ItemColorUtils::IsColored(paint->color()) || record.HasParameter("color"))) {
    LevelParameter& parameter = record.Item("color");
    ItemColor c = parameter.ItemColor;
    SessionInfo* session = SessionInfo::current.get();
    // An empty mask is handled here, so the random pick below has at least one colour to choose
    // from.
    if (!session || session->colorMask.empty()) {
      engine::Log::Warn("GeneratorExtended: the session has no colours, the record's colour is kept");
    } else if (auto it = session->colorMask.find(c);
               ItemColorUtils::IsPhysicalColor(c) && it != session->colorMask.end()) {
      c = it->second;
    } else {
      std::vector<ItemColor> colors;
      // Targets are not made unique: a colour that two entries map to is twice as likely.
      for (const auto& [from, to] : session->colorMask) colors.push_back(to);
      c = Utils::GetRandom(colors);
    }
    // The colour goes into the record, not onto the content; it arrives through
    // OnSetupByContentInfo at the end.
    parameter.ItemColor = c;
  }

  content->transform()->SetPosition(own->transform()->position());
  own->AttachContent(content);
  content->transform()->SetParent(own->transform(), true);
  content->transform()->localPosition = engine::Vector3::zero();  // exactly at the centre
  content->SetSlot(own);
  // Setup runs last, when the content is already attached, placed and aware of its slot.
  if (auto* needsSetup = dynamic_cast<INeedToBeSetup*>(content)) needsSetup->OnSetupByContentInfo(own, &record);
  return content;
}

void SlotGeneratorExtended::Serialize(pugi::xml_node xml) {
  for (auto& c : cases) {
    // The weight lives outside the parameters while running, so it is put back to be saved among
    // the "p" children, where setup looks for it.
    c.content.Item(weight_parameter).Float = c.weight;
    pugi::xml_node e = xml.append_child("case");
    e.append_attribute("name") = c.content.name.c_str();
    e.append_attribute("type") = static_cast<int>(c.content.type);
    for (const auto& p : c.content.parameters) p.Serialize(e, "p");
  }
}

void SlotGeneratorExtended::Deserialize(pugi::xml_node xml, SlotContent* record) {
  if (!record) return;
  int i = 0;
  for (pugi::xml_node c = xml.child("case"); c; c = c.next_sibling("case")) {
    std::ostringstream text;
    c.print(text, "", pugi::format_raw);
    // Numbering from 1 gives the cases distinct keys, "case1", "case2" and so on. `cases` itself
    // is not touched; setup parses these texts into it.
    record->Item("case" + std::to_string(++i)).Text = text.str();
  }
}

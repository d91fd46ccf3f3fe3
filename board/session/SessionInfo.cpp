#include "board/session/SessionInfo.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <typeinfo>
#include <unordered_map>

#include "board/contents/ContentKinds.h"
#include "board/contents/IBigObject.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ISlotContent.h"
#include "board/contents/ISlotModifier.h"
#include "board/contents/Reaction.h"
#include "board/contents/SimpleChip.h"
#include "board/design/ILevelExtension.h"
#include "board/goals/CollectionGoal.h"
#include "board/goals/ILevelGoal.h"
#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "board/view/DeepLevelEdges.h"
#include "board/view/GameCamera.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/Utils.h"
#include "kit/codec/XmlText.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/UserUtils.h"
#include "kit/values/URandom.h"
#include "kit/values/Wrap32.h"

using namespace std::string_view_literals;

using engine::Log;

SessionInfo::SessionInfo(const std::shared_ptr<LevelDesign>& design) {
  std::shared_ptr<LevelDesign> loaded = design;
  if (loaded && !loaded->IsLoaded()) loaded = loaded->Load();
  if (!loaded) throw LevelDesignError("no level design to start");
  _design = loaded->Clone();
  colorMask = GetMask(*_design);
  try {
    Bake(true);
  } catch (...) {
    // A session that cannot be baked leaves nothing behind.
    for (ILevelGoal* goal : GetGoals()) goal->Kill();
    if (LevelRule* r = rule.get()) r->Kill();
    throw;
  }
}

std::vector<ILevelGoal*> SessionInfo::GetGoals() const {
  std::vector<ILevelGoal*> out;
  out.reserve(goals.size());
  for (const auto& g : goals)
    if (ILevelGoal* goal = g.get()) out.push_back(goal);
  return out;
}

bool SessionInfo::BurnMove() {
  if (GetMovesCount() < 1) return false;
  SetMovesCount(GetMovesCount() - 1);
  return true;
}

void SessionInfo::AddMove() { SetMovesCount(WrapAdd(GetMovesCount(), 1)); }

void SessionInfo::AddScorePoint(int count) {
  score = WrapAdd(score, count);
  Project::onScoreChanged.Invoke();
  const int stars = GetStarCount();
  if (stars != starCount) {
    starCount = stars;
    Project::onReachedTheStar.Invoke();
  }
}

int SessionInfo::GetStarCount() const {
  if (!_design) return 0;
  if (score >= _design->thirdStarScore) return 3;
  if (score >= _design->secondStarScore) return 2;
  if (score >= _design->firstStarScore) return 1;
  return 0;
}

bool SessionInfo::IsCompleteTarget() {
  if (_isCompleteTarget) return true;
  for (ILevelGoal* goal : GetGoals())
    if (!goal->IsComplete()) return false;
  _isCompleteTarget = true;
  return true;
}

bool SessionInfo::IsFaildedTarget() {
  for (ILevelGoal* goal : GetGoals())
    if (goal->IsFailed()) return true;
  return false;
}

bool SessionInfo::DeepIndexUpdate(bool force) {
  if (!_design || !_design->deep) return false;
  IDeepLevelGoal* deepGoal = nullptr;
  for (ILevelGoal* goal : GetGoals())
    if (auto* d = dynamic_cast<IDeepLevelGoal*>(goal); d && !goal->IsComplete()) {
      deepGoal = d;
      break;
    }
  if (!deepGoal) return false;
  const int top = _design->deepHeight - _design->height();
  const int index = std::clamp(WrapAdd(deepIndex, deepGoal->ChangeDeepIndex()), 0, std::max(top, 0));
  if (index == deepIndex && !force) return false;
  deepIndex = index;
  _activeArea = ::area({0, deepIndex}, {_design->width(), _design->height()});
  Slot::CalculateActiveSlots();
  if (GameCamera* camera = GameCamera::main.get(); camera && !force) camera->ShowField(GameCamera::kWindowSpeed);
  return true;
}

// ---- colour mask ----

std::map<ItemColor, ItemColor> SessionInfo::GetMask(LevelDesign& design) {
  const auto& base = ItemColorUtils::physiscalColors;
  URandom random(std::int64_t(WrapMul(design.number, Project::randomSeed)));

  std::vector<ItemColor> shuffled;
  std::vector<ItemColor>* list = nullptr;
  if (design.randomizeColors) {
    for (ItemColor c : Utils::Unsort(base, &random))
      if (static_cast<int>(c) < 10) shuffled.push_back(c);
    list = &shuffled;
  } else if (!design.mask->empty()) {
    list = design.mask.get();  // the session's copy: the resolved colours stay in it for this session
  } else {
    shuffled.assign(base.begin(), base.begin() + std::clamp(design.colorCount, 0, int(base.size())));
    list = &shuffled;
  }

  for (ItemColor& entry : *list) {
    if (entry != ItemColor::Unknown) continue;
    std::vector<ItemColor> free;
    for (ItemColor c : base)
      if (std::find(list->begin(), list->end(), c) == list->end()) free.push_back(c);
    // A list that already names every colour keeps the entry (it lies beyond the colours in play).
    if (!free.empty()) entry = Utils::GetRandom(free);
  }

  std::map<ItemColor, ItemColor> mask;
  const int n = std::min(design.colorCount, int(std::min(list->size(), base.size())));
  for (int i = 0; i < n; ++i) mask[base[size_t(i)]] = (*list)[size_t(i)];
  return mask;
}

// ---- baking ----

namespace {

ItemColor ColorOf(SlotContent& record) { return record.Item("color").ItemColor; }

// The colours of the current records of the neighbouring slots, by side, where they can match.
std::map<Side, ItemColor> NearColors(const SlotSettings& slot, const std::unordered_map<int2, SlotSettings*>& slots) {
  std::map<Side, ItemColor> nears;
  for (Side side : Utils::allSides) {
    auto it = slots.find(slot.position + side);
    if (it == slots.end()) continue;
    SlotContent* current = it->second->current();
    if (!current) continue;
    ItemColor c = ColorOf(*current);
    if (ItemColorUtils::IsMatchableColor(c)) nears[side] = c;
  }
  return nears;
}

// Asks the level rule for start colours; a rule that has no say gives none.
std::optional<std::vector<ItemColor>> AskRule(LevelRule* rule, const std::vector<ItemColor>& colors,
                                              const std::map<Side, ItemColor>& nears, LevelRule::GenerationType type) {
  if (rule) return rule->ColorGeneration(colors, nears, type);
  return std::nullopt;
}

}  // namespace

void SessionInfo::ResolveStartColors() {
  using GenerationType = LevelRule::GenerationType;
  std::vector<ItemColor> keys;
  for (const auto& [key, value] : colorMask) keys.push_back(key);

  std::unordered_map<int2, SlotSettings*> byPosition;
  for (auto& s : _design->slots) byPosition.emplace(s.position, &s);

  struct Pending {
    SlotSettings* slot;
    std::optional<std::vector<ItemColor>> candidates;
  };
  std::vector<Pending> pending;
  for (auto& s : _design->slots) {
    SlotContent* current = s.current();
    if (!current || ColorOf(*current) != ItemColor::Unknown) continue;
    pending.push_back({&s, AskRule(rule.get(), keys, NearColors(s, byPosition), GenerationType::AllUnkonwn)});
  }

  for (int pass = 0; pass < 3; ++pass) {
    for (auto& p : pending) {
      const int2 at = p.slot->position;
      if (WrapAdd(at.x, at.y) % 2 == pass % 2) continue;
      auto nears = NearColors(*p.slot, byPosition);
      auto candidates = pass < 2 ? p.candidates : AskRule(rule.get(), keys, nears, GenerationType::EvenFinal);
      if (!candidates) continue;
      ItemColor chosen;
      if (candidates->empty()) {
        chosen = Utils::GetRandom(keys);
      } else {
        const bool even = WrapAdd(at.x, at.y) % 2 == 0;
        auto pick =
            AskRule(rule.get(), *candidates, nears, even ? GenerationType::EvenSlots : GenerationType::OddSlots);
        if (!pick || pick->empty()) continue;
        chosen = pick->front();
      }
      p.slot->current()->Item("color").ItemColor = chosen;
    }
  }

  for (auto& s : _design->slots)
    for (auto& record : s.content)
      if (record.HasParameter("color") && ColorOf(record) == ItemColor::Unknown)
        record.Item("color").ItemColor = Utils::GetRandom(keys);

  // The design's colours become this session's; a physical colour the mask does not hold is red.
  auto apply = [&](SlotContent* record) {
    if (!record) return;
    LevelParameter& color = record->Item("color");
    if (!ItemColorUtils::IsPhysicalColor(color.ItemColor)) return;
    auto it = colorMask.find(color.ItemColor);
    color.ItemColor = it == colorMask.end() ? ItemColor::Red : it->second;
  };
  for (auto& s : _design->slots) {
    apply(s.chip());
    apply(s.block());
  }
}

void SessionInfo::Bake(bool colorGeneration) {
  rule = Content::Emit<LevelRule>(_design->type.get());
  _activeArea = _design->area();

  if (colorGeneration) ResolveStartColors();

  engine::Transform* folder = nullptr;
  if (FieldAssistant::HasMain() && FieldAssistant::main()->sceneFolder.IsPresent())
    folder = FieldAssistant::main()->sceneFolder.get();
  // The stone target is drawn by a stone goal of this level; without one no stone keeps the
  // target of an earlier level.
  TransformStoneCollectionGoal::targetTransform = 0;
  for (auto& info : _design->goals) {
    ILevelGoal* goal = Content::Emit<ILevelGoal>(info.goalTemplate.get());
    if (!goal) continue;
    goal->transform()->SetParent(folder, false);
    Utils::Reset(goal->transform());
    goal->SetInfo(&info, this);
    goals.emplace_back(goal);
  }
  for (ILevelGoal* goal : GetGoals()) goal->Initialize();

  if (_design->deep) {
    IDeepLevelGoal* deepGoal = nullptr;
    for (ILevelGoal* goal : GetGoals())
      if ((deepGoal = dynamic_cast<IDeepLevelGoal*>(goal))) break;
    if (deepGoal && deepGoal->GetDirection() == DeepLevelDirection::Up) deepIndex = 0;
    else deepIndex = _design->deepHeight - _design->height();
    _activeArea.position.y = deepIndex;
    Content::Emit<DeepLevelEdges>(static_cast<const DeepLevelEdges*>(nullptr));
  }

  chipPhysic = IChipPhysic::Get(_design->chipPhysic);
  baked = true;
}

// ---- saving ----

void SessionInfo::Save(bool force) {
  if (!SessionAssistant::HasMain() || !SessionAssistant::main()->save_sessions) return;
  if (!settings.allowsToSave && !force) return;
  const std::string xml = ToXml();
  engine::PlayerPrefs::SetString(sessionSaveKey, xml);
  engine::PlayerPrefs::SetString(sessionCheckSumKey, UserUtils::CheckSumText(xml));
  // Committed at once (a crash after the move finds it), without the last good copy of the whole
  // store: that copy is kept for the player record, which saves it on its own writes.
  engine::PlayerPrefs::Commit();
}

namespace {

// Appends the printed text of nodes to a string, not through a stream.
struct TextWriter : pugi::xml_writer {
  std::string& text;
  explicit TextWriter(std::string& text_) : text(text_) {}
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

constexpr const char* kIndent = "  ";
constexpr unsigned kFormat = pugi::format_default | pugi::format_no_declaration;

// A node as the whole document's text has it at `depth`.
void Print(pugi::xml_node node, std::string& out, unsigned depth) {
  TextWriter writer(out);
  node.print(writer, kIndent, kFormat, pugi::encoding_auto, depth);
}

template <class Number>
void AppendNumber(std::string& out, Number value) {
  char text[24];
  out.append(text, size_t(std::to_chars(text, text + sizeof text, value).ptr - text));
}

// The colour mask as "from:to" pairs of numbers joined by commas.
std::string MaskText(const std::map<ItemColor, ItemColor>& colorMask) {
  std::string mask;
  for (const auto& [key, value] : colorMask) {
    if (!mask.empty()) mask += ',';
    AppendNumber(mask, static_cast<int>(key));
    mask += ':';
    AppendNumber(mask, static_cast<int>(value));
  }
  return mask;
}

// A slot's element straight as text, as Slot::Serialize and the printed document give it at the
// depth of the slots (`big` as Serialize returns it): the plain chip, the generator and the bombs,
// the contents of almost every slot, write their own text. False, with nothing written, when some
// content has no text form; the slot then goes through the document.
bool SlotText(const Slot& slot, std::string& out, bool& big) {
  const size_t start = out.size();
  out += "    <slot position=\"("sv;
  AppendNumber(out, slot.position.x);
  out += ", "sv;
  AppendNumber(out, slot.position.y);
  out += ")\""sv;
  const size_t open = out.size();
  out += ">\n"sv;
  bool any = false;
  big = false;
  // Each content in Serialize's order, as Slot::Content() gives them (the block and the chip each
  // if present, the modifiers if alive), without gathering them first.
  auto write = [&](ISlotContent* content) {
    if (content->IsKind(kBigObjectKind)) {
      big = true;
      return true;
    }
    any = true;
    return content->SerializeText(out, "      ");
  };
  bool written = true;
  if (slot.block.IsPresent()) written = write(slot.block.get());
  if (IChip* chip = slot.chip(); written && engine::IsPresent(chip)) written = write(chip);
  for (const auto& m : slot.modifiers)
    if (ISlotModifier* modifier = m.get(); written && modifier) written = write(modifier);
  if (!written) {
    out.resize(start);
    return false;
  }
  CloseElement(out, open, any, "    ", "slot");
  return true;
}

}  // namespace

void SessionInfo::Serialize(pugi::xml_node parent) const {
  pugi::xml_node root = parent.append_child("session");
  root.append_attribute("level_number") = level();
  root.append_attribute("score") = score;
  root.append_attribute("moves_count") = GetMovesCount();
  root.append_attribute("color_mask") = MaskText(colorMask).c_str();
  root.append_attribute("deepIndex") = deepIndex;

  pugi::xml_node ruleNode = root.append_child("rule");
  if (LevelRule* r = rule.get()) r->Serialize(ruleNode);
  pugi::xml_node slots = root.append_child("slots");
  pugi::xml_node bigObjects = root.append_child("bigObjects");
  if (_design)
    for (const auto& settings : _design->slots) {
      Slot* slot = Slot::HasSlot(settings.position);
      if (!slot) continue;
      if (slot->Serialize(slots.append_child("slot"))) SerializeBigObjects(*slot, bigObjects);
    }
  SerializeRest(root);
}

// The big objects rooted at a slot that has one on it.
void SessionInfo::SerializeBigObjects(Slot& slot, pugi::xml_node bigObjects) {
  for (ISlotContent* content : slot.Content()) {
    auto* big = content->IsKind(kBigObjectKind) ? ILiveContent::Cast<IBigObject>(content) : nullptr;
    if (!big || big->GetRootSlot() != &slot) continue;
    pugi::xml_node e = bigObjects.append_child(content->gameObject()->name.c_str());
    e.append_attribute("position") = slot.position.ToString().c_str();
    content->Serialize(e);
  }
}

// What follows the big objects: the goals, the reactions and the extensions.
void SessionInfo::SerializeRest(pugi::xml_node root) const {
  SerializeGoalsAndReactions(root);
  pugi::xml_node extensions = root.append_child("extensions");
  for (ILevelExtension* extension : ILiveContent::GetAll<ILevelExtension>())
    extension->Serialize(extensions.append_child(extension->gameObject()->name.c_str()));
}

void SessionInfo::SerializeGoalsAndReactions(pugi::xml_node root) const {
  pugi::xml_node goalsNode = root.append_child("goals");
  for (ILevelGoal* goal : GetGoals()) goal->Serialize(goalsNode.append_child(goal->gameObject()->name.c_str()));
  pugi::xml_node reactionsNode = root.append_child("reactions");
  for (const auto& provider : reactions)
    provider->Serialize(reactionsNode.append_child(IReactionProvider::TypeName(*provider).c_str()));
}

// The element "extensions" at depth 1: each extension's element straight as text, or printed from
// the document where the extension does not write it straight.
void SessionInfo::ExtensionsText(std::string& out) {
  const std::vector<ILevelExtension*> all = ILiveContent::GetAll<ILevelExtension>();
  if (all.empty()) {
    out += "  <extensions />\n"sv;
    return;
  }
  out += "  <extensions>\n"sv;
  for (ILevelExtension* extension : all) {
    const std::string& name = extension->gameObject()->name;
    const size_t start = out.size();
    if (!name.empty()) {
      out += "    <"sv;
      out += name;
      const size_t open = out.size();
      out += ">\n"sv;
      const size_t inside = out.size();
      if (extension->SerializeText(out, "      ")) {
        CloseElement(out, open, out.size() != inside, "    ", name);
        continue;
      }
      out.resize(start);
    }
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child(name.c_str());
    extension->Serialize(e);
    Print(e, out, 2);
  }
  out += "  </extensions>\n"sv;
}

std::string SessionInfo::ToXml() const {
  // The text of Serialize's document, printed with two spaces of indent and no declaration. The
  // session's own element, the slots (SlotText) and the extensions (ExtensionsText) are written
  // here where they can be; the rest is printed from a document of the same nodes, piece by
  // piece, at the depth it has in the whole.
  std::string out;
  out.reserve(_design ? 64 * _design->slots.size() + 1024 : 1024);
  out += "<session level_number=\""sv;
  AppendNumber(out, level());
  out += "\" score=\""sv;
  AppendNumber(out, score);
  out += "\" moves_count=\""sv;
  AppendNumber(out, GetMovesCount());
  // Digits, signs, colons and commas: nothing to escape.
  out += "\" color_mask=\""sv;
  out += MaskText(colorMask);
  out += "\" deepIndex=\""sv;
  AppendNumber(out, deepIndex);
  out += "\">\n"sv;

  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("session");
  pugi::xml_node ruleNode = root.append_child("rule");
  if (LevelRule* r = rule.get()) r->Serialize(ruleNode);
  Print(ruleNode, out, 1);

  pugi::xml_node slots = root.append_child("slots");
  pugi::xml_node bigObjects = root.append_child("bigObjects");
  const size_t slotsStart = out.size();
  out += "  <slots>\n"sv;
  bool anySlot = false;
  if (_design)
    for (const auto& settings : _design->slots) {
      Slot* slot = Slot::HasSlot(settings.position);
      if (!slot) continue;
      anySlot = true;
      bool big = false;
      if (!SlotText(*slot, out, big)) {
        pugi::xml_node e = slots.append_child("slot");
        big = slot->Serialize(e);
        Print(e, out, 2);
        slots.remove_child(e);
      }
      if (big) SerializeBigObjects(*slot, bigObjects);
    }
  if (anySlot) out += "  </slots>\n"sv;
  else {
    out.resize(slotsStart);
    out += "  <slots />\n"sv;
  }
  Print(bigObjects, out, 1);
  SerializeGoalsAndReactions(root);
  for (pugi::xml_node e = bigObjects.next_sibling(); e; e = e.next_sibling()) Print(e, out, 1);
  ExtensionsText(out);
  out += "</session>\n"sv;
  return out;
}

void SessionInfo::RemoveSavedSession() {
  engine::PlayerPrefs::DeleteKey(sessionSaveKey);
  engine::PlayerPrefs::DeleteKey(sessionCheckSumKey);
}

int SessionInfo::BestScore() const {
  const CurrentUser* user = CurrentUser::main();
  return user ? user->GetScore(level()) : 0;
}

void SessionInfo::ReachTheThiedStar() {
  if (_design) score = _design->thirdStarScore;
}

void SessionInfo::SetDesign(std::shared_ptr<LevelDesign> design) {
  if (!baked) _design = std::move(design);
}

void SessionInfo::SetMask(std::map<ItemColor, ItemColor> mask) {
  if (!baked) colorMask = std::move(mask);
}

ILevelShell& SessionInfo::shell() {
  SessionAssistant* starter = starter_.get();
  return starter && starter->shell ? *starter->shell : standIn_;
}

void SessionInfo::SetStarter(SessionAssistant* starter) { starter_ = starter; }

ILevelShell& SessionInfo::CurrentShell() {
  static ILevelShell none;
  return current ? current->shell() : none;
}

#include "board/session/SessionInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>
#include <unordered_map>

#include "board/contents/ContentKinds.h"
#include "board/contents/IBigObject.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ISlotContent.h"
#include "board/contents/Reaction.h"
#include "board/design/ILevelExtension.h"
#include "board/goals/CollectionGoal.h"
#include "board/goals/ILevelGoal.h"
#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "board/view/DeepLevelEdges.h"
#include "board/view/GameCamera.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/UserUtils.h"
#include "kit/values/URandom.h"
#include "kit/values/Wrap32.h"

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

std::string SessionInfo::ToXml() const {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("session");
  root.append_attribute("level_number") = level();
  root.append_attribute("score") = score;
  root.append_attribute("moves_count") = GetMovesCount();
  std::string mask;
  for (const auto& [key, value] : colorMask) {
    if (!mask.empty()) mask += ",";
    mask += fmt::format("{}:{}", static_cast<int>(key), static_cast<int>(value));
  }
  root.append_attribute("color_mask") = mask.c_str();
  root.append_attribute("deepIndex") = deepIndex;

  pugi::xml_node ruleNode = root.append_child("rule");
  if (LevelRule* r = rule.get()) r->Serialize(ruleNode);
  pugi::xml_node slots = root.append_child("slots");
  pugi::xml_node bigObjects = root.append_child("bigObjects");
  if (_design)
    for (const auto& settings : _design->slots) {
      Slot* slot = Slot::HasSlot(settings.position);
      if (!slot) continue;
      // The big objects rooted here, for a slot that has one on it.
      if (!slot->Serialize(slots.append_child("slot"))) continue;
      for (ISlotContent* content : slot->Content()) {
        auto* big = content->IsKind(kBigObjectKind) ? ILiveContent::Cast<IBigObject>(content) : nullptr;
        if (!big || big->GetRootSlot() != slot) continue;
        pugi::xml_node e = bigObjects.append_child(content->gameObject()->name.c_str());
        e.append_attribute("position") = slot->position.ToString().c_str();
        content->Serialize(e);
      }
    }
  pugi::xml_node goalsNode = root.append_child("goals");
  for (ILevelGoal* goal : GetGoals()) goal->Serialize(goalsNode.append_child(goal->gameObject()->name.c_str()));
  pugi::xml_node reactionsNode = root.append_child("reactions");
  for (const auto& provider : reactions)
    provider->Serialize(reactionsNode.append_child(IReactionProvider::TypeName(*provider).c_str()));
  pugi::xml_node extensions = root.append_child("extensions");
  for (ILevelExtension* extension : ILiveContent::GetAll<ILevelExtension>())
    extension->Serialize(extensions.append_child(extension->gameObject()->name.c_str()));

  // Written straight into the text, not through a stream.
  struct TextWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  doc.save(writer, "  ", pugi::format_default | pugi::format_no_declaration);
  return std::move(writer.text);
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

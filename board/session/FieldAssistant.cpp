/*
 * Builds a level's field from its design, takes it down again and adds single pieces to it.
 * CreateField keeps a fixed order: slots with their own contents, slot initialization, big
 * objects, setup from the stored records, then extensions, with frames yielded in between.
 * CreateNewContent makes one piece, for the plain chips of the build and for Add, and reuses a
 * parked one where it can. RemoveField parks the simple chips and clears the slot tables, and a
 * failed build ends there too.
 */
#include "board/session/FieldAssistant.h"

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/contents/IBigObject.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/ISlotContent.h"
#include "board/contents/ISlotModifier.h"
#include "board/contents/SimpleChip.h"
#include "board/design/ILevelExtension.h"
#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Project.h"
#include "kit/pool/PoolManager.h"
#include "kit/time/DelayedAccess.h"
#include "kit/values/PlayRandom.h"

using engine::GameObject;
using engine::Log;
using engine::Vector3;

namespace {

float SlotOffset() {
  if (Project::HasMain()) return Project::main()->slot_offset;
  static const float fallback = Project().slot_offset;
  return fallback;
}

// Every registered slot content template by name, in registry order.
struct Catalogue {
  // The setup pass walks this list, because the map's own order is unspecified.
  std::vector<std::pair<std::string, ISlotContent*>> ordered;
  std::unordered_map<std::string, ISlotContent*> byName;

  Catalogue() {
    for (ISlotContent* t : Content::GetTemplateList<ISlotContent>()) {
      const std::string& name = t->gameObject()->name;
      // The first template of a name wins; a later one with the same name enters neither
      // container.
      if (byName.emplace(name, t).second) ordered.emplace_back(name, t);
    }
  }
  ISlotContent* Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
  }
};

// The live slot contents by their exact type, each list in live-list order: what
// ILiveContent::GetAll gives for a condition on the type, for every type from one walk of the
// live list. Only a setup call or a frame can change that list while the field is built: after
// either, Forget makes the next question walk it again.
class LiveByType {
 public:
  // Valid until the next question.
  const std::vector<ISlotContent*>& Of(const std::type_info& kind) {
    if (!known_) {
      // Cleared here and not in Forget, so that the list handed out last stays intact until the
      // next question.
      byType_.clear();
      // The key is the dynamic type, so a content of a derived class lands in its own list and not
      // in its base's.
      for (const auto& ref : ILiveContent::all())
        if (ISlotContent* c = engine::Component::Cast<ISlotContent>(ref.get())) byType_[typeid(*c)].push_back(c);
      known_ = true;
    }
    auto it = byType_.find(kind);
    return it == byType_.end() ? none_ : it->second;
  }
  void Forget() { known_ = false; }

 private:
  std::unordered_map<std::type_index, std::vector<ISlotContent*>> byType_;
  const std::vector<ISlotContent*> none_;
  bool known_ = false;
};

}  // namespace

engine::Routine FieldAssistant::CreateField() {
  buildError.reset();
  // Carries the message out of the handler, as the exception's own text ends with it; logging and
  // removal then run after the try block.
  std::string failure;
  try {
    if (!SessionInfo::current || !SessionInfo::current->design())
      throw std::runtime_error("there is no session to build");
    GameObject* folder = GameObject::Create("SceneFolder");
    sceneFolder = folder->transform();
    // The routine's own share keeps the design alive across the yielded frames, even if the
    // session is replaced meanwhile.
    std::shared_ptr<LevelDesign> design = SessionInfo::current->design();
    // The build yields a frame at most every 50 ms of frame time, so it spans the same frames on
    // any machine, however busy.
    DelayedAccess gate(0.05f, false, DelayedAccess::Source::frameClock);
    const float offset = SlotOffset();

    if (gate.GetAccess()) co_await engine::NextFrame();

    // Has to be empty before the loop, since a coordinate already in the table counts as a
    // duplicate and ends the build.
    Slot::all.clear();
    Catalogue catalogue;
    Slot* slotTemplate = Content::GetTemplate<Slot>(std::function<bool(Slot*)>{});
    if (!slotTemplate) throw std::runtime_error(kNoSlotTemplate);

    for (SlotSettings& settings : design->slots) {
      const int2 at = settings.position;
      // The cell's centre, with z growing by row: at an offset of 0.7, cell (2, 3) lies at (1.75,
      // 2.45, 0.021).
      const Vector3 place = Vector3(at.x + 0.5f, at.y + 0.5f, at.y * 0.01f) * offset;
      Slot* slot = Content::Emit<Slot>(slotTemplate);
      slot->gameObject()->name = "Slot_" + std::to_string(at.x) + "x" + std::to_string(at.y);
      slot->transform()->SetPosition(place);
      slot->transform()->SetParent(sceneFolder.get(), true);
      slot->position = at;
      // By now the extra slot is a child of the scene folder, which RemoveField destroys.
      if (Slot::all.contains(at)) throw std::runtime_error("a second slot at " + at.ToString());
      Slot::all.Set(at, slot);
      if (gate.GetAccess()) co_await engine::NextFrame();

      for (SlotContent& record : settings.content) {
        ISlotContent* templ = catalogue.Find(record.name);
        // A record that names no known template is passed over and does not end the build.
        if (!templ) continue;
        // Plain chips go through CreateNewContent, which may draw on the pools; the others are
        // emitted and get their slot through Setup.
        if (record.name == "SimpleChip") {
          CreateNewContent(templ, slot, Vector3::zero(), ItemColor::Unknown);
        } else if (ISlotContent* content = Content::Emit<ISlotContent>(templ)) {
          content->Setup(slot);
        }
        if (gate.GetAccess()) co_await engine::NextFrame();
      }
    }

    // Runs when the table holds every slot of the design, and before the big objects look up their
    // roots in it.
    Slot::InitializeAll();

    for (const BigObjectSettings& big : *design->bigObjects) {
      ISlotContent* templ = catalogue.Find(big.content.name);
      if (!templ) continue;
      // Unlike an unknown template name, a missing root slot ends the build.
      Slot* root = Slot::HasSlot(big.position);
      if (!root) throw std::runtime_error(std::string(BigObjectHelper::kNoSlot) + " " + big.position.ToString());
      ISlotContent* content = Content::Emit<ISlotContent>(templ);
      if (auto* bigObject = dynamic_cast<IBigObject*>(content)) bigObject->BigSetup(root, true);
      if (gate.GetAccess()) co_await engine::NextFrame();
    }

    LiveByType liveByType;
    for (const auto& [name, templ] : catalogue.ordered) {
      if (!dynamic_cast<INeedToBeSetup*>(templ)) continue;
      const std::vector<ISlotContent*>& live = liveByType.Of(typeid(*templ));
      if (!live.empty()) {
        // Keyed by position so that each live content finds its record directly; emplace keeps the
        // first record for a position.
        std::unordered_map<int2, SlotContent*> records;
        // The design lists big objects apart from the slots' own contents, so their records are
        // gathered from there.
        if (dynamic_cast<IBigObject*>(templ)) {
          for (BigObjectSettings& big : *design->bigObjects)
            if (big.content.name == name) records.emplace(big.position, &big.content);
        } else {
          for (SlotSettings& settings : design->slots)
            if (SlotContent* record = settings.GetSlotContent(name)) records.emplace(settings.position, record);
        }
        for (ISlotContent* content : live) {
          Slot* slot = content->slot.get();
          if (!slot) continue;
          auto it = records.find(slot->position);
          if (it != records.end()) dynamic_cast<INeedToBeSetup*>(content)->OnSetupByContentInfo(slot, it->second);
        }
        liveByType.Forget();
      }
      if (gate.GetAccess()) {
        liveByType.Forget();
        co_await engine::NextFrame();
      }
    }

    for (LevelExtensionInfo& record : design->extensions) {
      if (auto* extension = Content::Emit<ILevelExtension>(record.extension.get())) {
        extension->info = record;
        extension->Setup(extension->info);
      }
      if (gate.GetAccess()) co_await engine::NextFrame();
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    const auto& session = SessionInfo::current;
    const std::string level = session && session->design() && !session->design()->resourcePath.empty()
                                  ? session->design()->resourcePath + ": "
                                  : "";
    Log::Error("{}the field could not be built: {}", level, failure);
    RemoveField();
    // Set last, so whoever sees an error finds the half-built field already removed.
    buildError = failure;
  }
}

void FieldAssistant::RemoveField() {
  // Parking comes before KillEverything, so that the chips are in the pools for a later
  // CreateNewContent.
  for (SimpleChip* chip : ILiveContent::GetAll<SimpleChip>()) ParkInPools(chip);
  ILiveContent::KillEverything();
  if (engine::Transform* folder = sceneFolder.get()) GameObject::Destroy(folder->gameObject());
  sceneFolder = nullptr;
  Slot::all.clear();
  Slot::allActive.clear();
}

ISlotContent* FieldAssistant::CreateNewContent(ISlotContent* reference, Slot* slot, Vector3 positionOffset,
                                               ItemColor color) {
  if (!reference || !slot) return nullptr;
  // A parked piece of the same template when the pools hold one, else a new clone.
  ISlotContent* content = nullptr;
  if (PoolManager::HasMain()) {
    const auto* live = dynamic_cast<const ILiveContent*>(reference);
    // The pools are asked for the reference's original when it has one, so a live piece can serve
    // as the reference too.
    const GameObject* templ = live && live->original() ? live->original() : reference->gameObject();
    content = engine::Component::Cast<ISlotContent>(PoolManager::main()->TakeParked(templ));
  }
  if (!content) content = Content::Emit<ISlotContent>(reference);
  if (!content) return nullptr;
  content->gameObject()->name = reference->gameObject()->name;
  if (content->colored()) ISlotContent::Repaint(content, color);
  // Read before the new piece is attached. A chip already in the slot gives its place and the
  // offset is ignored; the offset counts only for a slot without a chip.
  if (IChip* chip = slot->chip()) content->transform()->SetPosition(chip->transform()->position());
  else content->transform()->SetPosition(slot->transform()->position() + positionOffset);
  slot->AttachContent(content);
  // Parenting has to precede the falling test below, which reads the local position as the
  // distance from the slot's centre.
  content->transform()->SetParent(slot->transform(), true);
  content->SetSlot(slot);
  // A chip that comes in away from its slot's centre is falling from this frame on, not from its
  // next physics step: the rule's gravity must not see a settled board while it drops in.
  if (auto* chip = engine::Component::Cast<IChip>(content);
      chip && !(chip->transform()->localPosition == Vector3::zero()))
    chip->falling = true;
  // Comes last, when the piece has its name, place and slot.
  if (auto* setup = engine::Component::Cast<INeedToBeSetup>(content)) setup->OnSetup(slot);
  return content;
}

// Puts a piece on a slot and clears what it displaces: a chip replaces the chip, a block the
// block, a modifier nothing. Without a slot it draws one from the active slots that qualify, and
// returns null when there are none.
ISlotContent* FieldAssistant::Add(ISlotContent* reference, Slot* slot, ItemColor color, bool isHit) {
  if (!reference) return nullptr;
  const bool isChip = dynamic_cast<IChip*>(reference) != nullptr;
  const bool isBlock = dynamic_cast<IBlock*>(reference) != nullptr;
  const bool isModifier = dynamic_cast<ISlotModifier*>(reference) != nullptr;
  if (!slot) {
    std::vector<Slot*> candidates;
    const std::type_info& kind = typeid(*reference);
    for (const auto& [pos, ref] : Slot::allActive) {
      Slot* s = ref.get();
      if (!s) continue;
      if (isChip || isBlock) {
        IChip* chip = s->chip();
        // A random draw spares slots with a block or a special chip; a slot named by the caller is
        // not tested this way.
        if (!s->block && (!chip || dynamic_cast<IDefaultSlotContent*>(chip))) candidates.push_back(s);
      } else if (isModifier) {
        // A slot that already carries a modifier of exactly this type is left out.
        if (!s->CheckModifier([&kind](ISlotModifier* m) { return typeid(*m) == kind; })) candidates.push_back(s);
      }
    }
    // A reference that is neither chip, block nor modifier gathers no candidates and ends here as
    // well.
    if (candidates.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: three candidates give the indices 0 to 2.
    slot = candidates[size_t(PlayRandom::Range(0, int(candidates.size())))];
  }

  ISlotContent* replaced = isChip    ? static_cast<ISlotContent*>(slot->chip())
                           : isBlock ? static_cast<ISlotContent*>(slot->block.get())
                                     : nullptr;
  // The colour is taken over before the old piece is hit or hidden, and only if the caller gave
  // none.
  if (color == ItemColor::Unknown && replaced)
    if (const IColored* c = replaced->colored()) color = c->color();
  if (replaced) {
    if (isHit) replaced->Hit(nullptr);
    else replaced->Hide();
  }
  ISlotContent* created = CreateNewContent(reference, slot, Vector3::zero(), color);
  // Tested after the new piece is in, so the hit falls on the slot with that piece already
  // attached.
  if (slot->CheckModifier([](ISlotModifier* m) { return dynamic_cast<IProtectModifier*>(m) != nullptr; }))
    slot->Hit(nullptr);
  return created;
}

ISlotContent* FieldAssistant::Add(ISlotContent* reference, int2 slotCoord, ItemColor color, bool isHit) {
  // An unknown coordinate gives null here; passed on as a null slot it would make the other
  // overload pick a random one.
  Slot* slot = Slot::HasSlot(slotCoord);
  if (!slot) return nullptr;
  return Add(reference, slot, color, isHit);
}

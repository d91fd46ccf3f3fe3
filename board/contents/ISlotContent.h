#pragma once
// Base of everything that occupies a slot: chips, blocks, modifiers and multi-slot objects.
// It carries the base hit (layers, destruction), the destruction sequence with its board events,
// the shared list of gravity lockers, feedback by clip and sound name, and painting.
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/ContentSound.h"
#include "board/contents/HitContext.h"
#include "board/contents/ItemColor.h"
#include "board/contents/RestWatchers.h"
#include "engine/Fields.h"
#include "engine/Routine.h"
#include "kit/anim/ContentAnimator.h"
#include "kit/content/ILiveContent.h"
#include "kit/values/ItemID.h"

class Slot;
class SlotContent;

class ISlotContent : public ILiveContent, public ISounded, public IAnimated {
 public:
  // Identifier of the kind for goals, quests and statistics.
  ItemID itemID = ItemID::None;
  std::string shortName;
  int birthDate = -1;
  // The slot the content belongs to, or none; written through SetSlot.
  const engine::Ref<Slot>& slot = slot_;
  // The content's clip player and sound component, taken at initialisation; either may be absent.
  engine::Ref<ContentAnimator> animator;
  engine::Ref<ContentSound> sound;
  // When set, the next destruction shows no destroying effect; cleared after every destruction.
  bool igroneFxDie = false;
  // Name of the effect shown when the content is destroyed; empty for none.
  std::string destroyingEffect;
  // The hit record of the last accepted hit (none when hit without one).
  HitContextPtr context;

  // The contents whose destruction is running (and other objects that hold the board still).
  // While it is not empty nothing falls, generators do not fill and matching waits.
  static inline std::vector<engine::Ref<ILiveContent>> gravityLockers;
  // Drops the lockers that are gone or being destroyed.
  static void RemoveDeadGravityLockers();

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("itemID", &ISlotContent::itemID), Field("shortName", &ISlotContent::shortName),
                      Field("destroyingEffect", &ISlotContent::destroyingEffect)};
  }

  // Live-content hooks.
  std::uint32_t FindKinds() const override;
  void Initialize() override;
  void OnKill() override;
  void ResetForReuse() override;

  virtual void OnPress();
  virtual void OnUnpress();
  // The first step of destruction; the base waits one frame.
  virtual engine::Routine OnStartDestroying();
  // Hook at the end of destruction.
  virtual void OnEndDestroying() {}
  // The base rule of a hit; returns the points to show.
  virtual int Hit(HitContextPtr context);
  virtual bool destroying() const { return _destroying; }
  std::vector<std::string> GetAnimationNames() override;
  std::vector<std::string> GetSoundNames() override;
  // Called with the destroying effect before it plays.
  virtual void OnCreateDestroyingEffect(ILiveContent* /*effect*/) {}
  // Writes the content's state as attributes of its element in the saved session.
  virtual void Serialize(pugi::xml_node xContent) = 0;
  // The element Serialize makes, as the session's text has it on a line of its own after
  // `indent`: written straight, without building the document. False, writing nothing, for a
  // content without that form; the session then prints the element from the document. A content
  // writes it only for its own exact type, since a subclass may write more.
  virtual bool SerializeText(std::string& out, std::string_view indent);
  // Reads such an element back into a level content record.
  virtual void Deserialize(pugi::xml_node xContent, SlotContent* slotContent) = 0;

  // The content has a live slot and that slot is active.
  bool isActiveContent() const;
  ILayered* layered() { return dynamic_cast<ILayered*>(this); }
  IDestroyable* destroyable() { return dynamic_cast<IDestroyable*>(this); }
  IColored* colored() { return dynamic_cast<IColored*>(this); }
  const IColored* colored() const { return dynamic_cast<const IColored*>(this); }

  // Child of the slot at local position zero and scale one, `slot` set, attached to the slot.
  void Setup(Slot* slot);
  // Paints coloured content: sets its colour and tints every sprite colour switcher under it.
  static void Repaint(ISlotContent* coloredObject, ItemColor color);
  // Tints every sprite colour switcher of an object and its children, inactive ones included.
  static void TintSprites(engine::GameObject* object, ItemColor color);
  // Flashing feedback until the next successful swap.
  void Flashing();
  void StopFlashing();
  // Removes the content at once, without destruction: no event, no score, no effect.
  void Hide();

  // Feedback by name on the content's own clip player and sound component (when present).
  void PlayAnimation(const std::string& name);
  void PlaySound(const std::string& name);

  // Set when destruction or hiding has begun; read through destroying(), written through
  // SetDestroying. Cleared only when a pooled chip is parked.
  const bool& _destroying = destroying_;
  // Each wakes the content's chip at rest when the value changes.
  void SetDestroying(bool value);
  void SetSlot(Slot* value);

  // The chips at rest that asked whether this content is present: woken when its destruction is
  // asked for.
  RestWatchers restWatchers;
  void OnDestroyAsked() override { restWatchers.Wake(); }

 protected:
  // The destruction sequence, started by the base hit; one per content.
  engine::Routine DestroyingRoutine();
  // Parks pooled kinds in their pools, kills every other content.
  void ParkOrKill();
  // The content's slot or destroying flag changed: a chip wakes its falling routine at rest.
  virtual void OnRestStateChanged() {}

 private:
  engine::Ref<Slot> slot_;
  bool destroying_ = false;
};

// Parks a plain chip, a line bomb or an area bomb in its pool of the scene's pool manager; false
// for any other content and when the scene has no pools.
bool ParkInPools(ISlotContent* content);

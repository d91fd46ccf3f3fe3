#pragma once
// The scene's object pools: plain chips, line bombs, area bombs, named board effects, the hint
// markers and a few particle effects. A piece or effect is parked inactive under its group object
// instead of being destroyed, and handed out again instead of being cloned.
//
// The pieces and effects are defined above the kit. The layer that defines one tells the pools
// what is particular to it by filling in its kind once, when its types register:
//
//   auto chip = PoolManager::PieceKind::Of<SimpleChip>();
//   chip.clearFlags = [](ILiveContent* c) { auto* s = static_cast<SimpleChip*>(c); s->falling = false; s->_destroying =
//   false; }; chip.resetOrderSprite = [](ILiveContent* c) { static_cast<SimpleChip*>(c)->OnResetOrderSprite(); };
//   PoolManager::simpleChipKind = chip;
//
// An empty hook does nothing; a kind without `find` takes the object's first live-content
// component.
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Fields.h"
#include "kit/content/AssistantBase.h"
#include "kit/content/ILiveContent.h"
#include "kit/pool/Fx_Particle.h"
#include "kit/pool/Fx_Suggestion.h"
#include "kit/pool/MultiObjectPooling.h"
#include "kit/pool/ObjectPooling.h"
#include "kit/pool/Pooler.h"

class PoolManager : public AssistantBase<PoolManager> {
 public:
  // A pooled kind of board piece.
  struct PieceKind {
    std::function<ILiveContent*(engine::GameObject*)> find;  // the piece on an object, none when it is another kind
    std::function<void(ILiveContent*)> clearFlags;           // clears `falling` and `destroying`
    std::function<void(ILiveContent*)> clearSlot;            // clears the `slot` reference (bombs)
    std::function<void(ILiveContent*)> resetOrderSprite;     // `OnResetOrderSprite`
    std::function<void(ILiveContent*, int)> init;            // line bombs: `Init(direction)`
    template <class T>
    static PieceKind Of() {
      PieceKind k;
      k.find = [](engine::GameObject* go) -> ILiveContent* { return go ? go->template GetComponent<T>() : nullptr; };
      return k;
    }
  };
  // The board effects (`IEffect`).
  struct EffectKind {
    std::function<ILiveContent*(engine::GameObject*)> find;  // the effect on an object
    // Line explosions and score labels are kept for reuse.
    std::function<bool(ILiveContent*)> isKept;
    std::function<std::vector<ILiveContent*>(ILiveContent*)> rocketHeads;  // a line explosion's heads
    std::function<void(ILiveContent*)> stop;                               // `IEffect::Stop`
    std::function<void(ILiveContent*)> clearStarted;                       // clears `isStarted`
  };
  static inline PieceKind simpleChipKind;
  static inline PieceKind rocketKind;
  static inline PieceKind grayBombKind;
  static inline EffectKind effectKind;

  // Settings: the effect templates.
  engine::Ref<Pooler> fxOpenRandomFragment;
  engine::Ref<Fx_Particle> fxSmoke;
  engine::Ref<Fx_Particle> fxLightningPoint;
  engine::Ref<Fx_Suggestion> fx_Suggestion;
  engine::Ref<Fx_Particle> fx_2Hoa;
  engine::Ref<Fx_Particle> fxDistortion;

  // Group objects, made under the manager's own object on first use.
  engine::Ref<engine::Transform> tfParentFxOpenRandomFragment;
  engine::Ref<engine::Transform> tfParentFxSmoke;
  engine::Ref<engine::Transform> tfParentFxLightningPoint;
  engine::Ref<engine::Transform> tfParentChip;
  engine::Ref<engine::Transform> tfRocket;
  engine::Ref<engine::Transform> tfBomb;
  engine::Ref<engine::Transform> tfFx;
  engine::Ref<engine::Transform> tfParentSuggestion;
  engine::Ref<engine::Transform> tfParentFx2Hoa;
  engine::Ref<engine::Transform> tfParentFxDistortion;

  ObjectPooling<Pooler> poolFxOpenRandomFragment;
  ObjectPooling<Fx_Particle> poolFxSmoke;
  ObjectPooling<Fx_Particle> poolFxLightning;
  ObjectPooling<ILiveContent> SimpleChipPool;
  ObjectPooling<ILiveContent> rocketPool;
  ObjectPooling<ILiveContent> bombPool;
  MultiObjectPooling<engine::GameObject> fxPool;
  ObjectPooling<Fx_Suggestion> poolSuggestion;
  std::vector<engine::Ref<Fx_Suggestion>> listSuggestion;  // markers shown now
  ObjectPooling<Fx_Particle> poolFx2Hoa;
  ObjectPooling<Fx_Particle> poolFxDistortion;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("fxOpenRandomFragment", &PoolManager::fxOpenRandomFragment),
                      Field("fxSmoke", &PoolManager::fxSmoke),
                      Field("fxLightningPoint", &PoolManager::fxLightningPoint),
                      Field("fx_Suggestion", &PoolManager::fx_Suggestion),
                      Field("fx_2Hoa", &PoolManager::fx_2Hoa),
                      Field("fxDistortion", &PoolManager::fxDistortion)};
  }

  // A parked plain chip made live again, else a new one from the template "SimpleChip"; none
  // when the registry cannot make one.
  ILiveContent* GetSimpleChip();
  // The same with "CrossGrayBomb"; a direction of 0, 1 or 2 (`Ngang`, `Doc`, `Random`) is given
  // to the bomb's Init, others leave it as it was.
  ILiveContent* GetRocket(int direction);
  template <class E>
  requires std::is_enum_v<E> ILiveContent* GetRocket(E direction) { return GetRocket(static_cast<int>(direction)); }
  // The same with "GrayBomb".
  ILiveContent* GetGrayBomb();
  // A parked piece made from the template `templ` (a plain chip, line bomb or area bomb), brought
  // back to its template and live again; none when none is parked (the board parks only plain
  // chips). A parked piece that no longer
  // has its template's shape is destroyed instead.
  ILiveContent* TakeParked(const engine::GameObject* templ);
  // The template names of the pooled pieces.
  static constexpr const char* kSimpleChip = "SimpleChip";
  static constexpr const char* kRocket = "CrossGrayBomb";
  static constexpr const char* kGrayBomb = "GrayBomb";
  void StoreSimpleChip(ILiveContent* chip);
  void StoreRocket(ILiveContent* bomb);
  void StoreGrayBomb(ILiveContent* bomb);

  // A parked effect of that name made live again, else a new one from the template of that name;
  // none when it is no effect or cannot be made.
  ILiveContent* GetFx(const std::string& name);
  // Parks line explosions (with their rocket heads), score labels and the effects named
  // "RocketHead" and "ChipExplosionEffectNew"; kills any other effect.
  void StoreFx(ILiveContent* effect);

  // A hint marker at a position in the colour's tint; HideSuggestion parks every shown one.
  Fx_Suggestion* CreateSuggestion(engine::Vector3 position, int color);
  template <class E>
  requires std::is_enum_v<E> Fx_Suggestion* CreateSuggestion(engine::Vector3 position, E color) {
    return CreateSuggestion(position, static_cast<int>(color));
  }
  void HideSuggestion();
  // The flower effect of two lightning bombs, shown at a position (the colour is not used).
  // Callers may add to its hide action.
  Fx_Particle* CreateFx2Hoa(engine::Vector3 position, int color);
  Fx_Particle* CreateFxSmoke(engine::Vector3 position);
  Fx_Particle* CreateFxLightningPoint(engine::Vector3 position);
  Fx_Particle* ShowDistortion(engine::Vector3 position, float scale);
  // Taken from its pool or cloned, not placed and not shown.
  Pooler* CreateFxOpenRandomFragment();

 private:
  engine::Transform* Group(engine::Ref<engine::Transform>& group, const char* name);
  ILiveContent* GetPiece(ObjectPooling<ILiveContent>& pool, const PieceKind& kind, const char* templateName);
  // The next parked piece of the pool renewed and live, or none; `templ`, when given, is the
  // template it must have been made from.
  ILiveContent* Revive(ObjectPooling<ILiveContent>& pool, const PieceKind& kind, const engine::GameObject* templ);
  void StorePiece(ObjectPooling<ILiveContent>& pool, const PieceKind& kind, engine::Ref<engine::Transform>& group,
                  const char* groupName, ILiveContent* piece, bool isBomb);
  template <class T>
  T* TakeOrClone(ObjectPooling<T>& pool, const engine::Ref<T>& templ, engine::Ref<engine::Transform>& group,
                 const char* groupName);
  Fx_Particle* ShowParticle(ObjectPooling<Fx_Particle>& pool, const engine::Ref<Fx_Particle>& templ,
                            engine::Ref<engine::Transform>& group, const char* groupName, engine::Vector3 position);
};

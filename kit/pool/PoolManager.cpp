/*
 * Hands out board pieces, effects and views from pools and makes a new object when nothing usable
 * is parked. Pieces and named effects are made through the template registry and parked by
 * explicit Store calls, which unlist them, deactivate them and move them under a group object.
 * Views are cloned from the manager's template fields and park themselves: the hide action set
 * here stores them once their object is deactivated. Behaviour particular to a kind comes from the
 * static hooks, which are tested before use because they may be empty.
 */
#include "kit/pool/PoolManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "kit/content/Content.h"
#include "kit/ui/SpriteHelper.h"

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::Transform;

namespace {

// A live object from the registry, or none (with a log line) when it cannot make one.
ILiveContent* EmitOrNothing(const std::string& name) {
  try {
    ILiveContent* made = Content::Emit<ILiveContent>(name);
    if (!made) Log::Warn("pool: no template registry to make '{}'", name);
    return made;
  } catch (const ContentError& e) {
    Log::Warn("pool: cannot make '{}': {}", name, e.what());
    return nullptr;
  }
}

ILiveContent* FindIn(const std::function<ILiveContent*(GameObject*)>& find, GameObject* go) {
  if (!go) return nullptr;
  return find ? find(go) : go->GetComponent<ILiveContent>();
}

// The emitted object when it is of the wanted kind; a stray one of another kind goes again.
ILiveContent* KeepIfKind(const std::function<ILiveContent*(GameObject*)>& find, ILiveContent* made,
                         const std::string& name) {
  if (!made) return nullptr;
  if (ILiveContent* typed = FindIn(find, made->gameObject())) return typed;
  Log::Warn("pool: the template '{}' is not of the pooled kind", name);
  made->Kill();
  return nullptr;
}

}  // namespace

// The reference is tested on each call, so a group object destroyed meanwhile is made again under
// the manager.
Transform* PoolManager::Group(Ref<Transform>& group, const char* name) {
  if (!group.IsPresent()) group = GameObject::Create(name, transform())->transform();
  return group.get();
}

// ---- board pieces ----

ILiveContent* PoolManager::Revive(ObjectPooling<ILiveContent>& pool, const PieceKind& kind, const GameObject* templ) {
  while (ILiveContent* piece = pool.New()) {
    GameObject* go = piece->gameObject();
    // Without `templ` a piece of whatever template passes the first test. A rejected piece has
    // already left the pool, so it is destroyed here; otherwise it would stay inactive with no
    // pool holding it. The loop then tries the next one until the pool is empty.
    if ((templ && piece->original() != templ) || !engine::TemplateLibrary::Renew(piece->original(), go)) {
      GameObject::Destroy(go);
      continue;
    }
    go->SetActive(true);
    piece->ResetForReuse();
    if (kind.clearFlags) kind.clearFlags(piece);
    // Undoes the Unlist of StorePiece, and comes last so that the piece is listed only after its
    // reset and the clearing of its flags.
    ILiveContent::Add(piece);
    return piece;
  }
  return nullptr;
}

ILiveContent* PoolManager::GetPiece(ObjectPooling<ILiveContent>& pool, const PieceKind& kind,
                                    const char* templateName) {
  if (ILiveContent* piece = Revive(pool, kind, nullptr)) return piece;
  return KeepIfKind(kind.find, EmitOrNothing(templateName), templateName);
}

ILiveContent* PoolManager::TakeParked(const GameObject* templ) {
  if (!templ) return nullptr;
  // The name only picks the pool. Revive then compares the template pointer itself, so a parked
  // piece made from another template of the same name is destroyed, not returned.
  if (templ->name == kSimpleChip) return Revive(SimpleChipPool, simpleChipKind, templ);
  if (templ->name == kRocket) return Revive(rocketPool, rocketKind, templ);
  if (templ->name == kGrayBomb) return Revive(bombPool, grayBombKind, templ);
  return nullptr;
}

ILiveContent* PoolManager::GetSimpleChip() { return GetPiece(SimpleChipPool, simpleChipKind, kSimpleChip); }

ILiveContent* PoolManager::GetRocket(int direction) {
  ILiveContent* bomb = GetPiece(rocketPool, rocketKind, kRocket);
  if (bomb && direction >= 0 && direction <= 2 && rocketKind.init) rocketKind.init(bomb, direction);
  return bomb;
}

ILiveContent* PoolManager::GetGrayBomb() { return GetPiece(bombPool, grayBombKind, kGrayBomb); }

void PoolManager::StorePiece(ObjectPooling<ILiveContent>& pool, const PieceKind& kind, Ref<Transform>& group,
                             const char* groupName, ILiveContent* piece, bool isBomb) {
  if (!engine::IsPresent(piece)) return;
  Transform* parent = Group(group, groupName);
  ILiveContent::Unlist(piece);
  piece->gameObject()->SetActive(false);
  // Only bombs get this hook, and they get it before OnKill, so OnKill runs on a bomb whose slot
  // reference the hook has already dealt with.
  if (isBomb && kind.clearSlot) kind.clearSlot(piece);
  // Called directly because the piece is parked for reuse and does not go through Kill, unlike the
  // effects that StoreFx does not keep.
  piece->OnKill();
  piece->transform()->SetParent(parent);
  if (!isBomb)
    if (auto* helper = piece->gameObject()->GetComponentInChildren<SpriteHelper>(true)) helper->SetHelper(nullptr);
  if (kind.clearFlags) kind.clearFlags(piece);
  if (kind.resetOrderSprite) kind.resetOrderSprite(piece);
  // Stored last, when the piece is fully put away. The pool ignores a piece it already holds, so
  // storing one twice cannot make it come out twice.
  pool.Store(piece);
}

void PoolManager::StoreSimpleChip(ILiveContent* chip) {
  StorePiece(SimpleChipPool, simpleChipKind, tfParentChip, "Group_Chip", chip, false);
}
void PoolManager::StoreRocket(ILiveContent* bomb) {
  StorePiece(rocketPool, rocketKind, tfRocket, "Group_Rocket", bomb, true);
}
void PoolManager::StoreGrayBomb(ILiveContent* bomb) {
  StorePiece(bombPool, grayBombKind, tfBomb, "Group_Bomb", bomb, true);
}

// ---- board effects ----

ILiveContent* PoolManager::GetFx(const std::string& name) {
  if (GameObject* parked = fxPool.New(name)) {
    ILiveContent* fx = FindIn(effectKind.find, parked);
    if (!fx) {
      Log::Warn("pool: the parked object '{}' carries no effect", name);
      return nullptr;
    }
    // Unlike Revive, this neither renews the object from its template nor calls ResetForReuse; the
    // effect comes back as StoreFx left it, apart from what activation itself changes.
    parked->SetActive(true);
    ILiveContent::Add(fx);
    return fx;
  }
  return KeepIfKind(effectKind.find, EmitOrNothing(name), name);
}

void PoolManager::StoreFx(ILiveContent* effect) {
  if (!engine::IsPresent(effect)) return;
  GameObject* go = effect->gameObject();
  const bool kept = (effectKind.isKept && effectKind.isKept(effect)) || go->name == "RocketHead" ||
                    go->name == "ChipExplosionEffectNew";
  if (!kept) {
    effect->Kill();
    return;
  }
  Transform* parent = Group(tfFx, "Group_RocketFx");
  // Each head goes through this same method, so it is parked under its own name, or killed when it
  // is not a kept kind. Leaving out `effect` itself prevents endless recursion when the hook's
  // list contains it.
  if (effectKind.rocketHeads)
    for (ILiveContent* head : effectKind.rocketHeads(effect))
      if (head != effect) StoreFx(head);
  ILiveContent::Unlist(effect);
  if (effectKind.stop) effectKind.stop(effect);
  go->SetActive(false);
  effect->OnKill();
  if (effectKind.clearStarted) effectKind.clearStarted(effect);
  go->transform()->SetParent(parent);
  // The key is the object's current name, so GetFx finds the effect again only when asked for
  // exactly that name.
  fxPool.Store(go->name, go);
}

// ---- views ----

template <class T>
T* PoolManager::TakeOrClone(ObjectPooling<T>& pool, const Ref<T>& templ, Ref<Transform>& group, const char* groupName) {
  // Parked views come first, so the template matters only when the pool has none left. Placing,
  // showing and setting the hide action are left to the callers.
  if (T* parked = pool.New()) return parked;
  if (!templ) {
    Log::Warn("pool manager: no template for '{}'", groupName);
    return nullptr;
  }
  GameObject* clone = engine::TemplateLibrary::Instantiate(templ->gameObject(), Group(group, groupName));
  T* view = clone ? clone->GetComponent<T>() : nullptr;
  if (!view) Log::Warn("pool manager: the clone for '{}' carries no view", groupName);
  return view;
}

Fx_Suggestion* PoolManager::CreateSuggestion(engine::Vector3 position, int color) {
  Fx_Suggestion* marker = TakeOrClone(poolSuggestion, fx_Suggestion, tfParentSuggestion, "GroupSuggestion");
  if (!marker) return nullptr;
  Ref<PoolManager> self = this;
  Ref<Fx_Suggestion> ref = marker;
  // The action can run after the manager or the marker has gone, so both are held as references
  // and tested before the marker is stored.
  marker->hideAction = [self, ref] {
    if (self.IsPresent() && ref.IsPresent()) self->poolSuggestion.Store(ref.get());
  };
  marker->Show(position, color);
  listSuggestion.emplace_back(marker);
  return marker;
}

void PoolManager::HideSuggestion() {
  // The markers are moved to a local list first, because each Hide can run hide actions; whatever
  // those do to `listSuggestion` cannot disturb this loop.
  auto shown = std::move(listSuggestion);
  listSuggestion.clear();
  for (auto& marker : shown)
    if (marker.IsPresent()) marker->Hide();
}

Fx_Particle* PoolManager::ShowParticle(ObjectPooling<Fx_Particle>& pool, const Ref<Fx_Particle>& templ,
                                       Ref<Transform>& group, const char* groupName, engine::Vector3 position) {
  Fx_Particle* fx = TakeOrClone(pool, templ, group, groupName);
  if (!fx) return nullptr;
  fx->transform()->SetPosition(position);
  Ref<PoolManager> self = this;
  Ref<Fx_Particle> ref = fx;
  // This raw pointer is valid only as long as the manager, since the callers pass pools that are
  // its members. The action therefore tests `self` before using it.
  ObjectPooling<Fx_Particle>* home = &pool;
  // Assigned, not added: each use starts with the parking action alone, and handlers that a caller
  // added during an earlier use are dropped. It must be set before the effect can hide itself, or
  // that hide would not park it.
  fx->hideAction = [self, ref, home] {
    if (self.IsPresent() && ref.IsPresent()) home->Store(ref.get());
  };
  fx->Show();
  return fx;
}

Fx_Particle* PoolManager::CreateFx2Hoa(engine::Vector3 position, int /*color*/) {
  return ShowParticle(poolFx2Hoa, fx_2Hoa, tfParentFx2Hoa, "GroupFx2Hoa", position);
}

Fx_Particle* PoolManager::CreateFxSmoke(engine::Vector3 position) {
  return ShowParticle(poolFxSmoke, fxSmoke, tfParentFxSmoke, "Group_FxSmoke", position);
}

Fx_Particle* PoolManager::CreateFxLightningPoint(engine::Vector3 position) {
  return ShowParticle(poolFxLightning, fxLightningPoint, tfParentFxLightningPoint, "Group_FxLightningPoint", position);
}

Fx_Particle* PoolManager::ShowDistortion(engine::Vector3 position, float scale) {
  Fx_Particle* fx = ShowParticle(poolFxDistortion, fxDistortion, tfParentFxDistortion, "Group_FxDistortion", position);
  // Set on every use, since a parked effect still has the scale of its previous caller.
  if (fx) fx->transform()->localScale = {scale, scale, scale};
  return fx;
}

Pooler* PoolManager::CreateFxOpenRandomFragment() {
  Pooler* fx = TakeOrClone(poolFxOpenRandomFragment, fxOpenRandomFragment, tfParentFxOpenRandomFragment,
                           "Group_FxOpenRandomFragment");
  if (!fx) return nullptr;
  Ref<PoolManager> self = this;
  Ref<Pooler> ref = fx;
  // Set before the caller gets the view, so the first deactivation after it is shown already parks
  // it.
  fx->hideAction = [self, ref] {
    if (self.IsPresent() && ref.IsPresent()) self->poolFxOpenRandomFragment.Store(ref.get());
  };
  return fx;
}

/*
 * Puts a listed sprite on the object's sprite renderer or image; the random Set and Start both end
 * in the indexed Set.
 */
#include "kit/ui/SetRandomSprite.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void SetRandomSprite::Start() {
  if (isRandom && !sprites.empty()) Set();
}

void SetRandomSprite::Set() {
  if (sprites.empty()) return;
  Set(engine::Random::Range(0, int(sprites.size())));
}

void SetRandomSprite::Set(int i) {
  if (i < 0 || size_t(i) >= sprites.size()) {
    engine::Log::Warn("SetRandomSprite on '{}': no sprite {} (it has {})", name(), i, sprites.size());
    return;
  }
  // The component is looked up on first use and kept, then looked up again only if it has gone. If
  // there is none, both casts below fail and nothing changes.
  if (!_component.IsPresent()) {
    if (target == Target::Sprite) _component = GetComponent<engine::SpriteRenderer>();
    else _component = GetComponent<engine::Image>();
  }
  if (auto* s = dynamic_cast<engine::SpriteRenderer*>(_component.get())) s->sprite = sprites[size_t(i)];
  else if (auto* img = dynamic_cast<engine::Image*>(_component.get())) img->sprite = sprites[size_t(i)];
}

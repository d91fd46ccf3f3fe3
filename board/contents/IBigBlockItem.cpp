/*
 * Takes an item of a big block off the board, or colours it; a failed effect is logged and the
 * destruction carries on.
 */
#include "board/contents/IBigBlockItem.h"

#include "board/contents/IBoardEffect.h"
#include "engine/Log.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"

engine::Routine IBigBlockItem::Destroying() {
  Project::onSlotContentPrepareToDestroy.Invoke(this);
  const engine::Vector3 pos = transform()->position();
  gameObject()->SetActive(false);
  if (!destroyingEffect.empty()) {
    // Stays null when Emit throws, which skips placing and playing; an effect that is no
    // IBoardEffect is placed but not played.
    ILiveContent* effect = nullptr;
    try {
      effect = Content::Emit<ILiveContent>(destroyingEffect);
    } catch (const ContentError& e) {
      engine::Log::Warn("{}: destroying effect \"{}\": {}", gameObject()->name, destroyingEffect, e.what());
    }
    if (effect) {
      effect->transform()->SetPosition(pos);
      if (auto* fx = dynamic_cast<IBoardEffect*>(effect)) fx->Play();
    }
  }
  co_await engine::NextFrame();
}

void IBigBlockColorItem::SetColor(ItemColor value) {
  color = value;
  TintSprites(gameObject(), value);
}

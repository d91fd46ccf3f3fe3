/*
 * Puts a score label on the board. ShowScore filters out scores of 0 or less and turns the number
 * into text; Emit finds a reference, takes a label from the pool, configures it and plays it.
 */
#include "rule/effects/ScoreEffect.h"

#include <string>

#include "board/session/FieldAssistant.h"
#include "engine/Log.h"
#include "kit/content/Content.h"
#include "kit/pool/PoolManager.h"

void ScoreEffect::ShowScore(engine::Vector3 position, int score, ItemColor color, float scale, ScoreEffect* reference) {
  if (score <= 0) return;
  Emit(position, std::to_string(score), color, scale, reference);
}

void ScoreEffect::Emit(engine::Vector3 position, const std::string& text, ItemColor color, float scale,
                       ScoreEffect* reference) {
  if (!reference) {
    // The found template is kept in a static and searched for again only once it is gone.
    if (!mainReference.IsPresent()) {
      auto list = Content::GetTemplateList<ScoreEffect>();
      mainReference = list.empty() ? nullptr : list.front();
    }
    reference = mainReference.get();
  }
  if (!reference || !PoolManager::HasMain()) return;
  // The label comes from the pool under poolKey, whichever reference was passed.
  auto* effect = engine::Component::Cast<ScoreEffect>(PoolManager::main()->GetFx(poolKey));
  if (!effect) {
    engine::Log::Warn("score label: the pool gives no \"{}\"", poolKey);
    return;
  }
  effect->transform()->SetPosition(position);
  if (FieldAssistant::HasMain())
    if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get())
      effect->transform()->SetParent(folder, true);
  // Set after the parent, so the scale is relative to the scene folder. Everything is configured
  // before Play, since a pooled label may still carry the values of its last use.
  effect->transform()->localScale = {scale, scale, scale};
  if (ItemColorUtils::IsPhysicalColor(color)) effect->Repaint(color);
  effect->SetScore(text);
  effect->Play();
}

void ScoreEffect::SetScore(const std::string& text) {
  if (engine::TextRenderer* text_ = label.get(); text_ && text_->text != text) text_->text = text;
}

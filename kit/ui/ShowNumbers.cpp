/*
 * Shows a number as a row of digit sprites, one view for each. The views are clones of a template,
 * UI images or sprite renderers by isUICanvas, and are kept for the next number.
 */
#include "kit/ui/ShowNumbers.h"

#include "engine/Log.h"
#include "engine/Templates.h"

namespace {
// Clones the template under `parent` until `views` has `count` live entries; false without a template.
template <class T>
bool EnsureViews(std::vector<engine::Ref<T>>& views, const engine::Ref<T>& templ, engine::Transform* parent,
                 size_t count) {
  // Dead references go first, so that size() counts live views: with one left and three digits,
  // two clones are made.
  std::erase_if(views, [](const engine::Ref<T>& v) { return !v.IsPresent(); });
  while (views.size() < count) {
    if (!templ) return false;
    engine::GameObject* clone = engine::TemplateLibrary::Instantiate(templ->gameObject(), parent);
    T* view = clone ? clone->GetComponent<T>() : nullptr;
    if (!view) return false;
    views.emplace_back(view);
  }
  return true;
}
}  // namespace

void ShowNumbers::OnShowNumber(int number) {
  std::vector<std::string> digits = sprites ? sprites->GetNumber(number) : std::vector<std::string>{};
  // Without a sprite set or digits, the previous number stays.
  if (digits.empty()) return;
  listSprite = digits;
  const bool ok = isUICanvas ? EnsureViews(ListImage, img, transform(), digits.size())
                             : EnsureViews(spriteRenderers, sprite, transform(), digits.size());
  if (!ok) {
    engine::Log::Warn("ShowNumbers on '{}' has no digit template", name());
    return;
  }
  // EnsureViews has made at least as many views as digits, so the index stays in range.
  for (size_t k = 0; k < digits.size(); ++k) {
    if (isUICanvas) ListImage[k]->sprite = digits[k];
    else spriteRenderers[k]->sprite = digits[k];
  }
}

#include "kit/pool/Fx_Suggestion.h"

void Fx_Suggestion::Show(engine::Vector3 position, int itemColor) {
  transform()->SetPosition(position);
  // Read as unsigned, so a negative value is beyond the table too.
  if (static_cast<unsigned>(itemColor) < colors.size() && spriteRenderer)
    spriteRenderer->color = colors[static_cast<unsigned>(itemColor)];
  Show();
}

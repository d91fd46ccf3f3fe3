/*
 * Fills the labels and icon of one help row and writes the resulting height back into it.
 */
#include "flow/popups/help/CellHelpElement.h"

#include "flow/manager/GameManager.h"

void CellHelpElement::OnShow(HelpData& data, bool isLocalize) {
  gameObject()->SetActive(true);
  GameManager* gm = GameManager::instance();
  // Without a game manager the key itself is shown.
  auto text = [&](const std::string& s) { return isLocalize && gm ? gm->GetTextLocalization(s) : s; };
  const std::string description = text(data.description);
  if (textDesc.IsPresent()) {
    if (txtTitle.IsPresent())
      textDesc->text = "<color=#91136C><size=26>" + text(data.title) + "</size></color> \n" + description;
    else textDesc->text = description;
  }
  if (imgItem.IsPresent() && gm) imgItem->sprite = gm->GetSpriteItems(ItemID(data.idItem));
  // Measured after the text is set, because the height depends on it: 40 with margins 5 and 10
  // gives 55, and no label leaves 15.
  data.cellSize = (textDesc.IsPresent() ? textDesc->preferredHeight() : 0) + textBuffer.top + textBuffer.bottom;
}

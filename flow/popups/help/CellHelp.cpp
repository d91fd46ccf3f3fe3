/*
 * Chooses the one element view that a row's type indexes, hides the others and lets the chosen one
 * fill and measure the row.
 */
#include "flow/popups/help/CellHelp.h"

#include "engine/Log.h"

bool CellHelp::OnShow(HelpData& helpData, bool isLocalize) {
  const int type = helpData.TypeData;
  // Tested before anything is hidden or filled. With 3 elements bound, types 0 to 2 pass while -1
  // and 3 are refused.
  if (type < 0 || size_t(type) >= elements.size() || !elements[size_t(type)].IsPresent()) {
    engine::Log::Warn("help row \"{}\": no element for TypeData {}", helpData.title, type);
    return false;
  }
  for (size_t i = 0; i < elements.size(); ++i)
    if (i != size_t(type) && elements[i].IsPresent()) elements[i]->gameObject()->SetActive(false);
  elements[size_t(type)]->OnShow(helpData, isLocalize);
  return true;
}

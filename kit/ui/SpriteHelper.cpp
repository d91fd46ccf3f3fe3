/*
 * Both setters only choose `currentType`; Apply then switches the objects, skipping entries
 * without one.
 */
#include "kit/ui/SpriteHelper.h"

using Type = SpriteHelper::HelperInfo::HelperType;

void SpriteHelper::SetHelper(std::nullptr_t) {
  currentType = Type::Main;
  Apply();
}

void SpriteHelper::SetHelper(std::string_view name) {
  // The names differ from the enumeration's own: "CrossGrayBomb" selects `CrossBomb`, while
  // "CrossBomb" would change nothing here.
  if (name == "LightningBomb") currentType = Type::LightningBomb;
  else if (name == "GrayBomb") currentType = Type::GrayBomb;
  else if (name == "CrossGrayBomb") currentType = Type::CrossBomb;
  Apply();
}

void SpriteHelper::Apply() {
  for (auto& info : helperInfos)
    if (info.go) info.go->SetActive(info.type == currentType);
}

/*
 * Keeps a chip's item id matched to its colour and handles its setup, scoring and storage. A chip
 * gets its colour from a content record in OnSetupByContentInfo or, when its colour is not among
 * the session's, by a random draw in OnSetup; both also pass through SetID. Storage has two
 * writers, one for XML nodes and one for plain text, and both write the colour as its number under
 * the name "color", which Deserialize puts back into the record.
 */
#include "board/contents/SimpleChip.h"

#include <algorithm>
#include <charconv>
#include <typeinfo>

#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/Utils.h"

using namespace std::string_view_literals;

// Without a session the score is skipped, but the sound still plays and the routine still ends one
// frame later.
engine::Routine SimpleChip::Destroying() {
  if (SessionInfo* session = SessionInfo::current.get()) session->AddScorePoint(10);
  else engine::Log::Warn("SimpleChip: destroyed without a session, no score added");
  PlaySound("Destroying");
  co_await engine::NextFrame();
}

void SimpleChip::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* info) {
  // No record means Unknown, and SetID leaves the item id as it was for that colour.
  const ItemColor c = info ? info->Item("color").ItemColor : ItemColor::Unknown;
  SetID(c);
  ISlotContent::Repaint(this, c);
}

void SimpleChip::OnSetup(Slot* /*slot*/) {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) {
    engine::Log::Warn("SimpleChip: set up without a session, colour kept");
  } else {
    std::vector<ItemColor> colors;
    for (const auto& [from, to] : session->colorMask) colors.push_back(to);
    // A colour the session maps to is kept. If the mask maps to Red and Blue, a Blue chip stays
    // and a Green one becomes Red or Blue at random.
    if (std::find(colors.begin(), colors.end(), _color) == colors.end()) {
      if (colors.empty()) engine::Log::Warn("SimpleChip: the session has no colours, colour kept");
      else ISlotContent::Repaint(this, Utils::GetRandom(colors));
    }
  }
  SetID(_color);
}

void SimpleChip::SetID(ItemColor c) {
  switch (c) {
    case ItemColor::Red:
      itemID = ItemID::Red_SimpleChip;
      break;
    case ItemColor::Green:
      itemID = ItemID::Green_SimpleChip;
      break;
    case ItemColor::Blue:
      itemID = ItemID::Blue_SimpleChip;
      break;
    case ItemColor::Yellow:
      itemID = ItemID::Yellow_SimpleChip;
      break;
    case ItemColor::Purple:
      itemID = ItemID::Purple_SimpleChip;
      break;
    case ItemColor::Orange:
      itemID = ItemID::Orange_SimpleChip;
      break;
    // Unknown and any other colour without a chip of its own leave the previous item id in place.
    default:
      break;
  }
}

void SimpleChip::Serialize(pugi::xml_node xml) { xml.append_attribute("color") = static_cast<int>(_color); }

bool SimpleChip::SerializeText(std::string& out, std::string_view indent) {
  const std::string& name = gameObject()->name;
  // The exact type is compared, so a derived class, which may write more, gets false; nothing has
  // been appended by then.
  if (name.empty() || typeid(*this) != typeid(SimpleChip)) return false;
  // The longest 32-bit value, -2147483648, takes 11 characters, so the number fits. to_chars adds
  // no terminator, hence the append by length below.
  char number[12];
  char* end = std::to_chars(number, number + sizeof number, static_cast<int>(_color)).ptr;
  out += indent;
  out += '<';
  out += name;
  out += " color=\""sv;
  out.append(number, size_t(end - number));
  out += "\" />\n"sv;
  return true;
}

void SimpleChip::Deserialize(pugi::xml_node xml, SlotContent* record) {
  // The colour goes into the record and not into the chip; a missing attribute reads as 0.
  if (record) record->Item("color").SetInt(xml.attribute("color").as_int());
}

void SimpleChip::OnResetOrderSprite() {
  for (auto& ref : sprites)
    if (engine::SpriteRenderer* r = ref.get()) {
      r->sortingLayerName = "Chips";
      r->sortingOrder = 0;
    }
}

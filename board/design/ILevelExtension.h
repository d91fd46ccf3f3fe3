#pragma once
// Base of the level extensions: a rule of its own that one level adds to its board (walls,
// per-slot gravity, the tutorial script, characters' paths). The field construction emits each
// extension record of the design once the slots and their contents exist, stores the record in
// the extension and runs its Setup.
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "board/design/LevelDesign.h"
#include "kit/content/ILiveContent.h"

class ILevelExtension : public ILiveContent {
 public:
  using LevelExtensionInfo = ::LevelExtensionInfo;

  // The record the extension was set up from.
  LevelExtensionInfo info;

  // Applies the extension to the built board.
  virtual void Setup(LevelExtensionInfo& info) = 0;
  // Reads the record's slot records and level parameters back from a saved-session element.
  virtual void Deserialize(pugi::xml_node xml, LevelExtensionInfo& info);
  // Writes the record into a saved-session element: a child "info" with one "slot" element per
  // slot record and one "level" element per level parameter.
  virtual void Serialize(pugi::xml_node xml);
  // What Serialize writes into the element, as the session's text has it: each line after
  // `indent`, two more spaces a level deeper. False, writing nothing, where it is not written
  // straight (a parameter LevelParameter::SerializeText does not write); the session then prints
  // the element from the document. An extension that writes something else in Serialize writes
  // it here too, or returns false.
  virtual bool SerializeText(std::string& out, std::string_view indent);
};

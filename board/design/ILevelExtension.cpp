/*
 * Saves the record of a level extension with the session and reads it back. There are two writers,
 * one that builds XML nodes and one that appends text directly, and they must keep the same
 * layout, since Deserialize reads either result. Slot records come first, then the level
 * parameters.
 */
#include "board/design/ILevelExtension.h"

#include "engine/Log.h"
#include "kit/codec/FormatException.h"
#include "kit/codec/XmlText.h"

using namespace std::string_view_literals;

void ILevelExtension::Serialize(pugi::xml_node xml) {
  pugi::xml_node x = xml.append_child("info");
  for (const auto& s : info.slotParameters) {
    pugi::xml_node e = x.append_child("slot");
    e.append_attribute("coord") = s.coord.ToString().c_str();
    for (const auto& p : s.parameters) p.Serialize(e, "param");
  }
  for (const auto& p : info.levelParameters) p.Serialize(x, "level");
}

bool ILevelExtension::SerializeText(std::string& out, std::string_view indent) {
  // Remembered so that a failure part way through can cut the text back to what the caller passed
  // in.
  const size_t start = out.size();
  const std::string slotIndent = std::string(indent) + "  ";
  const std::string paramIndent = slotIndent + "  ";
  out += indent;
  out += "<info"sv;
  // The position just before the closing bracket of the start tag; CloseElement gets it together
  // with `any`, which tells whether a child was written.
  const size_t open = out.size();
  out += ">\n"sv;
  bool any = false;
  auto fail = [&] {
    out.resize(start);
    return false;
  };
  for (const auto& s : info.slotParameters) {
    any = true;
    out += slotIndent;
    out += "<slot coord=\""sv;
    AppendCoordinate(out, s.coord);
    out += '"';
    // A slot without parameters becomes an empty element, the form pugixml also prints for a node
    // without children.
    if (s.parameters.empty()) {
      out += " />\n"sv;
      continue;
    }
    out += ">\n"sv;
    for (const auto& p : s.parameters)
      if (!p.SerializeText(out, paramIndent, "param")) return fail();
    out += slotIndent;
    out += "</slot>\n"sv;
  }
  for (const auto& p : info.levelParameters) {
    any = true;
    if (!p.SerializeText(out, slotIndent, "level")) return fail();
  }
  CloseElement(out, open, any, indent, "info");
  return true;
}

void ILevelExtension::Deserialize(pugi::xml_node xml, LevelExtensionInfo& into) {
  pugi::xml_node x = xml.child("info");
  if (!x) return;
  // A record that does not read leaves the extension's record as it is.
  try {
    // Everything is read into a separate record that carries the same extension. If the third slot
    // has a bad coordinate, the two read before it are dropped too, and `into` changes only by the
    // move at the end.
    LevelExtensionInfo read(into.extension.get());
    for (pugi::xml_node s = x.child("slot"); s; s = s.next_sibling("slot")) {
      SlotExtension& slot = read.slotParameters.emplace_back(int2::Parse(s.attribute("coord").value()));
      for (pugi::xml_node p = s.child("param"); p; p = p.next_sibling("param"))
        slot.parameters.push_back(LevelParameter::Deserialize(p));
    }
    for (pugi::xml_node p = x.child("level"); p; p = p.next_sibling("level"))
      read.levelParameters.push_back(LevelParameter::Deserialize(p));
    into = std::move(read);
  } catch (const FormatException& e) {
    engine::Log::Warn("{}: the saved extension does not read: {}", gameObject()->name, e.what());
  }
}

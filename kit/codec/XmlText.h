#pragma once
// Pieces of XML written straight as text, in the form the document printer gives them.
#include <cstddef>
#include <string>
#include <string_view>

// The element `name` without attributes or children on a line of its own after `indent`, as
// "<name />"; false, writing nothing, for an empty name (the document names that element its own
// way).
inline bool EmptyElement(std::string& out, std::string_view indent, std::string_view name) {
  if (name.empty()) return false;
  out += indent;
  out += '<';
  out += name;
  out += " />\n";
  return true;
}

// Closes the element `name` whose opening tag was written to `out` up to its name (`open`, the
// length of `out` just after the name) and then ">\n": an element that got no children becomes
// "<name />", else "indent</name>" follows its children.
inline void CloseElement(std::string& out, std::size_t open, bool hasChildren, std::string_view indent,
                         std::string_view name) {
  if (!hasChildren) {
    out.resize(open);
    out += " />\n";
    return;
  }
  out += indent;
  out += "</";
  out += name;
  out += ">\n";
}

#pragma once
// Pieces of XML written straight as text, in the form the document printer gives them.
#include <cstddef>
#include <string>
#include <string_view>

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

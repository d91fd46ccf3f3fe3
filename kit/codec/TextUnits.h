#pragma once
// Our strings are UTF-8; check sums and codecs count UTF-16 units. These convert between the two.
// Malformed input never fails: each bad UTF-8 byte, and each unpaired surrogate, becomes U+FFFD.
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view units);

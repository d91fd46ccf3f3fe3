#pragma once
// Bounds on what a request over the network may hold, checked before the backend sees it: the
// body's size, the nesting of its JSON, the length of each text and the number of members of
// each list or object. A body past any of them is refused whole with the bound it broke.
#include <cstddef>
#include <optional>
#include <string>

#include "server/core/Messages.h"

namespace server {

struct RequestLimits {
  std::size_t bodyBytes = 1 << 20;    // 1 MiB
  std::size_t textBytes = 256 << 10;  // one text (a key, a value, a record's JSON)
  std::size_t members = 1000;         // entries of one list or object
  int depth = 16;                     // nesting of lists and objects
};

// The request in `body`, or nothing with `why` saying which bound or rule it broke.
std::optional<Request> ParseRequest(const std::string& body, const RequestLimits& limits, std::string* why);

}  // namespace server

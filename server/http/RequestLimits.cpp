/*
 * Parses a request body and refuses it with a reason at the first broken rule. The checks run in
 * order: the byte size, the nesting during the parse, then text lengths and list sizes on the
 * finished tree, and last the shape of the request itself.
 */
#include "server/http/RequestLimits.h"

#include <vector>

namespace server {

namespace {
// Thrown out of the parser callback to abort the parse; its own type keeps it apart from a syntax
// error.
struct Refused {
  std::string why;
};

// Walks the tree without recursion, so a deep value cannot use up the stack.
std::optional<std::string> Check(const Json& root, const RequestLimits& limits) {
  std::vector<std::pair<const Json*, int>> open{{&root, 1}};
  while (!open.empty()) {
    auto [node, depth] = open.back();
    open.pop_back();
    // Counts bytes, not characters, and the bound itself passes: by default 262144 bytes are
    // accepted, 262145 refused.
    if (node->is_string() && node->get_ref<const std::string&>().size() > limits.textBytes) {
      return "a text is longer than " + std::to_string(limits.textBytes) + " bytes";
    }
    if (!node->is_structured()) continue;
    if (node->size() > limits.members) return "a list holds more than " + std::to_string(limits.members) + " entries";
    if (node->is_object()) {
      for (const auto& [key, value] : node->items()) {
        if (key.size() > limits.textBytes) return "a key is too long";
        open.emplace_back(&value, depth + 1);
      }
    } else {
      for (const auto& value : *node) open.emplace_back(&value, depth + 1);
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<Request> ParseRequest(const std::string& body, const RequestLimits& limits, std::string* why) {
  auto refuse = [&](std::string reason) -> std::optional<Request> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (body.size() > limits.bodyBytes)
    return refuse("the body is larger than " + std::to_string(limits.bodyBytes) + " bytes");
  Json j;
  try {
    // The parse stops at the first value nested deeper than the bound.
    j = Json::parse(body, [&](int depth, Json::parse_event_t, Json&) {
      // The root has depth 0. With a bound of 16, a number inside 17 nested lists has depth 17 and
      // ends the parse.
      if (depth > limits.depth) throw Refused{"the JSON is nested deeper than " + std::to_string(limits.depth)};
      return true;
    });
  } catch (const Refused& r) {
    return refuse(r.why);
  } catch (const Json::exception&) {
    return refuse("the body is not JSON");
  }
  if (auto broken = Check(j, limits)) return refuse(*broken);
  if (!j.is_object()) return refuse("the body is not a JSON object");
  auto op = j.find("op");
  if (op == j.end() || !op->is_string() || op->get_ref<const std::string&>().empty()) return refuse("no op");
  // A missing or null session or args is accepted; another type is refused here, before FromJson
  // reads it.
  if (auto s = j.find("session"); s != j.end() && !s->is_string() && !s->is_null())
    return refuse("session is not a text");
  if (auto a = j.find("args"); a != j.end() && !a->is_object() && !a->is_null()) return refuse("args is not an object");
  return Request::FromJson(j);
}

}  // namespace server

/*
 * Parses JSON text into an ordered document and turns failures into JsonError messages that say
 * where the problem is. During the parse a callback mirrors the open objects and lists in a stack,
 * which gives the key path for nesting and duplicate-key errors. Syntax errors get a line number
 * instead, worked out from the byte offset the library reports.
 */
#include "engine/JsonReader.h"

#include <algorithm>
#include <set>
#include <vector>

namespace engine {

namespace {

int LineOf(const std::string& text, std::size_t byte) {
  return 1 + int(std::count(text.begin(), text.begin() + long(std::min(byte, text.size())), '\n'));
}

}  // namespace

std::string JsonMessage(const nlohmann::json::exception& e) {
  std::string m = e.what();
  if (m.rfind("[json.exception.", 0) == 0)
    if (auto close = m.find("] "); close != std::string::npos) m = m.substr(close + 2);
  return m;
}

void JsonPlace::Fail(const std::string& what) const {
  throw JsonError(file + ": " + (path.empty() ? std::string("(root)") : path) + ": " + what);
}

const char* JsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

Json ParseJson(const std::string& text, const std::string& file) {
  // The parser itself keeps no call stack per level; the callback stops it at the depth limit
  // and at a key given twice, before the document is built any further.
  struct Level {
    bool object = false;
    std::size_t index = 0;  // of the next list element
    std::string key;        // of the current member
    std::set<std::string> keys;
  };
  std::vector<Level> levels;
  auto path = [&] {
    std::string p;
    // An object at key "components", a list with index 1 and an object at key "type" give
    // "components[0].type".
    for (const Level& l : levels) {
      if (l.object) {
        if (!l.key.empty()) p += (p.empty() ? "" : ".") + l.key;
      } else if (l.index > 0) {
        p += "[" + std::to_string(l.index - 1) + "]";
      }
    }
    return p.empty() ? std::string("(root)") : p;
  };
  // Byte position is not handed to the callback: line numbers come from the parser's own errors.
  auto before = [&] {
    // Must run before a new level is pushed, so that the element is counted in the list that holds
    // it.
    if (!levels.empty() && !levels.back().object) ++levels.back().index;
  };
  Json::parser_callback_t cb = [&](int depth, nlohmann::json::parse_event_t event, Json& parsed) -> bool {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        before();
        // The root opens at depth 0, so 64 levels pass and the 65th throws.
        if (depth >= kMaxJsonDepth)
          throw JsonError(file + ": " + path() + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                          " levels, the most that is read");
        levels.push_back({event == E::object_start, 0, {}, {}});
        break;
      case E::key: {
        Level& l = levels.back();
        l.key = parsed.get<std::string>();
        // The key is stored first so that path() names the repeated one.
        if (!l.keys.insert(l.key).second) throw JsonError(file + ": " + path() + ": the key is given twice");
        break;
      }
      case E::object_end:
      case E::array_end:
        if (!levels.empty()) levels.pop_back();
        break;
      case E::value:
        before();
        break;
    }
    return true;
  };
  try {
    // A JsonError from the callback is not a library exception, so it passes both handlers
    // unchanged.
    return Json::parse(text, cb);
  } catch (const nlohmann::json::parse_error& e) {
    throw JsonError(file + ":" + std::to_string(LineOf(text, e.byte)) + ": syntax error: " + JsonMessage(e));
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(file + ": " + path() + ": " + JsonMessage(e));
  }
}

}  // namespace engine

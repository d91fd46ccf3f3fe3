#pragma once
// The one way game data is read from JSON (templates, tables, animations, settings): a syntax
// error, a number out of range (1e400), a key given twice in one object, or nesting deeper than
// kMaxJsonDepth (far beyond any real file, well before the stack could run out) is a JsonError
// naming the file, the line and the key path ("Templates/Chips/SimpleChip.json:3: components[0].type").
// What a reader then takes out of the document goes through the typed getters below, so a value
// of the wrong type also names the file, the key path and what was expected.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Json = nlohmann::ordered_json;

// Parses a whole document read from `file`.
Json ParseJson(const std::string& text, const std::string& file);

// A library exception (a type error while reading a value) as one line without its code prefix:
// "type must be string, but is number".
std::string JsonMessage(const nlohmann::json::exception& e);

// Where a value sits, for messages: "file: path: ".
struct JsonPlace {
  std::string file;
  std::string path;  // "components[0].type"; empty at the root

  JsonPlace Key(const std::string& key) const { return {file, path.empty() ? key : path + "." + key}; }
  JsonPlace Index(std::size_t i) const { return {file, path + "[" + std::to_string(i) + "]"}; }
  [[noreturn]] void Fail(const std::string& what) const;
};

// The member `key` of an object as T; `fallback` when absent; a JsonError naming the place and
// what was expected when it is there with another type.
template <class T>
T JsonGet(const Json& object, const char* key, const T& fallback, const JsonPlace& at);

const char* JsonTypeName(const Json& j);

}  // namespace engine

#include "engine/JsonReader.inl"

/*
 * Reads the string out of the template's JSON anew on each call; the first matching component in
 * file order wins.
 */
#include "app/common/GameVersion.h"

#include "engine/JsonReader.h"
#include "engine/Resources.h"

std::optional<std::string> GameVersion() {
  const std::string path = "Templates/Flow/GameManager";
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) return std::nullopt;
  try {
    const engine::Json json = engine::ParseJson(*text, path);
    if (!json.is_object() || !json.contains("components") || !json["components"].is_array()) return std::nullopt;
    for (const engine::Json& c : json["components"])
      if (c.is_object() && c.value("type", std::string()) == "GameManager" && c.contains("version") &&
          c["version"].is_string())
        return c["version"].get<std::string>();
  } catch (const std::exception&) {
  }
  // Reached after a swallowed parse error too, so a caller cannot tell malformed text from an
  // absent version.
  return std::nullopt;
}

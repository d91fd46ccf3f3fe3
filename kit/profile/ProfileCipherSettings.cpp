/*
 * Collects the cipher settings in two passes, first from the config resource and then from the
 * environment, so an environment value replaces one from the resource. A flag for each setting
 * records whether either pass supplied it, and what is still unset at the end is logged. Load
 * returns its result even when settings are missing.
 */
#include "kit/profile/ProfileCipherSettings.h"

#include <cstdlib>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "kit/codec/NumberText.h"

namespace {

constexpr const char* kResource = "Config/ProfileCipher";

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to an empty text counts as unset, so it cannot blank out a value from the
  // resource.
  return v && *v ? v : nullptr;
}

}  // namespace

ProfileCipherSettings ProfileCipherSettings::Load() {
  ProfileCipherSettings s;
  // Separate flags are needed because a value cannot show that it is missing: an xorKey of 0 may
  // have been given on purpose.
  bool hasPassword = false, hasSalt = false, hasXor = false;
  if (auto text = engine::Resources::LoadText(kResource)) {
    engine::Json json;
    try {
      // A failed parse is logged without leaving Load, so the environment can still supply the
      // settings.
      json = engine::ParseJson(*text, kResource);
    } catch (const engine::JsonError& e) {
      engine::Log::Error("the profile cipher settings do not read: {}", e.what());
    }
    if (!json.is_object()) {
      engine::Log::Error("the profile cipher settings {} are not a JSON object", kResource);
    } else {
      // A value of the wrong type is named with its key; it counts as missing.
      const engine::JsonPlace at{kResource, ""};
      // Each key gets its own try block, so one bad value does not stop the others from being
      // read. The flag is set after JsonGet returns, so a throw leaves it false.
      auto read = [&](auto&& get) {
        try {
          get();
        } catch (const engine::JsonError& e) {
          engine::Log::Error("the profile cipher settings do not read: {}", e.what());
        }
      };
      read([&] {
        if (json.contains("password"))
          s.password = engine::JsonGet<std::string>(json, "password", "", at), hasPassword = true;
      });
      read([&] {
        if (json.contains("saltKey")) s.saltKey = engine::JsonGet<std::string>(json, "saltKey", "", at), hasSalt = true;
      });
      read([&] {
        if (json.contains("xorKey")) s.xorKey = engine::JsonGet<std::int32_t>(json, "xorKey", 0, at), hasXor = true;
      });
    }
  }
  if (const char* v = Env("MORVI_PROFILE_PASSWORD")) {
    s.password = v;
    hasPassword = true;
  }
  if (const char* v = Env("MORVI_PROFILE_SALT")) {
    s.saltKey = v;
    hasSalt = true;
  }
  if (const char* v = Env("MORVI_PROFILE_XOR")) {
    // A text that does not parse leaves both the resource's number and its flag as they were.
    if (auto x = NumberText::ParseInt(v)) {
      s.xorKey = *x;
      hasXor = true;
    } else {
      engine::Log::Error("MORVI_PROFILE_XOR is not a 32-bit integer; it was ignored");
    }
  }
  if (!hasPassword)
    engine::Log::Error("the profile cipher setting \"password\" is missing ({} or MORVI_PROFILE_PASSWORD)", kResource);
  if (!hasSalt)
    engine::Log::Error("the profile cipher setting \"saltKey\" is missing ({} or MORVI_PROFILE_SALT)", kResource);
  if (!hasXor)
    engine::Log::Error("the profile cipher setting \"xorKey\" is missing ({} or MORVI_PROFILE_XOR)", kResource);
  return s;
}

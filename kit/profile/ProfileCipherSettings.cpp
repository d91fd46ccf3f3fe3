#include "kit/profile/ProfileCipherSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "kit/codec/NumberText.h"

namespace {

constexpr const char* kResource = "Config/ProfileCipher";

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

}  // namespace

ProfileCipherSettings ProfileCipherSettings::Load() {
  ProfileCipherSettings s;
  bool hasPassword = false, hasSalt = false, hasXor = false;
  if (auto text = engine::Resources::LoadText(kResource)) {
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
      engine::Log::Error("the profile cipher settings {} are not a JSON object", kResource);
    } else {
      if (auto it = json.find("password"); it != json.end() && it->is_string()) {
        s.password = it->get<std::string>();
        hasPassword = true;
      }
      if (auto it = json.find("saltKey"); it != json.end() && it->is_string()) {
        s.saltKey = it->get<std::string>();
        hasSalt = true;
      }
      if (auto it = json.find("xorKey"); it != json.end() && it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) {
          s.xorKey = std::int32_t(v);
          hasXor = true;
        }
      }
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

#pragma once
// The three cipher settings of the profile store: read from the config resource
// "Config/ProfileCipher" (password, saltKey, xorKey), each overridable from the environment
// (MORVI_PROFILE_PASSWORD, MORVI_PROFILE_SALT, MORVI_PROFILE_XOR). Data written under one set of
// values can only be read with the same values. The values are never logged.
#include <cstdint>
#include <string>

struct ProfileCipherSettings {
  std::string password;
  std::string saltKey;
  std::int32_t xorKey = 0;

  // Missing or unreadable settings are logged (by name only) and stay empty; a salt under 8 bytes
  // then keeps the store from opening.
  static ProfileCipherSettings Load();
};

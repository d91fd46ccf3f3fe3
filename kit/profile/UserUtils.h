#pragma once
// The player record on the device: its XML text under the preference key "currentUser" and the
// check sum of that text under "currentUser@". Both are committed together, so a record is
// replaced whole or not at all; a text whose check sum does not match is ignored.
#include <memory>
#include <string>

class CurrentUser;

class UserUtils {
 public:
  static constexpr const char* kRecordKey = "currentUser";
  static constexpr const char* kCheckSumKey = "currentUser@";

  static void WriteProfileOnDevice(const CurrentUser& user);
  // The stored record; a new one when there is none, when its check sum does not match or when
  // its text does not read (both logged).
  static std::unique_ptr<CurrentUser> ReadProfileFromDevice();
  // Deletes the record's text only.
  static void RemoveProfileFromDevice();

  // The record's text as it is stored: the `user` element, indented, no XML declaration.
  static std::string ToText(const CurrentUser& user);
  // The check sum of a text as stored: 15 significant digits ("49202").
  static std::string CheckSumText(const std::string& text);
};

#pragma once
// The player record on the device: its XML text under the preference key "currentUser" and the
// check sum of that text under "currentUser@". Both are committed together, so a record is
// replaced whole or not at all. A text whose check sum does not match, or that does not read, is
// never dropped: it is moved aside, with its check sum, under "currentUser.damaged-<UTC time>"
// (and "...@") in the same store, and the log names the key. A record that fails its check sum is
// then taken from the store's last good copy when it is whole there, else a new one is started.
#include <memory>
#include <string>

class CurrentUser;

class UserUtils {
 public:
  static constexpr const char* kRecordKey = "currentUser";
  static constexpr const char* kCheckSumKey = "currentUser@";

  static void WriteProfileOnDevice(const CurrentUser& user);
  // The stored record; a new one when there is none, when its check sum does not match or when
  // its text does not read (then the stored one is kept aside, as above, and logged).
  static std::unique_ptr<CurrentUser> ReadProfileFromDevice();
  // Moves the stored record and its check sum aside; gives the key it is kept under.
  static std::string KeepAside(const std::string& why);
  // Deletes the record's text only.
  static void RemoveProfileFromDevice();

  // The record's text as it is stored: the `user` element, indented, no XML declaration.
  static std::string ToText(const CurrentUser& user);
  // The check sum of a text as stored: 15 significant digits ("49202").
  static std::string CheckSumText(const std::string& text);
};

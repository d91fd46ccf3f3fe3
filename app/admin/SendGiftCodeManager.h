#pragma once
// The operator's gift codes: publish a record under a new code, delete a code (its players'
// markers go with it), delete every code past its last day, list the published ones. A new code
// is drawn from the operating system's random source; the backend refuses a code that is already
// published, and the draw is then made again.
#include <functional>
#include <ostream>
#include <string>

#include "app/admin/AdminBackend.h"

namespace admin {

class SendGiftCodeManager {
 public:
  static constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static constexpr int kDraws = 16;  // attempts before a publish gives up on collisions

  SendGiftCodeManager(AdminBackend& backend, std::ostream& out) : backend_(backend), out_(out) {}

  // `length` characters of the alphabet, each a uniform draw from the OS random source.
  static std::string RandomString(int length);

  // Publishes the record (see server/core/GiftCodes.h) as a shared code ("1...") when `isAll`,
  // else a one-use code ("0..."); prints and gives the code, or empty on a failure.
  std::string SendGiftCodeToUsers(const server::Json& giftCodeData, bool isAll);
  bool DeleteGiftCode(const std::string& code);
  bool DeleteAllExpiredGiftCode();
  bool GetAllServerGiftCodes();

  // The draw of codes (tests replace it to force a collision).
  std::function<std::string(int)> draw = RandomString;

 private:
  AdminBackend& backend_;
  std::ostream& out_;
};

}  // namespace admin

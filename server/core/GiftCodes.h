#pragma once
// Gift codes on the backend. A code is eleven characters: its first "0" for a code redeemed once
// in total, "1" or a letter for a code redeemed once per player, then ten of A-Z and 0-9. Its
// record: {"items": {"IDItems": [ids], "ValueItems": [amounts]}, "expireDate": "yyyy/M/d",
// "note": text}; the code can be redeemed through its expiry day.
//
// - RedeemGiftCode {code} (a player): one transaction checks that the code exists, that its day
//   has not passed, and for a shared code that the player holds no marker; then a one-use code is
//   removed or the player's marker written, and the answer is {code, items, note, oneUse}. An
//   expired code is refused ("Expired") and left as it is; a marked player gets "AlreadyRedeemed".
// - Operator.PublishGiftCode {code, record}: refused "AlreadyExists" when the code is published.
// - Operator.DeleteGiftCode {code}: removes the code and every marker of it; {markers}.
// - Operator.PurgeExpiredGiftCodes: removes every code past its day, markers too; {deleted}.
// - Operator.ListGiftCodes: {codes: [{code, record}]}.
#include <optional>
#include <string>

#include "server/core/Messages.h"
#include "server/core/Storage.h"

namespace server {

class Backend;

class GiftCodes {
 public:
  explicit GiftCodes(Backend& backend) : backend_(backend) {}

  Answer Redeem(const Json& args, const Account& caller);
  // `op` without the "Operator." prefix; nothing when it is not a gift-code request.
  std::optional<Answer> Operator(const std::string& op, const Json& args);

  // ^[01A-Z][A-Z0-9]{10}$
  static bool IsCode(const std::string& code);
  static bool IsOneUse(const std::string& code) { return !code.empty() && code[0] == '0'; }
  // Days since 1970-01-01 of a "yyyy/M/d" date (leading zeros allowed); nothing when it is not one.
  static std::optional<int64_t> DayOfDate(const std::string& date);
  // The record's problem, or nothing when it is a sound record.
  static std::optional<std::string> RecordProblem(const Json& record);

 private:
  Backend& backend_;
};

}  // namespace server

/*
 * Carries out the gift code operations as requests to the backend and prints each outcome to
 * `out_`. Every operation turns a refused answer into a printed line and a failure result.
 * Publishing also draws the code, and draws anew while the backend answers that it is taken.
 */
#include "app/admin/SendGiftCodeManager.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace admin {

std::string SendGiftCodeManager::RandomString(int length) {
  constexpr unsigned kAlphabetSize = 36;
  constexpr unsigned kLimit = 252;  // the largest multiple of 36 below 256: no draw is favoured
  std::string out;
  // Some bytes are dropped below, so one read may not be enough and the loop goes on until the
  // length is reached.
  while (static_cast<int>(out.size()) < length) {
    unsigned char buf[32];
    ssize_t n = getrandom(buf, sizeof buf, 0);
    if (n < 0) {
      // A signal interrupted the call before it gave any bytes; asking again is enough.
      if (errno == EINTR) continue;
      throw std::runtime_error("the operating system gives no random bytes");
    }
    for (ssize_t i = 0; i < n && static_cast<int>(out.size()) < length; ++i) {
      // 252 is 7 times 36, so each character stands for exactly 7 byte values: byte 37 gives index
      // 1, "B", while 252 to 255 are skipped.
      if (buf[i] < kLimit) out += kAlphabet[buf[i] % kAlphabetSize];
    }
  }
  return out;
}

std::string SendGiftCodeManager::SendGiftCodeToUsers(const server::Json& giftCodeData, bool isAll) {
  const std::string prefix = isAll ? "1" : "0";
  for (int attempt = 0; attempt < kDraws; ++attempt) {
    const std::string code = prefix + draw(10);
    server::Answer a = backend_.Call("PublishGiftCode", server::Json{{"code", code}, {"record", giftCodeData}});
    if (a.ok) {
      out_ << "Send success gift code " << code << "\n";
      return code;
    }
    // Only a taken code is worth another draw; any other error would not be cured by a new code
    // and ends the publish at once.
    if (a.error != server::errors::kAlreadyExists) {
      out_ << "Send gift code false: " << a.error << " " << a.reason << "\n";
      return "";
    }
  }
  out_ << "Send gift code false: every drawn code was taken\n";
  return "";
}

bool SendGiftCodeManager::DeleteGiftCode(const std::string& code) {
  server::Answer a = backend_.Call("DeleteGiftCode", server::Json{{"code", code}});
  if (!a.ok) {
    out_ << "Delete gift code false: " << a.error << " " << a.reason << "\n";
    return false;
  }
  out_ << "Delete success gift code " << code << " (" << a.value.value("markers", 0) << " markers)\n";
  return true;
}

bool SendGiftCodeManager::DeleteAllExpiredGiftCode() {
  server::Answer a = backend_.Call("PurgeExpiredGiftCodes", server::Json::object());
  if (!a.ok) {
    out_ << "Delete gift code false: " << a.error << " " << a.reason << "\n";
    return false;
  }
  // An answer without the list counts as an empty one, so nothing is printed but a count of 0.
  for (const auto& code : a.value.value("deleted", server::Json::array()))
    out_ << "Delete success gift code " << code.get<std::string>() << "\n";
  out_ << a.value.value("deleted", server::Json::array()).size() << " expired gift codes deleted\n";
  return true;
}

bool SendGiftCodeManager::GetAllServerGiftCodes() {
  server::Answer a = backend_.Call("ListGiftCodes", server::Json::object());
  if (!a.ok) {
    out_ << "List gift codes false: " << a.error << " " << a.reason << "\n";
    return false;
  }
  for (const auto& row : a.value.value("codes", server::Json::array()))
    out_ << row.value("code", std::string()) << " " << row.value("record", server::Json::object()).dump() << "\n";
  return true;
}

}  // namespace admin

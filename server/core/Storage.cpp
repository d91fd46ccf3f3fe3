/*
 * Gives the gift code operations a default that throws, so a storage class can leave them out and
 * still be instantiated.
 */
#include "server/core/Storage.h"

namespace server {

namespace {
// Marked as not returning, so the functions below need no return value.
[[noreturn]] void NoGiftCodes() { throw StorageError("this storage keeps no gift codes"); }
}  // namespace

std::optional<std::string> Storage::GiftCode(const std::string&) { NoGiftCodes(); }
bool Storage::AddGiftCode(const std::string&, const std::string&) { NoGiftCodes(); }
std::optional<int> Storage::DeleteGiftCode(const std::string&) { NoGiftCodes(); }
std::vector<GiftCodeRow> Storage::GiftCodes() { NoGiftCodes(); }
bool Storage::AddGiftCodeMarker(const std::string&, const std::string&) { NoGiftCodes(); }

}  // namespace server

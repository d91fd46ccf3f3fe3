/*
 * Holds the one share sheet in use and makes the local one on first need.
 */
#include "engine/services/share/ShareSheet.h"

#include "engine/Log.h"

namespace engine::services {

namespace {
std::unique_ptr<ShareSheet>& Installed() {
  static std::unique_ptr<ShareSheet> installed;
  return installed;
}
}  // namespace

ShareSheet& ShareSheet::Get() {
  auto& s = Installed();
  if (!s) s = std::make_unique<LocalShareSheet>();
  return *s;
}

// Replacing the service destroys the old one, so references from Get end here. Installing null
// makes the next Get create a fresh local sheet.
void ShareSheet::Install(std::unique_ptr<ShareSheet> service) { Installed() = std::move(service); }

void LocalShareSheet::Open(const Item& item) {
  handed_.push_back(item);
  Log::Info("share sheet: {} ({}), message \"{}\"", item.file, item.mimeType, item.message);
}

}  // namespace engine::services

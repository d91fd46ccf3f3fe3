/*
 * Chooses the folder of the two database files and joins their names to it.
 */
#include "engine/services/backend/BackendFiles.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Device.h"

namespace engine::services {

std::string BackendFiles::Folder() {
  if (const char* dir = std::getenv("MORVI_BACKEND_DIR"); dir && *dir) {
    std::error_code ec;
    // With the error code a failed creation does not throw; the folder is returned anyway, and the
    // trouble shows when a file is opened there.
    std::filesystem::create_directories(dir, ec);
    return dir;
  }
  return Device::DataFolder();
}

std::string BackendFiles::BackendFile() { return (std::filesystem::path(Folder()) / "backend.db").string(); }

std::string BackendFiles::SocialFile() { return (std::filesystem::path(Folder()) / "social.db").string(); }

}  // namespace engine::services

#pragma once
// Read-only game data under resources/, addressed by path without extension
// ("Levels/level_1", "Templates/Chips/SimpleChip"). The root is MORVI_RESOURCES when set.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  static const std::string& Root();
  static void SetRoot(const std::string& root);
  // The file for a resource path: the path as given, or with .xml, .json, .txt, .svg, .png, .wav, .ogg.
  // A path that would leave the folder (see CheckPath) resolves to nothing, with an error logged.
  static std::optional<std::string> Resolve(const std::string& path);
  // Why a path taken from data cannot name a resource: an absolute path, one starting with "~", a
  // ".." component, a NUL; nothing when it stays inside the resources folder.
  static std::optional<std::string> CheckPath(const std::string& path);
  static std::optional<std::string> LoadText(const std::string& path);
  // Resource names (without extension) of the files directly in a folder, sorted.
  static std::vector<std::string> List(const std::string& folder);
  static int CountFiles(const std::string& folder) { return int(List(folder).size()); }
  static bool Exists(const std::string& path) { return Resolve(path).has_value(); }
};

// Files read whole are held in memory: none over this size is read.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;

// Reads a whole regular file of at most `limit` bytes; nothing when it cannot be read. `error`,
// when given, then says why, naming the file. A FIFO, a device or a folder is refused at once
// (never waited on), and so is a file over the limit; without `error` both are logged as warnings.
std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr,
                                    std::size_t limit = kMaxFileBytes);

// Writes a whole file: first beside it (".part"), every write checked and flushed to the disk,
// then moved over it; false when any step fails (a full disk, a read-only folder), with `error`
// naming the file, and the old file, if any, left as it was.
bool WriteFileWhole(const std::string& path, const std::string& data, std::string* error = nullptr);

}  // namespace engine

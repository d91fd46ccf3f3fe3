/*
 * Maps resource paths to files under one root folder, and reads or writes files whole. A lookup
 * goes through CheckPath first, then tries the root joined with the path and each extension in
 * turn; LoadText passes the file it finds to ReadFile. The root is a single string shared by the
 * whole process, so a change of it shows in the next lookup. ReadFile and WriteFileWhole take
 * plain file paths and look at neither the root nor CheckPath.
 */
#include "engine/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// The environment is read once, on the first call; an empty variable counts as unset.
std::string& RootRef() {
  static std::string root = [] {
    if (const char* env = std::getenv("MORVI_RESOURCES"); env && *env) return std::string(env);
#ifdef MORVI_RESOURCE_DIR
    return std::string(MORVI_RESOURCE_DIR);
#else
    return std::string("resources");
#endif
  }();
  return root;
}
// Tried in order, the first regular file winning: with both a.xml and a.json present, "a" gives
// a.xml. The empty entry lets a path carry its own extension.
const char* const kExtensions[] = {"", ".xml", ".json", ".txt", ".svg", ".png", ".wav", ".ogg"};
}  // namespace

std::optional<std::string> ReadFile(const std::string& path, std::string* error, std::size_t limit) {
  auto fail = [&](const std::string& why, bool log) -> std::optional<std::string> {
    if (error) *error = path + ": " + why;
    else if (log) Log::Warn("{}: {}", path, why);
    return std::nullopt;
  };
  // Non-blocking, so that opening a FIFO with no writer does not wait; the type is checked on the
  // open descriptor, so the file cannot be swapped between the check and the read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int e = errno;
    // A missing file is an ordinary answer, so it is not logged; `error`, when given, still names
    // it.
    return fail(std::strerror(e), e != ENOENT && e != ENOTDIR);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno), true);
  if (!S_ISREG(st.st_mode)) return fail("not a regular file", true);
  if (std::uintmax_t(st.st_size) > limit)
    return fail("larger than " + std::to_string(limit) + " bytes, the most that is read", true);
  std::string out;
  out.reserve(std::size_t(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno), true);
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (out.size() + std::size_t(n) > limit)
      return fail("larger than " + std::to_string(limit) + " bytes, the most that is read", true);
    out.append(buffer, std::size_t(n));
  }
  return out;
}

bool WriteFileWhole(const std::string& path, const std::string& data, std::string* error) {
  const std::string part = path + ".part";
  auto fail = [&](int e) {
    if (error) *error = path + ": " + std::strerror(e);
    ::unlink(part.c_str());
    return false;
  };
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno);
  // write may take only a part: of 100 bytes, 60 taken leaves `at` at 60 and the next call offers
  // 40. Empty data skips the loop and leaves an empty file.
  for (std::size_t at = 0; at < data.size();) {
    const ssize_t n = ::write(fd, data.data() + at, data.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int e = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fail(e);
    }
    at += std::size_t(n);
  }
  // Flushed before the rename, or a power cut could leave the new name on data that never reached
  // the disk.
  if (::fsync(fd) != 0) {
    const int e = errno;
    ::close(fd);
    return fail(e);
  }
  if (::close(fd) != 0) return fail(errno);
  if (::rename(part.c_str(), path.c_str()) != 0) return fail(errno);
  return true;
}

const std::string& Resources::Root() { return RootRef(); }
void Resources::SetRoot(const std::string& root) { RootRef() = root; }

std::optional<std::string> Resources::CheckPath(const std::string& path) {
  if (path.empty()) return std::string("the resource path is empty");
  if (path.find('\0') != std::string::npos) return "the resource path \"" + path + "\" holds a NUL character";
  if (path.front() == '/' || path.front() == '~')
    return "the resource path \"" + path + "\" is not relative to the resources folder";
  // No component may climb out of the folder ("..", alone or with the slashes around it).
  for (std::size_t at = 0; at <= path.size();) {
    // "a/../b" is cut into "a", ".." and "b" and refused at the second; "a..b" is one component
    // and passes.
    const std::size_t end = std::min(path.find('/', at), path.size());
    if (path.compare(at, end - at, "..") == 0)
      return "the resource path \"" + path + "\" leaves the resources folder (\"..\" is refused)";
    at = end + 1;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::Resolve(const std::string& path) {
  // Stops here quietly; after CheckPath it would be logged as an error.
  if (path.empty()) return std::nullopt;
  if (const auto why = CheckPath(path)) {
    Log::Error("{}", *why);
    return std::nullopt;
  }
  for (const char* ext : kExtensions) {
    fs::path p = fs::path(Root()) / (path + ext);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::vector<std::string> Resources::List(const std::string& folder) {
  std::vector<std::string> out;
  // An empty folder name means the root itself, so CheckPath's complaint about it is passed over.
  if (const auto why = CheckPath(folder)) {
    if (!folder.empty()) {
      Log::Error("{}", *why);
      return out;
    }
  }
  std::error_code ec;
  // A folder that cannot be opened gives no entries. a.xml and a.json give "a" twice.
  for (auto& e : fs::directory_iterator(fs::path(Root()) / folder, ec))
    if (e.is_regular_file()) out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine

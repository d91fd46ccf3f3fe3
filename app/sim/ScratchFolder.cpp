/*
 * Makes a private temporary folder for a process and removes it when the object is destroyed or a
 * stop signal arrives. The constructor first clears folders left by processes that are gone, then
 * makes its own and copies the path to gFolder, from which RemoveOnSignal works. There is one
 * gFolder for the process, so the handler covers one ScratchFolder at a time. If no folder can be
 * made, path_ stays empty and the destructor does nothing.
 */
#include "app/sim/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// The folder the signal handler removes; a fixed buffer, since the handler may not allocate.
char gFolder[4096];
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Removes a folder and what it holds, one level of sub-folders deep, with system calls only
// (safe in a signal handler).
void RemoveFlat(int parent, const char* name, int depth) {
  // O_NOFOLLOW keeps the removal inside the folder: a symbolic link fails to open and is itself
  // unlinked, not what it points to.
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    ::unlinkat(parent, name, 0);
    return;
  }
  alignas(8) char buffer[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      // The layout of the kernel's directory record. reclen includes padding, so it, not the size
      // of Entry, leads to the next record.
      struct Entry {
        ino64_t ino;
        off64_t off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
      };
      const auto* e = reinterpret_cast<const Entry*>(buffer + at);
      at += e->reclen;
      if (std::strcmp(e->name, ".") == 0 || std::strcmp(e->name, "..") == 0) continue;
      // At depth 0 a sub-folder is not entered, and unlinkat without AT_REMOVEDIR does not remove
      // it.
      if (e->type == DT_DIR && depth > 0) RemoveFlat(fd, e->name, depth - 1);
      else ::unlinkat(fd, e->name, 0);
    }
  }
  ::close(fd);
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

extern "C" void RemoveOnSignal(int signal) {
  if (gFolder[0]) RemoveFlat(AT_FDCWD, gFolder, 2);
  gFolder[0] = 0;
  // With the default action back, the signal raised again ends the process, so its parent sees a
  // death by that signal.
  std::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Folders "<prefix>-<pid>-XXXXXX" of runs whose process is gone.
void RemoveStale(const std::string& root, const std::string& prefix) {
  std::error_code ec;
  const std::string head = prefix + "-";
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(head, 0) != 0) continue;
    const char* digits = name.c_str() + head.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    // With the prefix "p", "p-4321-AbC123" gives pid 4321 and leaves end on the second dash. Zero
    // and negative numbers are skipped because kill takes them for process groups.
    if (end == digits || *end != '-' || pid <= 0) continue;
    // Signal 0 only asks whether the process exists. ESRCH alone proves that it is gone; a refusal
    // for lack of rights means that it is still there.
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    fs::remove_all(entry.path(), ec);
  }
}

}  // namespace

std::string ScratchFolder::TempRoot() {
  const char* env = std::getenv("TMPDIR");
  std::error_code ec;
  if (env && *env && fs::path(env).is_absolute() && fs::is_directory(env, ec)) return env;
  return "/tmp";
}

ScratchFolder::ScratchFolder(const std::string& prefix) {
  const std::string root = TempRoot();
  RemoveStale(root, prefix);
  std::string pattern = root + "/" + prefix + "-" + std::to_string(::getpid()) + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // A stop that comes while the folder is made waits until its handler is in place, so that it
  // never leaves the folder behind.
  sigset_t stops, before;
  sigemptyset(&stops);
  for (int s : kSignals) sigaddset(&stops, s);
  ::sigprocmask(SIG_BLOCK, &stops, &before);
  if (!::mkdtemp(buffer.data())) {
    // Saved at once, since restoring the signal mask may change errno.
    const int error = errno;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    engine::Log::Error("no scratch folder could be made in {}: {}", root, std::strerror(error));
    return;
  }
  path_ = buffer.data();
  // A path too long for the buffer gets no handler; the destructor still removes the folder.
  if (path_.size() < sizeof gFolder) {
    std::memcpy(gFolder, path_.c_str(), path_.size() + 1);
    for (int s : kSignals) std::signal(s, RemoveOnSignal);
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  for (int s : kSignals) std::signal(s, SIG_DFL);
  gFolder[0] = 0;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

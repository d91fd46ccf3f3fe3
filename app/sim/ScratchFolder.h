#pragma once
// A private folder for one run, made under $TMPDIR (or /tmp when TMPDIR is unset, missing or not
// a folder, never the current directory) and removed when the run ends: at exit, and also when
// the run is stopped by SIGINT, SIGTERM, SIGHUP or SIGQUIT. A run killed outright (SIGKILL)
// cannot clean up; the next run removes the folders of runs that are no longer alive.
#include <string>

class ScratchFolder {
 public:
  // `prefix` starts the folder's name ("morvi-sim" gives /tmp/morvi-sim-<pid>-XXXXXX).
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when no folder could be made (the reason was logged).
  const std::string& path() const { return path_; }

  // The folder temporary files go to: $TMPDIR when it is a folder, else /tmp.
  static std::string TempRoot();

 private:
  std::string path_;
};

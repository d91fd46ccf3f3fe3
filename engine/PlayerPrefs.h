#pragma once
// The preference store: ints, floats and strings by key, kept in an SQLite file in the user's
// data folder ($MORVI_DATA_DIR, else $XDG_DATA_HOME/morvi, else ~/.local/share/morvi).
// Writes are kept in memory and committed in one transaction by Save(), which the world also runs
// at the end of every frame with pending writes, at pause and at quit; a crash never leaves half
// a save. A damaged file is opened by keeping what can be read, with one log line.
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  // Every key held, sorted.
  static std::vector<std::string> Keys();
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // The store's file; changing it saves and closes the current one (tests point it elsewhere).
  static void SetPath(const std::string& file);
  static std::string Path();
  // Drops the in-memory copy without saving (a test's stand-in for the end of the process).
  static void ForgetUnsaved();
};

}  // namespace engine

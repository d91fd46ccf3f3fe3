#pragma once
// The preference store: ints, floats and strings by key, kept in an SQLite file in the user's
// data folder ($MORVI_DATA_DIR, else $XDG_DATA_HOME/morvi, else ~/.local/share/morvi).
// Writes are kept in memory and committed in one transaction by Save(), which the world also runs
// at the end of every frame with pending writes, at pause and at quit; a crash never leaves half
// a save. After every save asked for (Save(), which the player record's write, pause and quit
// run) the store is copied whole to "<file>.lastgood".
//
// Opening checks the whole file (SQLite's full integrity check) and tells damage from the rest:
// - another process holds the file: opening waits up to a second; then the game runs on the last
//   good copy in memory, says so, and reads the file again before its first write to it; a save
//   never waits more than a moment for a lock: it is tried again later, the end-of-frame saves
//   spaced out further after every failure;
// - a read-only folder or a full disk: the values are read without writing (else taken from the
//   last good copy) and kept in memory; saving is retried and said once;
// - damage (what SQLite itself calls damage, or a file cut inside a page): the newest of what the
//   file still gives and of its last good copy is kept, the file is moved aside as
//   "<file>.damaged" (or "-2" and on, never over an older one) and a fresh store replaces it.
// Of two rows of one key (a damaged key index lets an insert add a second one) the one written
// last is read, so a later save never puts an older value over a newer one.
#include <optional>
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
  // Commits the pending writes and copies the store to its last good copy; true once every write
  // made so far is in the file (false inside a commit group, whose end commits).
  static bool Save();
  // Every write made so far is in the file.
  static bool Saved();
  enum class Status {
    Saved,    // every write is in the file
    Waiting,  // another process holds the file: the save is tried again later, spaced out
    Failing,  // the file cannot be written (a read-only folder, a full disk): tried again too
  };
  static Status SaveStatus();
  // Unscaled game seconds since the writes began to wait for the file; 0 while they are in it.
  static double UnsavedFor();
  // The save of a normal exit: waits a bounded time for another process's lock, then folds the
  // write-ahead log into the file, so that the file alone holds the store. False (and logged) when
  // changes could not be saved.
  static bool SaveAtExit();
  // Commits the pending writes now, as Save() does, but leaves the last good copy as it is: for
  // frequent saves of what that copy is not read for (the level session after every move).
  static void Commit();
  // Writes that must reach the file together or not at all (a purchase's credit and its record):
  // while a group is alive, Save() and Commit() (the player record's own saves among them) and the
  // end-of-frame commit wait, and the group's end commits once what they asked for. Groups nest;
  // the outermost one commits.
  class CommitGroup {
   public:
    CommitGroup();
    ~CommitGroup();
    CommitGroup(const CommitGroup&) = delete;
    CommitGroup& operator=(const CommitGroup&) = delete;
  };

  // The text under `key` in the last good copy (what the store held after its last clean save);
  // nothing when the copy or the text is not there.
  static std::optional<std::string> LastGoodString(const std::string& key);

  // The store's file; changing it saves and closes the current one (tests point it elsewhere).
  static void SetPath(const std::string& file);
  static std::string Path();
  // A store in a scratch folder that its run removes when it ends (the headless level runs):
  // commits reach the file as in any store, so the run reads back what it wrote, but nothing is
  // synced to the disk, the journal is kept in memory and no last good copy is written. Changing
  // it saves and closes the open store. The game's own store is never a scratch one.
  static void SetScratch(bool scratch);
  static bool Scratch();
  // Drops the in-memory copy without saving (a test's stand-in for the end of the process).
  static void ForgetUnsaved();
};

}  // namespace engine

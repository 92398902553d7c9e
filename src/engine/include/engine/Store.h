#pragma once
// Stored key-value settings: what the game remembers between launches.
//
// The file: <data folder>/settings.json, one compact JSON object,
//
//   {"version":1,"ints":{"GemNumber":3,"TodayLoginTimes":1},"strings":{"ChoosenPlayer":"GreenHatBoy"}}
//
// "version" is 1. "ints" maps keys to 32-bit signed integers, "strings" maps
// keys to strings; both are present (possibly {}), keys are sorted, and a key
// sits in at most one of them. Nothing else is written.
//
// Every write is on disk before the call returns and never leaves a torn file:
// the whole store goes to a temporary file of this store's own
// (settings.json.tmp-<pid>-<random>), which is fsynced, renamed over
// settings.json, and the folder is fsynced. A file that cannot be read (not a
// regular file, larger than 16 MB, nested deeper than 16 levels) or does
// not have exactly the shape above is renamed to
// settings.json.corrupt-<yyyyMMdd-HHmmss>[-N] (never overwritten, never
// deleted), the log says so, and the store starts from defaults. When saving
// fails (read-only or full folder), values stay in memory, the log says once
// that progress cannot be saved, and every later write tries again with
// everything held; the log says when saving works again.
//
// One process at a time: the store locks the data folder (flock on the
// folder itself, dropped by the kernel when the process ends however it
// ends). A store that finds the folder locked by another process reads the
// file but never writes or moves anything there (HeldElsewhere()). The
// folder's owner removes temporary files that copies killed mid-save left.
//
// Main thread only: there is no locking between threads.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace wl {

class FileSystem;
class FsLock;

/// Where the store's messages go: one line per call, no trailing newline.
using LogSink = std::function<void(const std::string&)>;

class Store {
 public:
  /// Opens (or starts) the store in `dataDir`, which is created on the first
  /// write if missing. A null `log` writes to stderr.
  explicit Store(std::string dataDir, LogSink log = {});
  /// As above on the given file operations, which must outlive the store (tests).
  Store(std::string dataDir, FileSystem& fs, LogSink log = {});
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// Makes `key` an integer key holding `value` (replacing a string there).
  void SetInt(const std::string& key, int value);
  /// The integer under `key`, or `defaultValue` when absent or a string.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  /// Makes `key` a string key holding `value`. Bytes that are not UTF-8 are
  /// replaced by U+FFFD, so what is read back is what the file holds.
  void SetString(const std::string& key, std::string value);
  /// The string under `key`, or `defaultValue` when absent or an integer.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  /// Removes `key`; nothing happens (and nothing is written) when absent.
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Everything held, for listing (--print-settings).
  const std::map<std::string, int>& ints() const { return ints_; }
  const std::map<std::string, std::string>& strings() const { return strings_; }

  /// True when everything held is on disk.
  bool IsSaved() const { return saved_; }
  /// True when another process holds the data folder: this store then
  /// reads what is there and saves nothing.
  bool HeldElsewhere() const { return heldElsewhere_; }
  /// The most a settings file may hold.
  static constexpr size_t kMaxFileBytes = 16u << 20;
  /// The settings file, e.g. for messages.
  const std::string& FilePath() const { return path_; }
  /// Replaces the log sink; null means stderr.
  void SetLogSink(LogSink log) { log_ = std::move(log); }

  /// Told of every save of the file: first with `done` false and the whole
  /// text about to be written, then, only if it got there, with `done` true
  /// once it is on disk (renamed over settings.json, the folder fsynced).
  /// A crash between the two leaves either text in the file; crash tests
  /// hold the game to that.
  using SaveObserver = std::function<void(const std::string& text, bool done)>;
  void SetSaveObserver(SaveObserver observer) { observer_ = std::move(observer); }

 private:
  void Open();
  void Lock();
  void Load();
  void Save();
  bool MoveAside(const std::string& reason);
  bool WriteFile(std::string* error);
  void Log(const std::string& line) const;

  std::unique_ptr<FileSystem> ownedFs_;
  std::unique_ptr<FsLock> lock_;  // declared after ownedFs_: released before it goes
  FileSystem* fs_;
  std::string dir_, path_, tmpPath_;
  LogSink log_;
  SaveObserver observer_;
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strings_;
  bool saved_ = true;
  bool failing_ = false;  // the last save failed and was logged
  bool parentSynced_ = false;
  bool heldElsewhere_ = false;
  bool notAFolder_ = false;  // the data folder's path names a file
  // Set when an unreadable file could not be moved aside: saving would
  // overwrite it, so every save first tries again to move it.
  std::optional<std::string> unmovedReason_;
};

/// The user's data folder for this game (SDL_GetPrefPath("norq", "windloft"),
/// created if missing, ending in '/'); empty when there is none.
std::string DefaultDataDir();

}  // namespace wl

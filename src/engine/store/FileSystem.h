#pragma once
// The file operations the settings store is built from, behind a seam so tests
// can fail any one of them or cut the power between two of them. The store
// owns the durability protocol (temp file, fsync, rename, fsync the folder);
// an implementation only has to do each step honestly and report its errors.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

/// Outcome of one file operation. `message` is for people (it ends up in the
/// log), never parsed.
struct FsStatus {
  enum Code { kOk, kNotFound, kFailed, kBusy };
  Code code = kOk;
  std::string message;

  bool ok() const { return code == kOk; }
  static FsStatus Ok() { return {}; }
  static FsStatus NotFound(std::string m) { return {kNotFound, std::move(m)}; }
  static FsStatus Failed(std::string m) { return {kFailed, std::move(m)}; }
  static FsStatus Busy(std::string m) { return {kBusy, std::move(m)}; }
};

/// A lock held while it lives; see FileSystem::LockFolder.
class FsLock {
 public:
  virtual ~FsLock() = default;
};

/// What a path names, links followed.
enum class PathKind { kMissing, kFile, kFolder, kOther };

class FileSystem {
 public:
  /// A file opened for writing from empty. Destroying it without Close()
  /// closes it and drops the close error.
  class File {
   public:
    virtual ~File() = default;
    /// Appends all of `data` or fails; a failure may leave part of it written.
    virtual FsStatus Write(std::string_view data) = 0;
    /// Returns once the data written so far survives a power loss.
    virtual FsStatus Sync() = 0;
    virtual FsStatus Close() = 0;
  };

  virtual ~FileSystem() = default;

  /// Reads the whole file; kNotFound when nothing is at `path`. Only a
  /// regular file is read (a device, a pipe or a folder fails at once, and
  /// opening never waits for a writer), and only up to `maxBytes`: a larger
  /// file fails with a message giving both sizes.
  virtual FsStatus ReadFile(const std::string& path, std::string* contents, size_t maxBytes) = 0;
  /// Creates `path`, or empties it when it exists. Null with `status` set on failure.
  virtual std::unique_ptr<File> CreateFile(const std::string& path, FsStatus* status) = 0;
  /// Replaces `to` with `from` in one step: a reader sees one or the other, never neither.
  virtual FsStatus Rename(const std::string& from, const std::string& to) = 0;
  /// Returns once the folder's entries (creations, renames, removals) survive a power loss.
  virtual FsStatus SyncDir(const std::string& dir) = 0;
  virtual FsStatus Remove(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
  /// Creates `dir` and its missing parents; fine when it already exists.
  virtual FsStatus MakeDirs(const std::string& dir) = 0;
  virtual PathKind KindOf(const std::string& path) = 0;
  /// The names (not paths) in folder `dir`; empty when it cannot be listed.
  virtual std::vector<std::string> List(const std::string& dir) = 0;
  /// An exclusive lock on the existing folder `dir` that the kernel drops
  /// when the process ends however it ends, so a killed game never locks out
  /// the next one. kBusy when another process holds it; several locks taken
  /// within one process share it. Null with `status` set when not taken.
  virtual std::unique_ptr<FsLock> LockFolder(const std::string& dir, FsStatus* status) = 0;
};

/// The real thing, on POSIX calls.
std::unique_ptr<FileSystem> MakePosixFileSystem();

}  // namespace wl

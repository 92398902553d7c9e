#include "store/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace wl {
namespace {

FsStatus Errno(const char* op, const std::string& path, int err) {
  std::string m = std::string(op) + " " + path + ": " + std::strerror(err);
  if (err == ENOENT) return FsStatus::NotFound(std::move(m));
  return FsStatus::Failed(std::move(m));
}

// fsync is not restarted by SA_RESTART on every kernel; a signal must not turn
// into a lost write.
int SyncFd(int fd) {
  int r;
  do r = ::fsync(fd);
  while (r != 0 && errno == EINTR);
  return r;
}

const char* KindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

std::string TooLarge(const std::string& path, const std::string& size, size_t maxBytes) {
  return path + " is too large to read (" + size + "; at most " + std::to_string(maxBytes / (1024 * 1024)) +
         " MB are read)";
}

// The folder locks this process holds, one descriptor each however many
// stores share it.
struct FolderId {
  dev_t dev;
  ino_t ino;
  bool operator<(const FolderId& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
};
struct HeldFolder {
  int fd;
  int count;
  pid_t pid;  // a child forked without exec inherits the table, not the claim
};
// Never destroyed: a store in a static may let go of its lock after exit() began.
std::mutex& HeldMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<FolderId, HeldFolder>& Held() {
  static auto* held = new std::map<FolderId, HeldFolder>;
  return *held;
}

class PosixFolderLock final : public FsLock {
 public:
  explicit PosixFolderLock(FolderId id) : id_(id) {}
  ~PosixFolderLock() override {
    std::lock_guard<std::mutex> guard(HeldMutex());
    auto it = Held().find(id_);
    if (it == Held().end() || it->second.pid != ::getpid() || --it->second.count > 0) return;
    ::close(it->second.fd);  // drops the lock
    Held().erase(it);
  }

 private:
  FolderId id_;
};

class PosixFile final : public FileSystem::File {
 public:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  FsStatus Write(std::string_view data) override {
    while (!data.empty()) {
      ssize_t n = ::write(fd_, data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return Errno("write", path_, errno);
      }
      data.remove_prefix(static_cast<size_t>(n));
    }
    return FsStatus::Ok();
  }

  FsStatus Sync() override {
    if (SyncFd(fd_) != 0) return Errno("fsync", path_, errno);
    return FsStatus::Ok();
  }

  FsStatus Close() override {
    int fd = fd_;
    fd_ = -1;
    // Never retry close on EINTR: on Linux the descriptor is gone either way.
    if (::close(fd) != 0 && errno != EINTR) return Errno("close", path_, errno);
    return FsStatus::Ok();
  }

 private:
  int fd_;
  std::string path_;
};

class Posix final : public FileSystem {
 public:
  FsStatus ReadFile(const std::string& path, std::string* contents, size_t maxBytes) override {
    // Non-blocking: a FIFO put in the file's place must not hold the game
    // before its first frame, waiting for a writer that never comes.
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return Errno("open", path, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      int err = errno;
      ::close(fd);
      return Errno("stat", path, err);
    }
    if (!S_ISREG(st.st_mode)) {
      ::close(fd);
      return FsStatus::Failed(path + " is " + KindName(st.st_mode) + ", not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
      ::close(fd);
      return FsStatus::Failed(TooLarge(path, std::to_string(st.st_size) + " bytes", maxBytes));
    }
    contents->clear();
    char buf[16384];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        int err = errno;
        ::close(fd);
        return Errno("read", path, err);
      }
      if (n == 0) break;
      contents->append(buf, static_cast<size_t>(n));
      // It may grow while it is read.
      if (contents->size() > maxBytes) {
        ::close(fd);
        contents->clear();
        return FsStatus::Failed(TooLarge(path, "more than that", maxBytes));
      }
    }
    ::close(fd);
    return FsStatus::Ok();
  }

  std::unique_ptr<File> CreateFile(const std::string& path, FsStatus* status) override {
    int fd;
    do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      *status = Errno("create", path, errno);
      return nullptr;
    }
    *status = FsStatus::Ok();
    return std::make_unique<PosixFile>(fd, path);
  }

  FsStatus Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return Errno("rename", from + " to " + to, errno);
    return FsStatus::Ok();
  }

  FsStatus SyncDir(const std::string& dir) override {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Errno("open folder", dir, errno);
    int r = SyncFd(fd);
    int err = errno;
    ::close(fd);
    // A few file systems cannot sync a folder at all (EINVAL); there is nothing
    // more we could do there, and refusing to save would help no one.
    if (r != 0 && err != EINVAL) return Errno("fsync folder", dir, err);
#ifdef __EMSCRIPTEN__
    // In a browser the folder is memory until the page writes it to
    // IndexedDB (web/store.js): the sync hands it over.
    EM_ASM({ if (Module.windloftPersist) Module.windloftPersist(); });
#endif
    return FsStatus::Ok();
  }

  FsStatus Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return Errno("remove", path, errno);
    return FsStatus::Ok();
  }

  bool Exists(const std::string& path) override {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
  }

  PathKind KindOf(const std::string& path) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return PathKind::kMissing;
    if (S_ISREG(st.st_mode)) return PathKind::kFile;
    if (S_ISDIR(st.st_mode)) return PathKind::kFolder;
    return PathKind::kOther;
  }

  std::vector<std::string> List(const std::string& dir) override {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    return names;
  }

  std::unique_ptr<FsLock> LockFolder(const std::string& dir, FsStatus* status) override {
    int fd;
    do fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      *status = Errno("open folder", dir, errno);
      return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
      *status = Errno("stat", dir, errno);
      ::close(fd);
      return nullptr;
    }
    const FolderId id{st.st_dev, st.st_ino};
    std::lock_guard<std::mutex> guard(HeldMutex());
    auto& held = Held();
    if (auto it = held.find(id); it != held.end() && it->second.pid != ::getpid()) held.erase(it);
    if (auto it = held.find(id); it != held.end()) {
      // flock belongs to an open file, so a second open in this process
      // would be refused by the first: this process holds it already.
      ::close(fd);
      ++it->second.count;
      *status = FsStatus::Ok();
      return std::make_unique<PosixFolderLock>(id);
    }
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
      const int err = errno;
      ::close(fd);
      *status = err == EWOULDBLOCK ? FsStatus::Busy("lock " + dir + ": held by another process")
                                   : Errno("lock", dir, err);
      return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // Every page has its own memory, and flock sees only that: another
    // page of the game holds the browser's lock on the progress instead.
    if (EM_ASM_INT({ return Module.windloftProgressHeldElsewhere ? 1 : 0; })) {
      ::close(fd);
      *status = FsStatus::Busy("lock " + dir + ": held by another page of the game");
      return nullptr;
    }
#endif
    held[id] = {fd, 1, ::getpid()};
    *status = FsStatus::Ok();
    return std::make_unique<PosixFolderLock>(id);
  }

  FsStatus MakeDirs(const std::string& dir) override {
    if (dir.empty()) return FsStatus::Ok();
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
      pos = dir.find('/', pos + 1);
      partial = dir.substr(0, pos);
      if (partial.empty() || partial == "/") continue;
      if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return Errno("create folder", partial, errno);
    }
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
      return FsStatus::Failed("create folder " + dir + ": not a folder");
    return FsStatus::Ok();
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakePosixFileSystem() { return std::make_unique<Posix>(); }

}  // namespace wl

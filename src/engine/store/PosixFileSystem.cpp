#include "store/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  FsStatus ReadFile(const std::string& path, std::string* contents) override {
    int fd;
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return Errno("open", path, errno);
    contents->clear();
    char buf[16384];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        int err = errno;
        ::close(fd);
        return Errno("read", path, err);
      }
      if (n == 0) break;
      contents->append(buf, static_cast<size_t>(n));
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

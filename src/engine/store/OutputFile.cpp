#include "engine/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace wl {

namespace {

bool Fail(const std::string& path, const std::string& why, std::string* error) {
  if (error) *error = "cannot write " + (path == "-" ? std::string("the standard output") : path) + ": " + why;
  return false;
}

bool WriteAll(int fd, std::string_view data, int* err) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// In place: standard output, a device, a pipe.
bool WriteInPlace(const std::string& path, int fd, std::string_view data, std::string* error) {
  int err = 0;
  if (!WriteAll(fd, data, &err)) {
    ::close(fd);
    return Fail(path, std::strerror(err), error);
  }
  // Never retried on EINTR: on Linux the descriptor is gone either way.
  if (::close(fd) != 0 && errno != EINTR) return Fail(path, std::strerror(errno), error);
  return true;
}

std::string Parent(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool WriteOutputFile(const std::string& path, std::string_view data, std::string* error) {
  if (path.empty()) return Fail(path, "no file name", error);
  if (path == "-") {
    // What the program printed before goes first, and its error counts too.
    if (std::fflush(stdout) != 0) return Fail(path, std::strerror(errno), error);
    // A copy of the descriptor, so that its close is checked and standard
    // output stays open.
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return Fail(path, std::strerror(errno), error);
    return WriteInPlace(path, fd, data, error);
  }

  struct stat st;
  std::string target = path;
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(path, std::strerror(errno), error);
  if (exists && S_ISDIR(st.st_mode)) return Fail(path, "it is a folder", error);
  if (exists && !S_ISREG(st.st_mode)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Fail(path, std::strerror(errno), error);
    return WriteInPlace(path, fd, data, error);
  }
  if (exists) {
    // Through a link: the file it names is replaced, the link stays.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }

  const std::string dir = Parent(target);
  const std::string name = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  char token[48];
  std::snprintf(token, sizeof token, ".tmp-%ld-%08x", static_cast<long>(::getpid()),
                static_cast<unsigned>(std::random_device{}()));
  const std::string tmp = (dir == "/" ? "" : dir) + "/." + name + token;
  // The mode a new file would get (the umask applies); an old file's own.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(path, std::strerror(errno), error);
  int err = 0;
  bool ok = true;
  if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) ok = false, err = errno;
  if (ok) ok = WriteAll(fd, data, &err);
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  if (::close(fd) != 0 && errno != EINTR && ok) ok = false, err = errno;
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false, err = errno;
  if (!ok) {
    ::unlink(tmp.c_str());
    return Fail(path, std::strerror(err), error);
  }
  // The new name lasts too; a folder that cannot be synced changes nothing.
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    (void)::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace wl

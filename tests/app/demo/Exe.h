#pragma once
// Runs the real windloft executable as a player's shell would, and reads what
// it leaves behind: its exit code, its output, its report and its screenshot.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace wl::test {

struct ExeRun {
  int exitCode = -1;  ///< -1 when it did not exit by itself (killed, timed out)
  bool timedOut = false;
  std::string out, err;
};

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs `exe args...` with `env` added to this process's environment; its
/// standard output and error go through files in `scratch`. A run that
/// outlives `timeoutSeconds` is killed and reported as timed out.
inline ExeRun RunExe(const std::string& exe, const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env, const std::string& scratch,
                     double timeoutSeconds = 120) {
  const std::string outPath = scratch + "/stdout.txt", errPath = scratch + "/stderr.txt";
  std::vector<std::string> argvStore{exe};
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  ExeRun r;
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  for (;;) {
    const pid_t w = waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!r.timedOut && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = ReadWhole(outPath);
  r.err = ReadWhole(errPath);
  return r;
}

/// A saved frame in 0xAARRGGBB pixels.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;

  static std::optional<Picture> Load(const std::string& path, std::string* error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
      *error = std::string("cannot read ") + path + ": " + IMG_GetError();
      return std::nullopt;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) {
      *error = std::string("cannot convert ") + path + ": " + SDL_GetError();
      return std::nullopt;
    }
    Picture p;
    p.w = argb->w;
    p.h = argb->h;
    p.px.resize(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
    for (int y = 0; y < p.h; ++y)
      std::memcpy(&p.px[static_cast<size_t>(y) * static_cast<size_t>(p.w)],
                  static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
                  static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(argb);
    return p;
  }

  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
  static int R(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
  static int G(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
  static int B(uint32_t p) { return static_cast<int>(p & 0xFF); }
  static bool Near(uint32_t p, uint32_t rgb, int tol) {
    return std::abs(R(p) - R(rgb)) <= tol && std::abs(G(p) - G(rgb)) <= tol && std::abs(B(p) - B(rgb)) <= tol;
  }

  struct Region {
    int x0, y0, x1, y1;  ///< half-open, in pixels of a 1280x720 frame
  };
  /// Pixels in `r` for which `pred` holds; their mean x in *meanX.
  template <class Pred> int Count(Region r, Pred pred, double* meanX = nullptr) const {
    int n = 0;
    double sx = 0;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x)
        if (pred(At(x, y))) {
          ++n;
          sx += x;
        }
    if (meanX) *meanX = n ? sx / n : -1;
    return n;
  }
  int CountNear(Region r, uint32_t rgb, int tol, double* meanX = nullptr) const {
    return Count(r, [&](uint32_t p) { return Near(p, rgb, tol); }, meanX);
  }
};

/// An X server of its own for one test, on a display it picks itself (so
/// tests running side by side never race for a number).
class VirtualDisplay {
 public:
  /// Empty when no Xvfb is installed.
  static std::string Program() {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= p.size()) {
      const size_t end = p.find(':', start);
      const std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
      const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return {};
  }

  /// Starts Xvfb at 1280x720; false with the reason in *error.
  bool Start(std::string* error) {
    const std::string program = Program();
    if (program.empty()) {
      *error = "no Xvfb on PATH";
      return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      *error = std::string("pipe: ") + std::strerror(errno);
      return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      const std::string fd = std::to_string(fds[1]);
      execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
            "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      *error = "fork failed";
      return false;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      if (poll(&pfd, 1, 200) <= 0) continue;
      char buf[32];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
      *error = "Xvfb did not report a display";
      Stop();
      return false;
    }
    display_ = ":" + number;
    return true;
  }

  const std::string& display() const { return display_; }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }
  ~VirtualDisplay() { Stop(); }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace wl::test

#pragma once
// Runs the real executable on a level, as ./play would, in a data folder of
// its own, and reads back its report. Several runs may go at once.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace level_runs {

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A scratch folder, removed with everything in it.
struct Scratch {
  Scratch() {
    std::string t = (std::filesystem::temp_directory_path() / "windloft-level-XXXXXX").string();
    path = mkdtemp(t.data()) ? t : std::string();
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::filesystem::path path;
};

struct Run {
  int exitCode = -1;  ///< -1: killed or timed out
  std::string out, err;
  nlohmann::json report;  ///< null when none was written
};

/// `windloft --headless --data-dir <dir>/data --report <dir>/report.json args...`.
inline Run Windloft(const std::filesystem::path& dir, std::vector<std::string> args, double timeoutSeconds = 500) {
  const std::filesystem::path reportPath = dir / "report.json";
  std::vector<std::string> all{WINDLOFT_EXE, "--headless", "--data-dir", (dir / "data").string(), "--report",
                               reportPath.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = (dir / "stdout.txt").string(), errPath = (dir / "stderr.txt").string();
  Run r;
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  r.out = ReadWhole(outPath);
  r.err = ReadWhole(errPath);
  const std::string text = ReadWhole(reportPath);
  if (!text.empty()) r.report = nlohmann::json::parse(text, nullptr, false);
  return r;
}

/// The data folder's settings file as the store writes it, holding `strings`.
inline void WriteSettings(const std::filesystem::path& dir, const nlohmann::json& ints, const nlohmann::json& strings) {
  std::filesystem::create_directories(dir / "data");
  nlohmann::ordered_json j;
  j["version"] = 1;
  j["ints"] = ints;
  j["strings"] = strings;
  std::ofstream(dir / "data" / "settings.json") << j.dump();
}

/// Runs `job(i)` for i in [0, n), two at a time (the machine that runs the
/// checks has two cores).
template <class F> void TwoAtATime(int n, F job) {
  std::mutex m;
  int next = 0;
  auto worker = [&] {
    for (;;) {
      int i;
      {
        std::lock_guard<std::mutex> lock(m);
        if (next >= n) return;
        i = next++;
      }
      job(i);
    }
  };
  std::thread a(worker), b(worker);
  a.join();
  b.join();
}

}  // namespace level_runs

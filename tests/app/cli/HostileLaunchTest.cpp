// The executable meets what a hostile or careless user gives it: output
// that cannot be written, a hang-up, a termination while start-up waits, a
// settings file that is a pipe, a script that is a folder. It says what
// went wrong and its exit code says whether it did what was asked.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/demo/Exe.h"
#include "engine/store/TempDir.h"

namespace wl::test {
namespace {

namespace fs = std::filesystem;

// The run is kept to 0.2 seconds of play, with its data folder inside `scratch`, so each case
// starts with nothing stored unless the test puts it there.
ExeRun Play(const TempDir& scratch, std::vector<std::string> args) {
  args.insert(args.end(), {"--headless", "--seconds", "0.2", "--data-dir", scratch.File("data")});
  return RunExe(WINDLOFT_EXE, args, {}, scratch.path(), 60);
}

TEST(HostileLaunch, AReportOrScreenshotThatWasNotWrittenFailsTheRun) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // /dev/full opens normally and then fails every write for lack of space, so that error only
  // shows when the output is written or flushed. The paths under /nonexistent fail earlier, when
  // the file is opened.
  const Case cases[] = {
      {{"--report", "/dev/full"}, "cannot write /dev/full: No space left on device"},
      {{"--screenshot", "/dev/full"}, "cannot save the screenshot: cannot write /dev/full: No space left on device"},
      {{"--screenshot", "/nonexistent/x.png"}, "cannot write /nonexistent/x.png: No such file or directory"},
      {{"--report", "/nonexistent/r.json"}, "cannot write /nonexistent/r.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    TempDir scratch;
    const ExeRun run = Play(scratch, c.args);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // A writer that renames a finished temporary file over its target would replace the device with
  // a plain file if it had the rights to do so.
  EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device was replaced by a file";

  // Written ones are whole, the screenshot beside the report.
  TempDir scratch;
  const ExeRun run = Play(scratch, {"--report", scratch.File("r.json"), "--screenshot", scratch.File("s.png")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The newline is the last byte of a whole report, so one that was cut off would fail here.
  EXPECT_EQ(ReadWhole(scratch.File("r.json")).back(), '\n');
  std::string error;
  EXPECT_TRUE(Picture::Load(scratch.File("s.png"), &error)) << error;
}

// Starts the game with its output in `scratch`; the caller signals and reaps it.
pid_t Start(const TempDir& scratch, const std::vector<std::string>& args) {
  // `argv` points into these strings, so the list must be complete before the pointers are taken
  // and must stay alive until execv.
  std::vector<std::string> store{WINDLOFT_EXE};
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The path is built before the fork. Between fork and execv the child makes only plain system
  // calls, because an allocation there could hang on a lock that another thread held at the fork.
  const std::string err = scratch.File("stderr.txt");
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // program. The same call after execv is reached only if execv fails.
    if (null < 0 || e < 0) _exit(127);
    dup2(null, 1);
    dup2(e, 2);
    execv(store[0].c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// Waits up to `seconds` for `pid`; its wait status, or -1 (then it is killed).
int Reap(pid_t pid, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  // With WNOHANG, waitpid returns 0 as long as the child is still running, so the loop can watch
  // the deadline between calls.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The second wait blocks until the killed child is collected, so that no zombie is left
      // behind.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

TEST(HostileLaunch, AHangUpEndsPlayLikeATermination) {
  for (const int sig : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(sig);
    TempDir scratch;
    // The run is set to 100000 seconds, far longer than the test waits, so only the signal can end
    // it in time.
    const pid_t pid = Start(scratch, {"--headless", "--seconds", "100000", "--data-dir", scratch.File("data"),
                                      "--report", scratch.File("report.json")});
    ASSERT_GT(pid, 0);
    // Until it plays: the first save of a launch is its login.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(scratch.File("data/settings.json")) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The settings file shows that the launch has got as far as its first save; the extra pause
    // lets play get under way before the signal.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, sig);
    const int status = Reap(pid, 30);
    // A process killed by the signal itself does not count as exited, and neither does the -1 from
    // Reap, so both fail here. Only an ordinary exit with code 0 passes.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_NE(ReadWhole(scratch.File("report.json")).find("\"scene\":\"StartScreen\""), std::string::npos)
        << "the run did not end through its quit: " << ReadWhole(scratch.File("stderr.txt"));
  }
}

TEST(HostileLaunch, ATerminationEndsAStartUpThatWaitsOnAPipe) {
  TempDir scratch;
  // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
  // here, so start-up is held at the script.
  ASSERT_EQ(mkfifo(scratch.File("script").c_str(), 0644), 0);
  const pid_t pid = Start(scratch, {"--headless", "--seconds", "5", "--data-dir", scratch.File("data"), "--script",
                                    scratch.File("script")});
  ASSERT_GT(pid, 0);
  // The pause gives the new process time to reach the pipe before the signal is sent.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  kill(pid, SIGTERM);
  const int status = Reap(pid, 10);
  ASSERT_NE(status, -1) << "a termination did not end a start-up waiting for a script writer";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(HostileLaunch, SettingsThatAreAPipeOrAFolderForDataOrAScriptFolderAreNamed) {
  {
    TempDir scratch;
    fs::create_directory(scratch.File("data"));
    // An unusable settings file does not stop the game, so this run must still exit with 0. A
    // blocking open would show up as the timeout checked below.
    ASSERT_EQ(mkfifo(scratch.File("data/settings.json").c_str(), 0644), 0);
    const ExeRun run = Play(scratch, {});
    ASSERT_FALSE(run.timedOut) << "opening a pipe blocked the game";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("is a pipe, not a regular file"), std::string::npos) << run.err;
  }
  {
    TempDir scratch;
    // A plain file takes the name the data folder should have, and the game is still expected to
    // play and exit with 0.
    scratch.Write("data", "");
    const ExeRun run = Play(scratch, {});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("The data folder " + scratch.File("data") + " is not a folder"), std::string::npos)
        << run.err;
  }
  {
    TempDir scratch;
    const ExeRun run = Play(scratch, {"--script", scratch.path()});
    // The script was asked for on the command line, so failing to read it exits with 2, unlike the
    // settings and data folder cases above.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("cannot read the script " + scratch.path() + ": it is a folder"), std::string::npos)
        << run.err;
  }
  {
    TempDir scratch;
    // The bad key is on the first line, so the message has to carry the file name followed by
    // ":1:".
    scratch.Write("keys.txt", "0.1 keydown NoSuchKey\n");
    const ExeRun run = Play(scratch, {"--script", scratch.File("keys.txt")});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("keys.txt:1: unknown key \"NoSuchKey\""), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace wl::test

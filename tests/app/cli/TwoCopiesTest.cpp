// A player who starts the game twice on one data folder: only one copy plays
// with the progress at a time, the other says so and quits, and no start
// ever finds a torn file, moves it aside or loses a save the other made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/demo/Exe.h"
#include "engine/store/TempDir.h"

namespace wl::test {
namespace {

namespace fs = std::filesystem;

struct Copy {
  pid_t pid = -1;
  std::string err;
};

Copy Start(const std::string& data, const std::string& err, std::vector<std::string> args) {
  args.insert(args.begin(), {WINDLOFT_EXE, "--headless", "--data-dir", data});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Copy c;
  c.err = err;
  c.pid = fork();
  if (c.pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (null < 0 || e < 0) _exit(127);
    dup2(null, 1);
    dup2(e, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return c;
}

int Wait(const Copy& c) {
  int status = 0;
  waitpid(c.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The stored progress, checked whole: readable, nothing moved aside.
nlohmann::json Progress(const std::string& data) {
  for (const auto& e : fs::directory_iterator(data)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
  }
  const auto j = nlohmann::json::parse(ReadWhole(data + "/settings.json"), nullptr, false);
  EXPECT_TRUE(j.is_object()) << ReadWhole(data + "/settings.json");
  return j.is_object() ? j : nlohmann::json::object();
}

// A copy either played (0) or said that another one was and quit (1).
bool PlayedOrStepsAside(int code, const std::string& err) {
  EXPECT_EQ(err.find("unusable"), std::string::npos) << err;
  if (code == 0) return true;
  EXPECT_EQ(code, 1) << err;
  EXPECT_NE(err.find("another copy of the game is running with the progress in"), std::string::npos) << err;
  return false;
}

TEST(TwoCopies, StartedTogetherOnePlaysAtATimeAndEveryLoginCounts) {
  TempDir root;
  const std::string data = root.File("data");
  fs::create_directories(data);
  // Progress a reset would lose.
  std::ofstream(data + "/settings.json") << R"({"version":1,"ints":{"GemNumber":41},"strings":{}})";
  int logins = 0, plays = 0, quits = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every start on the start screen counts (and saves) one login.
    Copy a = Start(data, root.File("a.txt"), {"--seconds", "0.5"});
    Copy b = Start(data, root.File("b.txt"), {"--seconds", "0.5"});
    const int codeA = Wait(a), codeB = Wait(b);
    const int played = PlayedOrStepsAside(codeA, ReadWhole(a.err)) + PlayedOrStepsAside(codeB, ReadWhole(b.err));
    plays += played;
    quits += 2 - played;
    const nlohmann::json j = Progress(data);
    EXPECT_EQ(j["ints"].value("GemNumber", -1), 41);
    // Neither copy undid the other's save.
    logins += played;
    EXPECT_EQ(j["ints"].value("TodayLoginTimes", 0), logins);
    if (HasFailure()) return;
  }
  std::printf("%d starts played, %d stepped aside\n", plays, quits);
  EXPECT_GE(plays, 20);
  EXPECT_GE(quits, 1) << "the copies never met";
}

TEST(TwoCopies, ACopyStartedWhileAnotherPlaysStepsAsideAndAKilledOneLocksNoOneOut) {
  TempDir root;
  const std::string data = root.File("data");
  // It moves between every scene and saves as it goes.
  Copy first = Start(data, root.File("first.txt"), {"--soak", "--seconds", "100000", "--seed", "3"});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(data + "/settings.json") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("second copy " + std::to_string(i));
    Copy second = Start(data, root.File("second.txt"), {"--seconds", "0.5"});
    const int code = Wait(second);
    EXPECT_FALSE(PlayedOrStepsAside(code, ReadWhole(second.err)));
    Progress(data);
  }
  kill(first.pid, SIGKILL);
  waitpid(first.pid, nullptr, 0);
  const int loginsBefore = Progress(data)["ints"].value("TodayLoginTimes", 0);
  Copy next = Start(data, root.File("next.txt"), {"--seconds", "0.5"});
  const int code = Wait(next);
  EXPECT_TRUE(PlayedOrStepsAside(code, ReadWhole(next.err)));
  EXPECT_EQ(Progress(data)["ints"].value("TodayLoginTimes", 0), loginsBefore + 1);
  for (const auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace wl::test

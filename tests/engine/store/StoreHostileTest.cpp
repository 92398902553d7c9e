// What a hostile or careless user can put where the settings live: deep or
// huge files, devices, pipes, a file in the folder's place, a second copy of
// the game on the same folder. The store never crashes, hangs or loses what
// is there, and says what it found in a few words.
#include "engine/Store.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/store/TempDir.h"

namespace wl {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

struct Log {
  std::vector<std::string> lines;
  LogSink sink() {
    return [this](const std::string& l) { lines.push_back(l); };
  }
  std::string all() const {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

std::vector<std::string> Aside(const TempDir& dir) { return dir.Names("settings.json.corrupt-"); }

TEST(StoreHostile, DeepHugeOrWronglyTypedFilesAreMovedAsideWithAShortMessage) {
  const std::string deep100k = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"100,000 nested lists as a value",
       R"({"version":1,"ints":{"a":)" + deep100k + R"(},"strings":{}})", "nest deeper than 16"},
      {"1,000,000 nested lists", std::string(1000000, '['), "nest deeper than 16"},
      {"a nested string", R"({"version":1,"ints":{},"strings":{"a":[[[[["x"]]]]]}})", "not a string"},
      {"a megabyte of text where a number goes",
       R"({"version":1,"ints":{"a":")" + std::string(1 << 20, 'x') + R"("},"strings":{}})", "not a 32-bit integer"},
      {"an unterminated megabyte", "{\"version\":1,\"ints\":{\"" + std::string(1 << 20, 'y'), "not JSON"},
      {"the version as text", R"({"version":"1","ints":{},"strings":{}})", "\"version\" must be a number"},
      {"a later version", R"({"version":2,"ints":{},"strings":{}})", "\"version\" is 2, this build reads 1"},
      {"more than 16 MB", R"({"version":1,"ints":{},"strings":{"a":")" + std::string(17 << 20, 'z') + "\"}}",
       "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("settings.json", c.text);
    Log log;
    Store s(dir.path(), log.sink());
    EXPECT_TRUE(s.ints().empty() && s.strings().empty());
    ASSERT_EQ(log.lines.size(), 1u) << log.all().substr(0, 2000);
    EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0].substr(0, 2000);
    EXPECT_LT(log.lines[0].size(), 600u) << log.lines[0].substr(0, 2000);
    ASSERT_EQ(Aside(dir).size(), 1u);
    EXPECT_EQ(dir.Read(Aside(dir)[0]), c.text);
    s.SetInt("GemNumber", 3);
    EXPECT_EQ(Store(dir.path(), log.sink()).GetInt("GemNumber"), 3);
  }
}

TEST(StoreHostile, ADeviceAPipeOrAFolderInTheFilesPlaceIsMovedAsideWithoutReadingIt) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    const char* says;
  };
  const Case cases[] = {
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "a character device, not a regular file"},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "a pipe, not a regular file"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "a folder, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir.File("settings.json"));
    // In a child of its own: an open that blocks (a pipe without a writer)
    // or a read that never ends (/dev/zero) must show up as a failure here,
    // not as a test run that never returns.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      std::string said;
      {
        Store s(dir.path(), [&said](const std::string& l) { said += l + "\n"; });
        s.SetInt("GemNumber", 3);
        if (!s.IsSaved()) said += "not saved\n";
      }
      (void)!write(fds[1], said.data(), said.size());
      _exit(0);
    }
    close(fds[1]);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the store did not open within 20 s";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string said;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(said.find("not saved"), std::string::npos) << said;
    EXPECT_EQ(Aside(dir).size(), 1u);
    EXPECT_EQ(Store(dir.path(), [](const std::string&) {}).GetInt("GemNumber"), 3);
  }
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

TEST(StoreHostile, AFileInTheDataFoldersPlaceIsNamedAsSuch) {
  TempDir dir;
  dir.Write("data", "not a folder");
  Log log;
  Store s(dir.File("data"), log.sink());
  s.SetInt("GemNumber", 3);
  EXPECT_FALSE(s.IsSaved());
  ASSERT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_NE(log.lines[0].find("The data folder " + dir.File("data") + " is not a folder"), std::string::npos)
      << log.lines[0];
  EXPECT_EQ(log.lines[0].find("settings.json"), std::string::npos) << log.lines[0];
  EXPECT_EQ(dir.Read("data"), "not a folder");
}

TEST(StoreHostile, ManyKeysLoadAndSaveWhole) {
  // Loading and saving once took time quadratic in the keys (43 s for these).
  TempDir dir;
  std::string text = R"({"version":1,"ints":{)";
  for (int i = 0; i < 100000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += R"(},"strings":{"s":"t"}})";
  dir.Write("settings.json", text);
  Log log;
  Store s(dir.path(), log.sink());
  EXPECT_TRUE(log.lines.empty()) << log.all();
  ASSERT_EQ(s.ints().size(), 100000u);
  EXPECT_EQ(s.GetInt("k99999"), 99999);
  s.SetInt("k5", -5);
  Store again(dir.path(), log.sink());
  EXPECT_EQ(again.ints().size(), 100000u);
  EXPECT_EQ(again.GetInt("k5"), -5);
  EXPECT_EQ(again.GetString("s"), "t");
}

// Opens a store on `dir` in a child process and reports whether it found the
// folder taken, through its exit code: 10 taken, 20 its own.
int OpenInChild(const std::string& dir) {
  const pid_t pid = fork();
  if (pid == 0) {
    Store s(dir, [](const std::string&) {});
    s.SetInt("child", 1);
    _exit(s.HeldElsewhere() ? 10 : 20);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoreHostile, OneProcessAtATimeOwnsTheFolderAndAKilledOwnerFreesIt) {
  TempDir dir;
  dir.Write("settings.json", R"({"version":1,"ints":{"GemNumber":7},"strings":{}})");
  // Temporary files that copies killed mid-save left behind.
  dir.Write("settings.json.tmp", "{\"ver");
  dir.Write("settings.json.tmp-4242-0-deadbeef", "{\"version\":1,");

  // A child takes the folder and holds it until it is killed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t owner = fork();
  ASSERT_GE(owner, 0);
  if (owner == 0) {
    Store s(dir.path(), [](const std::string&) {});
    (void)!write(ready[1], s.HeldElsewhere() ? "n" : "y", 1);
    for (;;) pause();
  }
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(got, 'y');
  EXPECT_EQ(dir.Names("settings.json.tmp"), std::vector<std::string>{}) << "the owner tidies stale temporary files";

  {
    Log log;
    Store second(dir.path(), log.sink());
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_EQ(second.GetInt("GemNumber"), 7) << "a second copy still reads the progress";
    second.SetInt("GemNumber", 0);
    EXPECT_FALSE(second.IsSaved());
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find("Another copy of the game is using the progress in " + dir.path()), std::string::npos)
        << log.lines[0];
    EXPECT_EQ(dir.Read("settings.json"), R"({"version":1,"ints":{"GemNumber":7},"strings":{}})");
  }
  // An unreadable file found by the second copy stays where it is.
  dir.Write("settings.json", "{torn");
  {
    Store second(dir.path(), [](const std::string&) {});
    EXPECT_TRUE(Aside(dir).empty());
  }
  dir.Write("settings.json", R"({"version":1,"ints":{"GemNumber":7},"strings":{}})");

  kill(owner, SIGKILL);
  waitpid(owner, nullptr, 0);
  Store next(dir.path(), [](const std::string&) {});
  EXPECT_FALSE(next.HeldElsewhere()) << "the kernel drops a killed owner's lock";
  next.SetInt("GemNumber", 8);
  EXPECT_TRUE(next.IsSaved());
  // Stores within one process share the folder; another process is refused.
  Store alsoMine(dir.path(), [](const std::string&) {});
  EXPECT_FALSE(alsoMine.HeldElsewhere());
  EXPECT_EQ(OpenInChild(dir.path()), 10);
  EXPECT_EQ(Store(dir.path(), [](const std::string&) {}).GetInt("GemNumber"), 8);
}

}  // namespace
}  // namespace wl

// The real game killed with SIGKILL while it earns and spends gems, counts
// logins, resets and unlocks cards and characters and moves between scenes,
// each kill at a save chosen at random (as its trace reports the save begun
// or done), so a slow or loaded machine moves the kills with the saves
// instead of past them: after every kill the settings file must be one the
// game had completely written (the last save it reported done) or the one it
// was writing then, and the next launch must read it without moving anything
// aside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/AchievementListRecorder.h"
#include "game/progress/CharactorsActiveRecorder.h"

#include "app/demo/Exe.h"
#include "engine/store/TempDir.h"

namespace wl::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::optional<std::string> ReadIfThere(const std::string& path) {
  if (!fs::exists(path)) return std::nullopt;
  return ReadWhole(path);
}

// What WINDLOFT_STORE_TRACE reported: the last save done, and the one begun
// after it, if any. A line the kill cut short was never a report.
struct Trace {
  std::optional<std::string> saved, writing;
  int saves = 0;
};

Trace ReadTrace(const std::string& path) {
  Trace t;
  const std::string text = ReadWhole(path);
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
    const std::string line = text.substr(at, nl - at);
    if (line.rfind("writing ", 0) == 0) {
      t.writing = line.substr(8);
    } else if (line.rfind("saved ", 0) == 0) {
      EXPECT_EQ(t.writing, line.substr(6)) << "a save reported done that was not begun";
      t.saved = line.substr(6);
      t.writing.reset();
      ++t.saves;
    } else {
      ADD_FAILURE() << "trace line: " << line;
    }
  }
  return t;
}

// One data folder, launched and killed again and again.
struct Chain {
  std::string dir, data, trace, err;
  std::optional<std::string> onDisk;  // what the last check found
  pid_t pid = -1;
  Clock::time_point launched;
  // The kill comes when the trace shows save number `killAt` (from 1) begun
  // ("writing") or, with `killWhenDone`, reported done ("saved").
  int killAt = 1;
  bool killWhenDone = false;
  // The trace read so far: its length and the complete lines of each kind.
  size_t traceRead = 0;
  int writing = 0, saved = 0;
};

// Reads what the trace has grown by; true once the chain's kill moment has come.
bool KillMomentCame(Chain& c) {
  std::ifstream in(c.trace, std::ios::binary);
  if (!in) return false;
  in.seekg(static_cast<std::streamoff>(c.traceRead));
  const std::string more{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only whole lines: a line being written is read once it is complete.
  for (size_t at = 0, nl; (nl = more.find('\n', at)) != std::string::npos; at = nl + 1) {
    c.writing += more.compare(at, 8, "writing ") == 0;
    c.saved += more.compare(at, 6, "saved ") == 0;
    c.traceRead += nl + 1 - at;
  }
  return (c.killWhenDone ? c.saved : c.writing) >= c.killAt;
}

pid_t Launch(const Chain& c, const std::vector<std::string>& args) {
  std::vector<std::string> argvStore{WINDLOFT_EXE};
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore{"WINDLOFT_STORE_TRACE=" + c.trace};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("WINDLOFT_STORE_TRACE=", 0) != 0) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    const int err = open(c.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (null < 0 || err < 0) _exit(127);
    dup2(null, 1);
    dup2(err, 2);
    execve(argvStore[0].c_str(), argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

TEST(GameKill, EveryKillLeavesTheLastSaveTheGameReportedOrTheOneItWasMaking) {
  TempDir root;
  std::mt19937 rng(20261223);
  std::ofstream(root.File("hold.txt")) << "3.5 keydown J\n";
  // The chosen character is stored before the first launch, as a player's
  // choice would be; every save after it must carry it along.
  // A found, unclicked ape man card too: a menu run that clicks it unlocks him.
  const std::string first =
      R"({"version":1,"ints":{"GemNumber":0},"strings":{"ChoosenPlayer":"GreenHatBoy",)"
      R"("AchievementListRecorder":"{\"cardsName\":[\"ApeManCard\"],\"cardsClickable\":[true],\"newCardNumber\":1}"}})";

  constexpr int kChains = 4, kRoundsPerChain = 60;
  std::vector<Chain> chains(kChains);
  for (int i = 0; i < kChains; ++i) {
    Chain& c = chains[i];
    c.dir = root.File("chain" + std::to_string(i));
    c.data = c.dir + "/data";
    c.trace = c.dir + "/trace.txt";
    c.err = c.dir + "/stderr.txt";
    fs::create_directories(c.data);
    std::ofstream(c.data + "/settings.json") << first;
    c.onDisk = first;
  }

  int kills = 0, roundsWithSaves = 0, killsInSave = 0, inFlightFound = 0;
  std::set<int> gemCounts, loginCounts;
  int eggsFound = 0, apeMenUnlocked = 0;  // files holding a card found, a character unlocked
  std::vector<int> roundsLeft(kChains, kRoundsPerChain);
  const auto start = [&](Chain& c) {
    fs::remove(c.trace);
    c.traceRead = 0;
    c.writing = c.saved = 0;
    const std::string seed = std::to_string(rng() % 1000 + 1);
    std::vector<std::string> args{"--headless", "--data-dir", c.data, "--seed", seed};
    // Half the runs play a level: a death, a rebirth paid with a gem, or
    // without one a video watched for three. The others soak the menus,
    // where every arrival on the start screen counts a login.
    const bool level = rng() % 2;
    if (level) {
      args.insert(args.end(), {"--scene", rng() % 2 ? "Level1" : "Level2", "--autoplay", "--script",
                               root.File("hold.txt"), "--video-seconds", "0.5", "--seconds", "400"});
      // Some go for the colored egg: finding a card stores the card record.
      if (rng() % 2) args.insert(args.end(), {"--seek", "egg"});
    } else {
      args.insert(args.end(), {"--soak", "--seconds", "100000"});
    }
    // A level run saves at least twice (the login count and the gem its
    // rebirth costs; with the jump held, the first plane is lost early) and
    // once more when it finds the egg; the menus save at every visit of the
    // start screen.
    c.killAt = std::uniform_int_distribution<int>(1, level ? 3 : 12)(rng);
    c.killWhenDone = rng() % 2;
    c.pid = Launch(c, args);
    ASSERT_GT(c.pid, 0);
    c.launched = Clock::now();
  };
  const auto check = [&](Chain& c, int status) {
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    kills += killed;
    const Trace t = ReadTrace(c.trace);
    const std::optional<std::string> done = t.saved ? t.saved : c.onDisk;
    const std::optional<std::string> now = ReadIfThere(c.data + "/settings.json");
    ASSERT_TRUE(now == done || (t.writing && now == t.writing))
        << "settings.json holds " << now.value_or("(nothing)") << "\nlast save done: " << done.value_or("(none)")
        << "\nsave begun: " << t.writing.value_or("(none)");
    killsInSave += killed && t.writing.has_value();
    if (t.writing && now == t.writing && now != done) ++inFlightFound;
    roundsWithSaves += t.saves > 0;
    // The launch that read it took it whole: nothing moved aside, nothing said.
    const std::string err = ReadWhole(c.err);
    EXPECT_EQ(err.find("unusable"), std::string::npos) << err;
    for (const auto& e : fs::directory_iterator(c.data))
      ASSERT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    const auto j = nlohmann::json::parse(now.value_or(""), nullptr, false);
    ASSERT_TRUE(j.is_object()) << *now;
    // The menus may reset the cards (the about page's debug button) and choose
    // or unlock characters: whatever is there is whole, never torn.
    const std::string chosen = j["strings"].value("ChoosenPlayer", "GreenHatBoy");
    EXPECT_TRUE(chosen == "GreenHatBoy" || chosen == "ApeMan" || chosen == "YellowHatBoy" || chosen == "WhiteNurse" ||
                chosen == "ColoredEgg")
        << *now;
    if (j["strings"].contains("AchievementListRecorder")) {
      const auto cards = AchievementListRecorder::FromJson(j["strings"]["AchievementListRecorder"].get<std::string>());
      EXPECT_TRUE(cards) << *now;
      eggsFound += cards && cards->Has("ColoredEggCard");
    }
    if (j["strings"].contains("CharactorsActive")) {
      const auto unlocked = CharactorsActiveRecorder::FromJson(j["strings"]["CharactorsActive"].get<std::string>());
      EXPECT_TRUE(unlocked) << *now;
      apeMenUnlocked += unlocked && unlocked->Has("ApeMan");
    }
    if (j["ints"].contains("GemNumber")) gemCounts.insert(j["ints"]["GemNumber"].get<int>());
    if (j["ints"].contains("TodayLoginTimes")) loginCounts.insert(j["ints"]["TodayLoginTimes"].get<int>());
    c.onDisk = now;
  };

  const auto wallStart = Clock::now();
  for (Chain& c : chains) start(c);
  for (int running = kChains; running > 0;) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    for (int i = 0; i < kChains; ++i) {
      Chain& c = chains[i];
      if (c.pid < 0) continue;
      int status = 0;
      pid_t w = waitpid(c.pid, &status, WNOHANG);
      if (w == 0 && KillMomentCame(c)) {
        kill(c.pid, SIGKILL);
        w = waitpid(c.pid, &status, 0);
      } else if (w == 0 && Clock::now() - c.launched > std::chrono::minutes(5)) {
        // Not a kill moment: a game that never gets to its saves is a fault of its own.
        ADD_FAILURE() << "chain " << i << ": save " << c.killAt << " never came";
        kill(c.pid, SIGKILL);
        w = waitpid(c.pid, &status, 0);
      }
      if (w != c.pid) continue;
      c.pid = -1;
      SCOPED_TRACE("chain " + std::to_string(i) + " round " + std::to_string(kRoundsPerChain - roundsLeft[i]));
      check(c, status);
      if (HasFatalFailure()) {
        for (Chain& o : chains)
          if (o.pid > 0) kill(o.pid, SIGKILL), waitpid(o.pid, nullptr, 0);
        return;
      }
      if (--roundsLeft[i] > 0)
        start(c);
      else
        --running;
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  std::printf("%d kills in %.1f s; %d runs saved something; %d kills fell inside a save, %d of them after its "
              "rename; %zu gem counts and %zu login counts seen; %d files with a card found, %d with a character "
              "unlocked\n",
              kills, wall, roundsWithSaves, killsInSave, inFlightFound, gemCounts.size(), loginCounts.size(), eggsFound,
              apeMenUnlocked);
  EXPECT_GE(kills, 200);
  // Cards were found and characters unlocked among the kills.
  EXPECT_GT(eggsFound, 0);
  EXPECT_GT(apeMenUnlocked, 0);
  // The kills must land among the saves, not only before the first one.
  EXPECT_GE(roundsWithSaves, kills / 2);
  // Gems were both earned and spent, and logins were counted.
  EXPECT_GE(gemCounts.size(), 3u);
  EXPECT_GE(loginCounts.size(), 3u);
}

}  // namespace
}  // namespace wl::test

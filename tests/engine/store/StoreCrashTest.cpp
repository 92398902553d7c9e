// A real writer process killed at random moments: whatever the kill
// interrupts, the next open must find the last write the writer saw return,
// or the one it was making, and never anything torn or moved aside.
#include "engine/Store.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/store/TempDir.h"

namespace wl {
namespace {

std::string Label(int i) {
  if (i < 0) return "";
  // Several kilobytes, so a kill often lands inside one write call.
  return "label " + std::to_string(i) + std::string(6000, static_cast<char>('a' + i % 26));
}

[[noreturn]] void Writer(const std::string& dir, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  Store s(dir, [](const std::string&) {});
  for (int i = s.GetInt("counter", -1) + 1, end = i + 1000000; i < end; ++i) {
    s.SetInt("counter", i);
    s.SetString("label", Label(i));
    if (write(reportFd, &i, sizeof i) != sizeof i) break;
  }
  _exit(0);
}

TEST(StoreCrash, KilledWriterLeavesTheLastReportedWriteOrTheOneInFlight) {
  test::TempDir dir;
  std::mt19937 rng(7);
  int verified = -1;  // what the last open found
  std::string verifiedLabel;
  int kills = 0;
  for (int round = 0; round < 250; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Writer(dir.path(), fds[1]);
    }
    close(fds[1]);

    int reported = verified;
    // Most rounds wait for the writer to be under way, so the kill falls at a
    // random point of its loop; the others may kill it while it opens the store
    // or makes its first write.
    if (rng() % 8 != 0) {
      pollfd p{fds[0], POLLIN, 0};
      ASSERT_EQ(poll(&p, 1, 10000), 1) << "writer never reported";
      int v;
      ASSERT_EQ(read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v));
      reported = v;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped on its own";
    ++kills;
    int v;
    // Reports are 4 bytes, under PIPE_BUF, so each arrives whole.
    while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) reported = v;
    close(fds[0]);

    std::vector<std::string> log;
    Store s(dir.path(), [&](const std::string& l) { log.push_back(l); });
    ASSERT_TRUE(log.empty()) << log[0];
    int counter = s.GetInt("counter", -1);
    std::string label = s.GetString("label");
    ASSERT_TRUE(counter == reported || counter == reported + 1)
        << "counter " << counter << " after the writer reported " << reported;
    // The label of the last whole iteration; the one in flight may have
    // stored its counter but not yet its label.
    const std::string before = reported > verified ? Label(reported) : verifiedLabel;
    ASSERT_TRUE(label == before || (counter == reported + 1 && label == Label(counter)))
        << "label \"" << label.substr(0, 12) << "\" with counter " << counter << " after report " << reported;
    ASSERT_TRUE(dir.Names("settings.json.corrupt").empty());
    verified = counter;
    verifiedLabel = label;
  }
  EXPECT_GE(kills, 200);
  EXPECT_GT(verified, 100) << "the writer hardly wrote anything";
}

}  // namespace
}  // namespace wl

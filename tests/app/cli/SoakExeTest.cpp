// The soak through the real executable: it touches what a player can touch,
// moves between scenes, and the same seed does the same things.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/demo/Exe.h"
#include "engine/store/TempDir.h"

namespace wl::test {
namespace {

// Each run on a first launch's data folder of its own, so runs compare.
nlohmann::json Soak(const TempDir& dir, const std::string& seed) {
  static int runs = 0;
  const ExeRun run = RunExe(WINDLOFT_EXE,
                            {"--headless", "--soak", "--seconds", "120", "--seed", seed, "--data-dir",
                             dir.File("data-" + std::to_string(++runs)), "--report", "-"},
                            {}, dir.path(), 120);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("soak: {"), std::string::npos) << run.err;
  const auto report = nlohmann::json::parse(run.out, nullptr, false);
  return report.is_object() && report.contains("soak") ? report["soak"] : nlohmann::json();
}

TEST(SoakExe, PressesHoldsAndVisitsScenesTheSameWayForTheSameSeed) {
  TempDir dir;
  const auto a = Soak(dir, "7");
  ASSERT_TRUE(a.is_object());
  EXPECT_NEAR(a.value("seconds", 0.0), 120, 0.1);
  const auto& did = a["actions"];
  EXPECT_GT(did.value("click", 0), 20) << did;
  EXPECT_GT(did.value("hold", 0), 20) << did;
  EXPECT_GT(did.value("axis", 0), 10) << did;
  EXPECT_GT(did.value("pause", 0), 0) << did;
  // Every pause is resumed, but for one the run may end in.
  EXPECT_LE(did.value("resume", 0), did.value("pause", 0));
  EXPECT_GE(did.value("resume", 0), did.value("pause", 0) - 1);
  EXPECT_GE(a["scenes"].size(), 2u) << a["scenes"];
  EXPECT_GT(a.value("rssEndMb", 0.0), 0.0);

  const auto again = Soak(dir, "7");
  EXPECT_EQ(again["actions"], a["actions"]);
  EXPECT_EQ(again["scenes"], a["scenes"]);
  const auto other = Soak(dir, "8");
  EXPECT_NE(other["actions"], a["actions"]);
}

}  // namespace
}  // namespace wl::test

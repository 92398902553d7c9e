// The Demo scene through the real executable: headless with a saved frame,
// and in a real window on a virtual X display driven by an input script.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/demo/Exe.h"
#include "engine/store/TempDir.h"

namespace wl::test {
namespace {

using Region = Picture::Region;

// Where the Demo's pieces land in a 1280x720 frame (assets/scenes/Demo.json).
constexpr Region kTitle{190, 24, 1090, 104};
constexpr Region kCounter{40, 120, 460, 170};
constexpr Region kSun{1000, 45, 1145, 185};
constexpr Region kBoy{460, 520, 540, 620};
constexpr int kFillLeft = 434, kFillWidth = 412, kFillRow = 655;

constexpr uint32_t kTagRed = 0xe75952, kTagPink = 0xf9938a, kTitleShadow = 0x2f6b2f;
constexpr uint32_t kHatGreen = 0x4cbb5a, kHatShade = 0x2f8f40;

bool SunYellow(uint32_t p) {
  return Picture::R(p) > 235 && Picture::G(p) > 170 && Picture::G(p) < 245 && Picture::B(p) < 150;
}

/// How much of the bar's track shows the warm fill, 0..1.
double FillShown(const Picture& pic) {
  int warm = 0;
  for (int x = kFillLeft; x < kFillLeft + kFillWidth; ++x) {
    const uint32_t p = pic.At(x, kFillRow);
    if (Picture::R(p) > 200 && Picture::B(p) < 160) ++warm;
  }
  return static_cast<double>(warm) / kFillWidth;
}

class DemoExe : public ::testing::Test {
 protected:
  /// Runs the Demo for two seconds with a screenshot and a report.
  void Run(std::vector<std::string> extra, std::vector<std::pair<std::string, std::string>> env) {
    std::vector<std::string> args{"--scene", "Demo", "--seconds", "2", "--data-dir", dir.File("data"),
                                  "--screenshot", dir.File("frame.png"), "--report", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    run = RunExe(WINDLOFT_EXE, args, env, dir.path());
    ASSERT_FALSE(run.timedOut) << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << "report: " << run.out;
    std::string error;
    auto p = Picture::Load(dir.File("frame.png"), &error);
    ASSERT_TRUE(p) << error;
    pic = std::move(*p);
    ASSERT_EQ(pic.w, 1280);
    ASSERT_EQ(pic.h, 720);
  }

  TempDir dir;
  ExeRun run;
  nlohmann::json report;
  Picture pic;
};

TEST_F(DemoExe, HeadlessFrameShowsTheRichTextTheArtAndTheUi) {
  ASSERT_NO_FATAL_FAILURE(Run({"--headless"}, {}));
  EXPECT_EQ(report.value("scene", ""), "Demo");
  EXPECT_EQ(report.value("steps", -1), 100);
  EXPECT_NEAR(report.value("gameSeconds", 0.0), 2.0, 1e-4);
  EXPECT_GT(report.value("wallMs", 0.0), 0.0);

  // The title's tagged number is red, and only the number: the Chinese text
  // before it stays white, over its green shadow.
  double redX = 0;
  EXPECT_GT(pic.CountNear(kTitle, kTagRed, 30, &redX), 200);
  EXPECT_GT(redX, 740);
  EXPECT_LT(redX, 880);
  EXPECT_EQ(pic.CountNear({kTitle.x0, kTitle.y0, 740, kTitle.y1}, kTagRed, 30), 0);
  EXPECT_GT(pic.CountNear(kTitle, kTitleShadow, 30), 1000);
  // The counter's number, quoted form of the tag, before any click.
  EXPECT_GT(pic.CountNear(kCounter, kTagPink, 30), 40);
  EXPECT_EQ(pic.CountNear(kCounter, kTagRed, 30), 0);
  // SVG sprites: the sun and the boy's green cap.
  EXPECT_GT(pic.Count(kSun, SunYellow), 2000);
  EXPECT_GT(pic.CountNear(kBoy, kHatGreen, 20) + pic.CountNear(kBoy, kHatShade, 20), 200);
  // The bar at rest is filled to its authored 0.35.
  EXPECT_NEAR(FillShown(pic), 0.35, 0.04);
}

TEST_F(DemoExe, AWindowDrivenByAScriptShowsTheClicksTheToggleAndTheHeldKey) {
  VirtualDisplay x;
  std::string error;
  if (VirtualDisplay::Program().empty()) GTEST_SKIP() << "Xvfb is not installed (./check installs it)";
  ASSERT_TRUE(x.Start(&error)) << error;
  dir.Write("input.txt",
            "# three clicks, the sun switched off, the blow key held to the end\n"
            "0.3 click ClickButton\n"
            "0.4 keydown J\n"
            "0.5 click ClickButton\n"
            "0.6 click SunToggle\n"
            "0.7 click ClickButton\n");
  ASSERT_NO_FATAL_FAILURE(Run({"--script", dir.File("input.txt")},
                              {{"DISPLAY", x.display()}, {"SDL_VIDEODRIVER", "x11"}, {"XAUTHORITY", "/dev/null"}}));
  EXPECT_EQ(report.value("scene", ""), "Demo");
  EXPECT_GT(report.value("steps", 0), 0);
  EXPECT_NEAR(report.value("gameSeconds", 0.0), 2.0, 0.1);

  // A click writes the count in the red of the hash form: no pink left.
  EXPECT_GT(pic.CountNear(kCounter, kTagRed, 30), 40);
  EXPECT_EQ(pic.CountNear(kCounter, kTagPink, 30), 0);
  EXPECT_LT(pic.Count(kSun, SunYellow), 50);
  // J held for well over the 1.3 s the bar needs to fill from rest.
  EXPECT_GT(FillShown(pic), 0.95);
  // The rest of the frame is still there.
  EXPECT_GT(pic.CountNear(kTitle, kTagRed, 30), 200);
  EXPECT_GT(pic.CountNear(kBoy, kHatGreen, 20) + pic.CountNear(kBoy, kHatShade, 20), 200);
}

}  // namespace
}  // namespace wl::test

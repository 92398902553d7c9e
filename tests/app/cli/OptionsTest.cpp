// The command line and the input script, as text: what is taken, and what is
// refused with the reason a player needs to fix it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"

namespace wl::app {
namespace {

TEST(CommandLine, TakesEveryOptionInBothSpellings) {
  std::string error;
  const auto o = ParseOptions({"--headless", "--soak", "--seconds", "90", "--seed=42", "--scene", "Level1", "--ads",
                               "none", "--video-seconds=2.5", "--data-dir", "/tmp/d", "--report", "-", "--autoplay",
                               "--mute", "--fullscreen", "--package", "com.norq.windloft.tt"},
                              &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless && o->soak && o->autoplay && o->mute && o->fullscreen);
  EXPECT_EQ(o->seconds, 90);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->scene, "Level1");
  EXPECT_EQ(o->adsMode, "none");
  EXPECT_EQ(o->videoSeconds, 2.5);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->reportFile, "-");
  EXPECT_EQ(o->packageName, "com.norq.windloft.tt");
}

TEST(CommandLine, RefusesWhatItCannotUseAndSaysWhich) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"level1"}, "unknown option \"level1\""},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene="}, "--scene needs a value"},
      {{"--scene", "--headless"}, "--scene needs a value"},
      {{"--seconds", "--soak"}, "--seconds needs a number"},
      {{"--seconds", "abc"}, "--seconds needs a number"},
      {{"--seconds", "-1"}, "--seconds needs a number"},
      {{"--seconds", "nan"}, "--seconds needs a number"},
      {{"--seconds", "1e999"}, "--seconds needs a number"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--seed", "99999999999999999999"}, "--seed is too large"},
      {{"--video-seconds", "4000"}, "--video-seconds needs a number of seconds from 0 to 3600"},
      {{"--ads", "maybe"}, "--ads takes ready or none"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--soak=1"}, "--soak takes no value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
  }
}

TEST(CommandLine, UsageListsTheSoak) { EXPECT_NE(Usage().find("--soak"), std::string::npos); }

TEST(InputScript, ReadsActionsInTimeOrder) {
  std::string error;
  const auto s = ParseScript("# warm up\n\n0.5 axis 1\n1 tilt -0.25\r\n2 down Panel/Blow\n3.5 up Panel/Blow\n"
                             "4 click PauseButton\n4 key Escape\n5 keydown J\n5.5 keyup J\n6 quit\n",
                             &error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->size(), 9u);
  EXPECT_EQ((*s)[0].kind, ScriptAction::kAxis);
  EXPECT_EQ((*s)[0].value, 1);
  EXPECT_EQ((*s)[0].line, 3);
  EXPECT_EQ((*s)[1].value, -0.25f);
  EXPECT_EQ((*s)[2].target, "Panel/Blow");
  EXPECT_EQ((*s)[8].kind, ScriptAction::kQuit);
  EXPECT_EQ((*s)[8].at, 6);
}

TEST(InputScript, ABadLineIsNamedByItsNumber) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"1 axis 1\nsoon axis 1\n", "2: expected a time"},
      {"-1 axis 1\n", "1: expected a time"},
      {"2 axis 1\n1 axis 0\n", "2: times must not go backwards"},
      {"1\n", "1: expected an action"},
      {"1 axis 2\n", "1: an axis value lies in -1 to 1"},
      {"1 axis\n", "1: expected \"axis <number>\""},
      {"1 tilt left\n", "1: expected a number after tilt"},
      {"1 click\n", "1: expected \"click <name>\""},
      {"1 click Two Names\n", "1: expected \"click <name>\""},
      {"1 quit now\n", "1: expected nothing after quit"},
      {"# ok\n1 jump\n", "2: unknown action \"jump\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << "got: " << error;
  }
}

}  // namespace
}  // namespace wl::app

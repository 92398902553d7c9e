// The command line and the input script, as text: what is taken, and what is
// refused with the reason a player needs to fix it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Script.h"
#include "engine/store/TempDir.h"

namespace wl::app {
namespace {

TEST(CommandLine, TakesEveryOptionInBothSpellings) {
  std::string error;
  // Values come both as the next word and after an equals sign. The lone "-" after --report is
  // accepted as a value although it starts with a dash.
  const auto o = ParseOptions({"--headless", "--soak", "--seconds", "90", "--seed=42", "--scene", "Level1", "--ads",
                               "none", "--video-seconds=2.5", "--data-dir", "/tmp/d", "--report", "-", "--autoplay",
                               "--mute", "--fullscreen", "--package", "com.norq.windloft.tt"},
                              &error);
  // The check has to stop the test, because the lines below read through `o`.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless && o->soak && o->autoplay && o->mute && o->fullscreen);
  EXPECT_EQ(o->seconds, 90);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->scene, "Level1");
  EXPECT_EQ(o->adsMode, "none");
  // 2.5 has an exact binary form, so comparing with plain equality is sound here.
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
  // A value that looks like an option is not swallowed, so "--scene --headless" counts as a
  // missing value. "nan" and "1e999" are refused like words, since neither is a finite number of
  // seconds. The long seed is above 18446744073709551615, the largest 64-bit value, and gets a
  // different message from a negative one. Repeats are caught across spellings: "--seed 1" clashes
  // with "--seed=2", and -h counts as --help.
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
      {{"--video-seconds", "4000"}, "--video-seconds needs a number of seconds, more than 0 and at most 3600"},
      {{"--video-seconds", "0"}, "--video-seconds needs a number of seconds, more than 0 and at most 3600"},
      {{"--seed", "1", "--seed=2"}, "--seed is given more than once"},
      {{"--scene", "Level1", "--headless", "--scene", "Level2"}, "--scene is given more than once"},
      {{"--headless", "--headless"}, "--headless is given more than once"},
      {{"-h", "--help"}, "--help is given more than once"},
      {{"--ads", "maybe"}, "--ads takes ready or none"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--soak=1"}, "--soak takes no value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, &error)) << c.args[0];
    // Only part of the message is compared, so its wording may grow around the expected text.
    EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error;
  }
}

TEST(CommandLine, UsageListsTheSoak) { EXPECT_NE(Usage().find("--soak"), std::string::npos); }

TEST(InputScript, ReadsActionsInTimeOrder) {
  std::string error;
  // The text mixes in a comment, an empty line and a Windows line ending, none of which may
  // produce an action or spoil one. Two actions share time 4, so equal times are allowed and keep
  // their order.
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
      {"1 key J\n2 keydown NoSuchKey\n", "2: unknown key \"NoSuchKey\""},
      {"1 keyup Gamepad\n", "1: unknown key \"Gamepad\""},
      {"1 tilt 1e39\n", "1: the number after tilt is too large"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, &error)) << c.text;
    // The message must begin with the expected text, so a wrong line number fails even when the
    // reason is right.
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << "got: " << error;
  }
}

}  // namespace
}  // namespace wl::app

namespace wl::app {
namespace {

TEST(InputScript, KeysAreThoseTheInputLayerHears) {
  std::string error;
  // Upper and lower case are treated alike, as "Space" and "space" show, and keys that print a
  // character are named by that character, such as 1 and /.
  EXPECT_TRUE(ParseScript("1 key Space\n1 key space\n1 key Return\n1 key Left\n1 key F11\n1 key GamepadA\n"
                          "1 key gamepadstart\n1 key 1\n1 key /\n",
                          &error))
      << error;
}

TEST(InputScript, AFolderOrADeviceIsNotAScript) {
  test::TempDir dir;
  dir.Write("ok.txt", "1 quit\n");
  std::string text, error;
  EXPECT_TRUE(ReadScriptFile(dir.File("ok.txt"), &text, &error)) << error;
  EXPECT_EQ(text, "1 quit\n");
  EXPECT_FALSE(ReadScriptFile(dir.path(), &text, &error));
  EXPECT_NE(error.find("cannot read the script " + dir.path() + ": it is a folder"), std::string::npos) << error;
  // Reading /dev/zero never reaches an end, so the reader has to refuse it by its kind and not by
  // its content.
  EXPECT_FALSE(ReadScriptFile("/dev/zero", &text, &error));
  EXPECT_NE(error.find("it is a device"), std::string::npos) << error;
  // For a missing file the reason is the system's own error text, so a player can tell it from a
  // folder or a device.
  EXPECT_FALSE(ReadScriptFile(dir.File("none.txt"), &text, &error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace wl::app

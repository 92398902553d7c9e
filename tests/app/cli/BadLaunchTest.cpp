// What a player can feed the executable at launch that it cannot use: an
// unknown option, a missing, misspelled, unreadable or broken scene or asset,
// a settings file that is not one. Each gets a clear message naming the file
// and the field and an ordinary exit (never a signal); nothing stored is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/demo/Exe.h"
#include "engine/store/TempDir.h"

namespace wl::test {
namespace {

namespace fs = std::filesystem;

// An assets folder that is the game's own but for the scene files given:
// everything else is linked to the real one.
class Assets {
 public:
  // The scenes folder is a real one filled with links, so that Scene can add files without
  // changing the game's own folder. Give Scene a name the game does not use, since a write to a
  // linked name could follow the link to the shipped file.
  Assets() {
    const fs::path real = fs::path(WINDLOFT_SOURCE_DIR) / "assets";
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), root() / e.path().filename());
    fs::create_directory(root() / "scenes");
    for (const auto& e : fs::directory_iterator(real / "scenes"))
      fs::create_symlink(e.path(), root() / "scenes" / e.path().filename());
  }
  fs::path root() const { return dir_.path(); }
  void Scene(const std::string& name, const std::string& text) const {
    dir_.Write("scenes/" + name + ".json", text);
  }

 private:
  TempDir dir_;
};

// The shared options go after the caller's, so a case that ends in a bare option is followed by
// --headless. Each launch stores its data inside `scratch`, away from the settings of whoever runs
// the tests.
ExeRun Launch(const TempDir& scratch, std::vector<std::string> args) {
  args.insert(args.end(), {"--headless", "--seconds", "0.2", "--data-dir", scratch.File("data")});
  return RunExe(WINDLOFT_EXE, args, {}, scratch.path(), 60);
}

TEST(BadLaunch, AnUnknownOrBadOptionShowsTheUsageAndExitsWith2) {
  // {"--scene"} is followed by --headless from Launch, so its value is missing although more words
  // come after it. {"--seconds", "soon"} is followed by a second --seconds, and the checks below
  // ask for the usage text, not for one particular reason.
  const std::vector<std::vector<std::string>> lines = {
      {"--bogus"}, {"--scene"}, {"--seconds", "soon"}, {"--seed", "-1"}, {"--ads", "maybe"}, {"Level1"}};
  for (const auto& args : lines) {
    TempDir scratch;
    const ExeRun run = Launch(scratch, args);
    // A timeout ends the whole test, so the remaining cases do not each wait out the limit as
    // well.
    ASSERT_FALSE(run.timedOut) << args[0];
    EXPECT_EQ(run.exitCode, 2) << args[0] << "\n" << run.err;
    EXPECT_NE(run.err.find("windloft: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: windloft [options]"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(BadLaunch, ASceneThatCannotBeUsedIsNamedWithItsFieldAndTheLaunchFails) {
  struct Case {
    const char* scene;
    std::string text;  // empty: no file of that name
    std::vector<std::string> says;
  };
  const std::string sun = R"({"type": "SpriteRenderer", "sprite": "demo/sun.svg"})";
  // Wraps one component in a scene with a single object, which is why the expected messages below
  // point to objects[0], "Sun" and components[0].
  const auto one = [](const std::string& component) {
    return R"({"objects": [{"name": "Sun", "components": [)" + component + "]}]}";
  };
  // "level1" differs from a real scene only in case, and the message has to offer the right
  // spelling. "Cut" keeps 40 characters and so ends inside the key "components", before its
  // closing quote. In "Huge", 1e999 is beyond what a double holds, so the parser refuses the file
  // before the radius field is ever looked at.
  const Case cases[] = {
      {"Nowhere", "", {"no scene named \"Nowhere\""}},
      {"level1", "", {"no scene named \"level1\"", "Level1"}},
      {"Cut", one(sun).substr(0, 40), {"scenes/Cut.json", "not valid JSON"}},
      {"Huge", one(R"({"type": "CircleCollider", "radius": 1e999})"), {"scenes/Huge.json", "not valid JSON"}},
      {"Typo", one(R"({"type": "SpriteRendrer"})"),
       {"scenes/Typo.json", "objects[0] \"Sun\".components[0].type", "unknown component type \"SpriteRendrer\""}},
      {"Field", one(R"({"type": "SpriteRenderer", "sprit": "demo/sun.svg"})"),
       {"scenes/Field.json", "\"Sun\".SpriteRenderer.sprit", "unknown field"}},
      {"Kind", one(R"({"type": "CircleCollider", "radius": "big"})"),
       {"scenes/Kind.json", "\"Sun\".CircleCollider.radius", "expected a number"}},
      {"Art", one(R"({"type": "SpriteRenderer", "sprite": "demo/sunn.svg"})"),
       {"scenes/Art.json", "object \"Sun\".SpriteRenderer.sprite", "no art \"demo/sunn.svg\""}},
      {"Sound", one(R"({"type": "AudioSource", "clip": "clik"})"),
       {"scenes/Sound.json", "object \"Sun\".AudioSource.clip", "no sound \"clik\""}},
      {"Layout", R"({"objects": [{"name": "Panel", "layout": "ui/NoSuchPanel.json"}]})",
       {"ui/NoSuchPanel.json", "cannot open"}},
  };
  Assets assets;
  for (const Case& c : cases)
    if (!c.text.empty()) assets.Scene(c.scene, c.text);
  // A folder where the file should be: there, but unreadable.
  fs::create_directory(assets.root() / "scenes" / "Folder.json");

  // "Folder" joins the list here with empty text, because the loop that writes scene files has
  // nothing to write for it.
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({"Folder", "", {"scenes/Folder.json"}});
  for (const Case& c : all) {
    SCOPED_TRACE(c.scene);
    TempDir scratch;
    const ExeRun run = Launch(scratch, {"--assets", assets.root().string(), "--scene", c.scene});
    ASSERT_FALSE(run.timedOut);
    // A scene that cannot be used exits with 1, while a bad command line exits with 2.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    for (const std::string& s : c.says) EXPECT_NE(run.err.find(s), std::string::npos) << s << " in:\n" << run.err;
  }

  // The same folder launches a good scene: the faults above are the scenes' own.
  assets.Scene("Good", one(sun));
  TempDir scratch;
  const ExeRun run = Launch(scratch, {"--assets", assets.root().string(), "--scene", "Good"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(BadLaunch, AnUnusableSettingsFileIsMovedAsideAndTheGamePlaysOnFromDefaults) {
  // The truncated case drops the last 9 characters of this text, which leaves it ending just after
  // the quote that opens "ApeMan".
  const std::string valid = R"({"version":1,"ints":{"GemNumber":7},"strings":{"ChoosenPlayer":"ApeMan"}})";
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  // The binary text is given its length of 16 because it contains zero bytes; as a plain C string
  // it would stop after the first 8. The last case is well-formed JSON, so it gets past the parser
  // and fails on the type of one value.
  const Case cases[] = {
      {"truncated", valid.substr(0, valid.size() - 9), "not JSON"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not JSON"},
      {"empty", "", "the file is empty"},
      {"GemNumber as text", R"({"version":1,"ints":{"GemNumber":"seven"},"strings":{}})",
       "ints.\"GemNumber\" is \"seven\", not a 32-bit integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir scratch;
    // The settings file has to be in place before the launch, so the test creates the data folder
    // itself.
    fs::create_directory(scratch.File("data"));
    scratch.Write("data/settings.json", c.text);
    const ExeRun run = Launch(scratch, {"--scene", "Demo"});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(scratch.File("data/settings.json") + " is unusable (" + c.why), std::string::npos)
        << run.err;
    // The name of the file moved aside has a varying end, so it is found by its prefix; rfind with
    // position 0 matches only at the start of the name.
    std::vector<std::string> aside;
    for (const auto& e : fs::directory_iterator(scratch.File("data")))
      if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) aside.push_back(e.path().string());
    // Exactly one copy is expected, and the check has to stop the test because aside[0] is read
    // next.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(run.err.find(aside[0]), std::string::npos) << run.err;
    // The copy must match byte for byte, including the zero bytes of the binary case.
    EXPECT_EQ(ReadWhole(aside[0]), c.text);

    // The next launch starts clean and says nothing more.
    const ExeRun again = RunExe(WINDLOFT_EXE, {"--data-dir", scratch.File("data"), "--print-settings"}, {},
                                scratch.path(), 60);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // With exceptions turned off, output that does not parse gives a discarded value. That value
    // is not an object, so the test fails with the output shown and does not throw.
    EXPECT_TRUE(nlohmann::json::parse(again.out, nullptr, false).is_object()) << again.out;
    EXPECT_EQ(again.err.find("unusable"), std::string::npos) << again.err;
    // The second launch must leave the copy from the first one untouched.
    EXPECT_EQ(ReadWhole(aside[0]), c.text);
  }
}

}  // namespace
}  // namespace wl::test

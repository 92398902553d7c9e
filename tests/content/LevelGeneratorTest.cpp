// The level generator (tools/levels/gen.py) run on a copy of the assets: the
// shipped scenes are what it makes of the shipped tuning and placements, a
// family's placements land under the family's root, and a broken placement
// stops it naming the file and the entry, with nothing written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/store/TempDir.h"
#include "fixture/ShippedTuning.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kSource = WINDLOFT_SOURCE_DIR;

// Read as binary so that scenes compare byte for byte. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The shipped assets with scenes/ empty and placements/ a copy of its own.
class Generator {
 public:
  // Only placements are copied, because the tests rewrite them; the other entries are links to the
  // shipped ones. The scenes folder starts empty, so a scene found there later was written by the
  // generator.
  Generator() {
    assets_ = fs::path(dir_.path()) / "assets";
    fs::create_directories(assets_ / "scenes");
    for (const auto& e : fs::directory_iterator(kSource / "assets")) {
      const auto name = e.path().filename();
      if (name == "scenes") continue;
      if (name == "placements") fs::copy(e.path(), assets_ / name, fs::copy_options::recursive);
      else fs::create_directory_symlink(e.path(), assets_ / name);
    }
  }

  Json Placements(const std::string& file) { return Json::parse(ReadFile(assets_ / "placements" / file)); }
  // The temporary stream closes at the end of the statement, so the file is complete before Run
  // starts the script.
  void SetPlacements(const std::string& file, const Json& j) { std::ofstream(assets_ / "placements" / file) << j.dump(1); }

  /// Runs the generator; returns its exit status, with what it printed in `out`.
  int Run(std::string& out) {
    // The script runs from the source tree, but WL_ROOT points it at the copy. Since popen reads
    // standard output alone, 2>&1 is what brings the error messages into `out`.
    const std::string cmd = "WL_ROOT='" + dir_.path() + "' python3 '" + (kSource / "tools/levels/gen.py").string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    out.clear();
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // The output is read to its end first, so the script cannot stall on a full pipe. An exit with
    // 2 comes back as 2; a script killed by a signal comes back as -1, which also counts as a
    // failure.
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path Scene(int n) const { return assets_ / "scenes" / ("Level" + std::to_string(n) + ".json"); }

 private:
  wl::test::TempDir dir_;
  fs::path assets_;
};

// Runs an empty program, so a machine without python3 skips these tests instead of failing them.
bool HavePython() { return std::system("python3 -c '' >/dev/null 2>&1") == 0; }

TEST(LevelGenerator, TheShippedLevelsAreWhatItMakesOfTheShippedData) {
  if (!HavePython()) GTEST_SKIP() << "no python3";
  Generator g;
  std::string out;
  ASSERT_EQ(g.Run(out), 0) << out;
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    // Equality is on the bytes, so a change in spacing or key order fails as much as a changed
    // value.
    EXPECT_EQ(ReadFile(g.Scene(n)), ReadFile(kSource / "assets/scenes" / ("Level" + std::to_string(n) + ".json")))
        << "edit tools/levels/gen.py or its data and run it, rather than the scene";
  }
}

TEST(LevelGenerator, AFamilysPlacementsStandUnderItsRootAboveTheGroundLine) {
  if (!HavePython()) GTEST_SKIP() << "no python3";
  Generator g;
  Json air = g.Placements("airborne.json");
  // Replaces Level2's whole list, so the root must have exactly two children whatever the shipped
  // file holds. Bird1 has a height and Bird2 has none, which covers both ways of placing.
  air["Level2"] = Json::parse(R"([
    {"name": "Bird1", "prefab": "Bird", "x": 40.0, "height": 2.0,
     "components": [{"type": "BirdController", "speed": 3}], "rotation": 15},
    {"name": "Bird2", "prefab": "Bird", "x": 60}])");
  g.SetPlacements("airborne.json", air);
  std::string out;
  ASSERT_EQ(g.Run(out), 0) << out;

  const float ground = wl::test::GroundLine("Level2");
  const Json level2 = Json::parse(ReadFile(g.Scene(2)));
  // Points into `level2`, which must stay alive and unchanged while it is used; it stays null if
  // no top-level object is the family's root.
  const Json* root = nullptr;
  for (const Json& o : level2["objects"])
    if (o["name"] == "Airborne") root = &o;
  ASSERT_NE(root, nullptr);
  ASSERT_EQ((*root)["children"].size(), 2u);
  const Json& bird = (*root)["children"][0];
  EXPECT_EQ(bird["name"], "Bird1");
  EXPECT_EQ(bird["prefab"], "Bird");
  EXPECT_FLOAT_EQ(bird["position"][0].get<float>(), 40);
  // Height counts up from the ground line: with the line at -3, Bird1's 2.0 would put it at -1 and
  // Bird2 would stand at -3. The margin allows for rounding in the written scene.
  EXPECT_NEAR(bird["position"][1].get<float>(), ground + 2, 1e-3);
  EXPECT_EQ(bird["components"][0]["type"], "BirdController");
  EXPECT_EQ(bird["rotation"], 15);
  EXPECT_NEAR((*root)["children"][1]["position"][1].get<float>(), ground, 1e-3) << "no height: on the line";

  // Level1 has none of them, and no empty root either.
  const Json level1 = Json::parse(ReadFile(g.Scene(1)));
  // The edit above touched Level2 only, so this also relies on the shipped file placing nothing
  // airborne in Level1.
  for (const Json& o : level1["objects"]) EXPECT_NE(o["name"], "Airborne");
}

TEST(LevelGenerator, ABrokenPlacementStopsItNamingTheFileAndTheEntry) {
  if (!HavePython()) GTEST_SKIP() << "no python3";
  struct Case {
    const char* what;
    const char* file;
    // Applied to the parsed shipped file, so each case differs from good data by its one fault.
    std::function<void(Json&)> edit;
    const char* says;
  };
  // The indices depend on the shipped data. An entry pushed to the end is reported as [0] only
  // while that level's list ships empty, so shipping a first placement there shifts the expected
  // index. The pit cases change entries that already exist, Pit2 at Level1[1] and Pit1 at
  // Level2[0].
  const Case cases[] = {
      {"an unknown level", "airborne.json", [](Json& j) { j["Level3"] = Json::array(); },
       "placements/airborne.json: Level3: unknown level key"},
      {"no prefab", "ground.json", [](Json& j) { j["Level1"].push_back({{"name", "Kid1"}, {"x", 50}}); },
       "placements/ground.json: Level1[0] \"Kid1\".prefab: missing"},
      {"no x", "finders.json", [](Json& j) { j["Level2"].push_back({{"name", "Card1"}, {"prefab", "Finder"}}); },
       "placements/finders.json: Level2[0] \"Card1\".x: missing"},
      {"no name", "finders.json", [](Json& j) { j["Level2"].push_back({{"prefab", "Finder"}, {"x", 3}}); },
       "placements/finders.json: Level2[0].name: missing"},
      {"a name twice in a level", "airborne.json",
       [](Json& j) {
         // The two differ in x alone, and the message blames the later one, [1], and points back
         // to [0].
         j["Level2"].push_back({{"name", "Bird1"}, {"prefab", "Bird"}, {"x", 40}});
         j["Level2"].push_back({{"name", "Bird1"}, {"prefab", "Bird"}, {"x", 80}});
       },
       "placements/airborne.json: Level2[1] \"Bird1\".name: repeats Level2[0]"},
      {"a position of its own", "ground.json",
       [](Json& j) { j["Level1"].push_back({{"name", "Kid1"}, {"prefab", "Kid"}, {"x", 50}, {"position", {50, 0}}}); },
       "placements/ground.json: Level1[0] \"Kid1\".position: unknown member"},
      {"a pit between tiles", "pits_cats.json", [](Json& j) { j["Level1"][1]["x"] = 60; },
       "placements/pits_cats.json: Level1[1] \"Pit2\".x: expected"},
      {"a pit with a height", "pits_cats.json", [](Json& j) { j["Level2"][0]["height"] = 1; },
       "placements/pits_cats.json: Level2[0] \"Pit1\".height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case, so one case's fault or output cannot reach the next.
    Generator g;
    Json j = g.Placements(c.file);
    c.edit(j);
    g.SetPlacements(c.file, j);
    std::string out;
    EXPECT_NE(g.Run(out), 0);
    // Also catches a script that failed for some other reason, which the exit status alone would
    // let pass.
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    // Neither level may appear, even when the fault lies in the other one's list, so all
    // placements have to be checked before the first scene is written.
    EXPECT_FALSE(fs::exists(g.Scene(1)) || fs::exists(g.Scene(2))) << "nothing is written";
  }
}

}  // namespace

// The launch's first scene: built once, where it runs, checked before it
// wakes; nothing is stored before the check, and a refused scene leaves
// nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/Launch.h"
#include "content/Registry.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "fixture/GameFixture.h"
#include "game/channel/AnalyticsController.h"
#include "game/progress/GemController.h"
#include "game/progress/StoredKeys.h"

namespace {

namespace fs = std::filesystem;
using wl::test::Game;

// Counts how often a scene's objects are built and woken.
struct BuildCounter : wl::Component {
  // Static because the test never holds the component itself; they carry over between runs and
  // must be reset before each.
  static inline int built = 0;
  static inline int woken = 0;
  // Counts in the constructor, so a scene built a second time and thrown away would still show up.
  BuildCounter() { ++built; }
  void Awake() override { ++woken; }
};

// The shipped assets with one more scene file.
void WithScene(Game& g, const std::string& name, const std::string& text) {
  // Makes a private asset folder inside the game's data directory: top-level entries are linked,
  // while scenes is a real folder tree with linked files. The name must differ from every shipped
  // scene, since writing to an existing link would change the shipped file.
  const fs::path shipped = g.engine().Get<wl::Assets>().root();
  const fs::path assets = fs::path(g.dataDir()) / "assets";
  fs::create_directories(assets / "scenes");
  for (const auto& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(fs::absolute(e.path()), assets / e.path().filename());
  // Folders are made anew, so that a test's own parts never land among the shipped ones.
  for (const auto& e : fs::recursive_directory_iterator(shipped / "scenes")) {
    // Keeps the path below scenes, so includes such as scenes/parts/... resolve as they do in the
    // shipped tree.
    const fs::path to = assets / "scenes" / fs::relative(e.path(), shipped / "scenes");
    if (e.is_directory()) fs::create_directories(to);
    else fs::create_symlink(fs::absolute(e.path()), to);
  }
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // scenes are registered.
  std::ofstream(assets / "scenes" / (name + ".json")) << text;
  // The root changes first so that registration works on the new folder, extra scene included.
  g.engine().Get<wl::Assets>().SetRoot(assets);
  wl::content::RegisterSceneFiles(g.engine(), wl::content::Registry::Game());
}

// Launches once through StartScreen and once straight into a test scene, and expects the same gem
// number from both.
TEST(FirstScene, IsBuiltOnceAndWakesOnlyWhenAsked) {
  // Must precede the build, as a component type the registry does not know makes the scene fail to
  // load.
  wl::content::Registry::Game().AddComponent<BuildCounter>("BuildCounter");
  for (const char* first : {"StartScreen", "Counted"}) {
    SCOPED_TRACE(first);
    Game g;
    WithScene(g, "Counted", R"({"objects": [{"name": "Counter", "components": [{"type": "BuildCounter"}]}]})");
    // Zeroed just before the launch object exists, so the counts cover Build() and Wake() alone.
    BuildCounter::built = BuildCounter::woken = 0;
    wl::app::FirstScene scene(g.engine(), first == std::string("Counted") ? "Counted" : "StartScreen");
    scene.Build();
    EXPECT_FALSE(fs::exists(g.store().FilePath())) << "nothing is stored before the scene wakes";
    if (first == std::string("Counted")) {
      EXPECT_EQ(BuildCounter::built, 1);
      EXPECT_EQ(BuildCounter::woken, 0);
    }
    scene.Wake();
    g.Steps(2);
    EXPECT_EQ(g.engine().activeSceneName(), first);
    if (first == std::string("Counted")) {
      // Still 1 after waking: Wake() has to use the objects Build() made instead of making them
      // again.
      EXPECT_EQ(BuildCounter::built, 1);
      EXPECT_EQ(BuildCounter::woken, 1);
      // What a launch through the start screen leaves: the progress stored, the kept objects.
      EXPECT_EQ(g.store().GetInt(StoredKeys::GemNumber), 3);
      EXPECT_EQ(g.store().GetInt(StoredKeys::TodayLoginTimes), 1);
      EXPECT_NE(g.Find("AnalyticsController"), nullptr);
      EXPECT_TRUE(g.Find("AnalyticsController")->keptOnLoad());
      EXPECT_EQ(g.Find("Global"), nullptr) << "the stand-in for the start screen's Global has gone";
    }
    EXPECT_EQ(GemController::Number, 3);
  }
}

// Covers a sprite file that does not exist, a misspelt component type and an include with no file
// behind it.
TEST(FirstScene, ARefusedSceneLeavesNothingAndStoresNothing) {
  const char* broken[] = {
      R"({"objects": [{"name": "Sun", "components": [{"type": "SpriteRenderer", "sprite": "demo/sunn.svg"}]}]})",
      R"({"objects": [{"name": "Sun", "components": [{"type": "SpriteRendrer"}]}]})",
      R"({"objects": [{"include": "scenes/parts/Nowhere.json"}]})",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    Game g;
    WithScene(g, "Broken", text);
    {
      // The inner scope destroys the launch object before the checks, so they also cover what its
      // destructor leaves.
      wl::app::FirstScene scene(g.engine(), "Broken");
      EXPECT_THROW(scene.Build(), std::exception);
    }
    g.Steps(1);
    // An engine with no objects passes, and so does one with other objects, provided Sun is not
    // among them.
    EXPECT_TRUE(g.engine().objects().empty() || g.Find("Sun") == nullptr);
    EXPECT_EQ(g.Find("AnalyticsController"), nullptr);
    EXPECT_FALSE(fs::exists(g.store().FilePath()));
  }
}

TEST(SceneInclude, BuildsTheFilesObjectsInPlaceAndNamesItsOwnFileInErrors) {
  Game g;
  const fs::path parts = fs::path(g.dataDir()) / "assets" / "scenes" / "parts";
  // Two.json is written only after this call, so the test also relies on includes being read when
  // the scene loads, not when it is registered.
  WithScene(g, "Host", R"({"objects": [{"name": "A"}, {"include": "scenes/parts/Two.json"}, {"name": "D"}]})");
  fs::create_directories(parts);
  std::ofstream(parts / "Two.json") << R"({"comment": "two", "objects": [{"name": "B"}, {"name": "C"}]})";
  g.Load("Host");
  std::vector<std::string> names;
  for (wl::GameObject* o : g.engine().objects()) names.push_back(o->name());
  const std::vector<std::string> inOrder = {"A", "B", "C", "D"};
  // Looks for the four names as one unbroken run: other objects may stand before or after, but B
  // and C must sit exactly where the include was.
  EXPECT_NE(std::search(names.begin(), names.end(), inOrder.begin(), inOrder.end()), names.end())
      << ::testing::PrintToString(names);

  // Every string in says must occur in the error message, in whatever order.
  struct Case {
    const char* host;
    const char* part;  // nullptr: none written
    std::vector<std::string> says;
  };
  // A fault inside an included file must be reported under that file's name, and a fault in the
  // include entry itself under the host's. The last case uses a part that includes itself, so
  // loading can end only through the nesting limit.
  const Case cases[] = {
      {R"({"objects": [{"include": "scenes/parts/Bad.json"}]})",
       R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
       {"scenes/parts/Bad.json", "objects[0] \"X\".components[0].type", "unknown component type"}},
      {R"({"objects": [{"include": "scenes/parts/Bad.json", "name": "X"}]})", nullptr,
       {"scenes/Broken.json", "objects[0].name", "unknown member"}},
      {R"({"objects": [{"include": 3}]})", nullptr, {"scenes/Broken.json", "objects[0].include"}},
      {R"({"objects": [{"include": "scenes/parts/Bad.json"}]})", R"({"objects": [], "extra": 1})",
       {"scenes/parts/Bad.json", "extra", "unknown member"}},
      {R"({"objects": [{"include": "scenes/parts/Loop.json"}]})", nullptr, {"includes nest too deeply"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    // A new game for each case, so no parts or registered scenes carry over from the one before.
    Game h;
    WithScene(h, "Broken", c.host);
    const fs::path hparts = fs::path(h.dataDir()) / "assets" / "scenes" / "parts";
    fs::create_directories(hparts);
    // Written for all cases, though just the last one includes it.
    std::ofstream(hparts / "Loop.json") << R"({"objects": [{"include": "scenes/parts/Loop.json"}]})";
    if (c.part) std::ofstream(hparts / "Bad.json") << c.part;
    try {
      h.Load("Broken");
      ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
      for (const std::string& s : c.says) EXPECT_NE(std::string(e.what()).find(s), std::string::npos) << s << " in " << e.what();
    }
  }
}

}  // namespace

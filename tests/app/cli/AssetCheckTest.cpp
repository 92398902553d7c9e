// The asset check on the game's own scenes, and on every load: a scene that
// names an asset which is not there is refused with the file and the field,
// and the scene that runs goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetCheck.h"
#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Assets.h"
#include "engine/ContentError.h"
#include "engine/store/TempDir.h"

namespace wl::content {
namespace {

namespace fs = std::filesystem;

TEST(AssetCheck, EveryShippedSceneNamesOnlyAssetsThatExist) {
  const fs::path root = fs::path(WINDLOFT_SOURCE_DIR) / "assets";
  int scenes = 0;
  // Does not go down into subfolders, and the extension test passes over the folders themselves,
  // so only scenes directly in this one are checked.
  for (const auto& e : fs::directory_iterator(root / "scenes")) {
    if (e.path().extension() != ".json") continue;
    ++scenes;
    const std::string rel = "scenes/" + e.path().filename().string();
    // Caught inside the loop, so one bad scene is reported with its message and the rest are still
    // checked.
    try {
      ValidateScene(rel, Registry::Game(), root);
    } catch (const ContentError& err) {
      ADD_FAILURE() << err.what();
    }
  }
  // An empty folder would otherwise pass.
  EXPECT_GT(scenes, 0);
}

TEST(AssetCheck, ALoadOfASceneNamingAMissingAssetIsRefusedAndTheSceneRunsOn) {
  // The game's assets but for a scenes folder of two.
  test::TempDir dir;
  const fs::path real = fs::path(WINDLOFT_SOURCE_DIR) / "assets";
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), fs::path(dir.path()) / e.path().filename());
  fs::create_directory(dir.File("scenes"));
  // Each scene made here has a single object named "Sun" with one component, so a wrongly loaded
  // scene would also have a "Sun", but a different object.
  const auto one = [](const std::string& component) {
    return R"({"objects": [{"name": "Sun", "components": [)" + component + "]}]}";
  };
  dir.Write("scenes/Good.json", one(R"({"type": "SpriteRenderer", "sprite": "demo/sun.svg"})"));
  struct Case {
    const char* scene;
    std::string text;
    std::vector<std::string> says;
  };
  // Each case breaks one field, as "sunn" for "sun", and lists what the log has to say: the file,
  // the object with its field, and the asset not found.
  const Case cases[] = {
      {"Art", one(R"({"type": "SpriteRenderer", "sprite": "demo/sunn.svg"})"),
       {"scenes/Art.json", "object \"Sun\".SpriteRenderer.sprite", "no art \"demo/sunn.svg\""}},
      {"Sound", one(R"({"type": "AudioSource", "clip": "clik"})"),
       {"scenes/Sound.json", "object \"Sun\".AudioSource.clip", "no sound \"clik\""}},
      {"Clip", one(R"({"type": "SimpleAnimation", "clip": "anim/NoSuchClip.json"})"),
       {"scenes/Clip.json", "object \"Sun\".SimpleAnimation.clip", "anim/NoSuchClip.json"}},
  };
  for (const Case& c : cases) dir.Write(std::string("scenes/") + c.scene + ".json", c.text);

  std::vector<std::string> log;
  // The callback holds a reference to log, which is therefore declared first and outlives the
  // engine.
  Engine engine(EngineOptions{.log = [&log](const std::string& m) { log.push_back(m); }});
  engine.Get<Assets>().SetRoot(dir.path());
  LoadLayers(engine);
  RegisterSceneFiles(engine, Registry::Game());
  engine.LoadSceneNow("Good");
  GameObject* sun = engine.Find("Sun");
  ASSERT_NE(sun, nullptr);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    log.clear();
    std::string refused;
    engine.onSceneRefused = [&refused](const std::string& name) { refused = name; };
    // The request is accepted even for a broken scene; the refusal comes in the Frame that
    // follows.
    ASSERT_TRUE(engine.LoadScene(c.scene));
    engine.Frame(engine.time().fixedDeltaTime);
    EXPECT_EQ(refused, c.scene);
    // Joined so that the expected pieces may be spread over several messages.
    std::string all;
    for (const auto& l : log) all += l + "\n";
    for (const std::string& s : c.says) EXPECT_NE(all.find(s), std::string::npos) << s << " in:\n" << all;
    EXPECT_EQ(engine.activeSceneName(), "Good");
    // Comparing the pointer, not just the name, proves that the running scene was neither torn
    // down nor rebuilt.
    EXPECT_EQ(engine.Find("Sun"), sun);
  }
}

}  // namespace
}  // namespace wl::content

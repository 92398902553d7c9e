// Scene files past what a scene may be: nested without end, fanned out to
// more objects than any level has, or without a list of objects. Each is
// refused with the file and the place, quickly, and every shipped scene
// stays far inside the limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/demo/Exe.h"
#include "content/Registry.h"
#include "content/SceneLoader.h"
#include "engine/Assets.h"
#include "engine/ContentError.h"
#include "engine/store/TempDir.h"

namespace wl::content {
namespace {

namespace fs = std::filesystem;

// The game's assets, but for the scenes and ui folders, whose files are
// linked one by one so that tests can add their own.
class AssetsCopy {
  static void LinkFiles(const fs::path& from, const fs::path& to) {
    fs::create_directory(to);
    for (const auto& f : fs::directory_iterator(from)) {
      if (f.is_directory()) LinkFiles(f.path(), to / f.path().filename());
      else fs::create_symlink(f.path(), to / f.path().filename());
    }
  }

 public:
  AssetsCopy() {
    const fs::path real = fs::path(WINDLOFT_SOURCE_DIR) / "assets";
    for (const auto& e : fs::directory_iterator(real)) {
      const fs::path mine = fs::path(dir_.path()) / e.path().filename();
      if (e.path().filename() != "scenes" && e.path().filename() != "ui") {
        fs::create_directory_symlink(e.path(), mine);
        continue;
      }
      // Scenes and layouts are linked file by file (folders below too), so a
      // case can replace one file without touching the real one.
      LinkFiles(e.path(), mine);
    }
  }
  const std::string& root() const { return dir_.path(); }
  void Write(const std::string& rel, const std::string& text) const {
    fs::remove(fs::path(dir_.path()) / rel);
    dir_.Write(rel, text);
  }

 private:
  test::TempDir dir_;
};

std::string Refusal(const AssetsCopy& assets, const std::string& rel) {
  try {
    ValidateScene(rel, Registry::Game(), assets.root());
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(loaded)";
}

TEST(SceneLimits, EveryShippedSceneLoadsFarInsideTheLimits) {
  const fs::path root = fs::path(WINDLOFT_SOURCE_DIR) / "assets";
  size_t largest = 0;
  for (const auto& e : fs::directory_iterator(root / "scenes")) {
    if (e.path().extension() != ".json") continue;
    SCOPED_TRACE(e.path().filename().string());
    Engine engine(EngineOptions{.log = [](const std::string&) {}});
    engine.Get<Assets>().SetRoot(root);
    LoadLayers(engine);
    RegisterSceneFiles(engine, Registry::Game());
    engine.LoadSceneNow(e.path().stem().string());
    size_t deepest = 0;
    for (const GameObject* o : engine.objects()) {
      size_t d = 0;
      for (const GameObject* p = o; p; p = p->parent()) ++d;
      deepest = std::max(deepest, d);
    }
    largest = std::max(largest, engine.objects().size());
    EXPECT_LE(engine.objects().size() * 10, kMaxSceneObjects);
    EXPECT_LE(deepest * 4, static_cast<size_t>(kMaxSceneDepth));
  }
  std::printf("the largest shipped scene makes %zu objects (limit %zu)\n", largest, kMaxSceneObjects);
}

TEST(SceneLimits, ASceneNestedOrFannedOutPastTheLimitsIsRefusedWithItsFile) {
  AssetsCopy assets;
  // 20,000 objects, each the child of the one before.
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  assets.Write("scenes/Deep.json", R"({"objects": [)" + deep + "]}");
  // Ten layouts of ten of the one below, five times over: 100,000 objects.
  assets.Write("ui/Fan0.json", R"({"root": {"name": "Leaf"}})");
  for (int level = 1; level <= 5; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"layout": "ui/Fan)" + std::to_string(level - 1) + R"(.json"})";
    assets.Write("ui/Fan" + std::to_string(level) + ".json",
                 R"({"root": {"name": "Fan", "children": [)" + children + "]}}");
  }
  assets.Write("scenes/Fan.json", R"({"objects": [{"layout": "ui/Fan5.json"}]})");
  assets.Write("scenes/Five.json", R"({"objects": 5})");

  const std::string deepSays = Refusal(assets, "scenes/Deep.json");
  EXPECT_NE(deepSays.find("scenes/Deep.json"), std::string::npos) << deepSays.substr(0, 500);
  EXPECT_NE(deepSays.find("objects nest deeper than 64 levels"), std::string::npos) << deepSays.substr(0, 500);
  const std::string fanSays = Refusal(assets, "scenes/Fan.json");
  EXPECT_NE(fanSays.find("the scene makes more than " + std::to_string(kMaxSceneObjects) + " objects"),
            std::string::npos)
      << fanSays.substr(0, 500);
  EXPECT_NE(fanSays.find("ui/Fan"), std::string::npos) << fanSays.substr(0, 500);
  EXPECT_EQ(Refusal(assets, "scenes/Five.json"), "scenes/Five.json: objects: expected a list of objects, got a number");
}

TEST(SceneLimits, KeptObjectsWithoutAListOfObjectsAreNamedWhenALevelStartsDirectly) {
  // The level takes its channel objects from the file the start screen includes.
  AssetsCopy assets;
  assets.Write("scenes/parts/KeptObjects.json", R"({"objects": 5})");
  test::TempDir scratch;
  const test::ExeRun run =
      test::RunExe(WINDLOFT_EXE,
                   {"--headless", "--seconds", "0.2", "--assets", assets.root(), "--scene", "Level1", "--data-dir",
                    scratch.File("data")},
                   {}, scratch.path(), 60);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("scenes/parts/KeptObjects.json: objects: expected a list of objects, got a number"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace wl::content

// The asset check on the game's own scenes: every art file, animation,
// controller and sound that a shipped scene (with its layouts and prefabs)
// names is there and reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AssetCheck.h"
#include "content/Registry.h"
#include "engine/Assets.h"
#include "engine/ContentError.h"

namespace wl::app {
namespace {

TEST(AssetCheck, EveryShippedSceneNamesOnlyAssetsThatExist) {
  const std::filesystem::path root = std::filesystem::path(WINDLOFT_SOURCE_DIR) / "assets";
  int scenes = 0;
  for (const auto& e : std::filesystem::directory_iterator(root / "scenes")) {
    if (e.path().extension() != ".json") continue;
    ++scenes;
    const std::string rel = "scenes/" + e.path().filename().string();
    try {
      CheckSceneFile(rel, content::Registry::Game(), root);
    } catch (const ContentError& err) {
      ADD_FAILURE() << err.what();
    }
  }
  EXPECT_GT(scenes, 0);
}

}  // namespace
}  // namespace wl::app

#pragma once
// The asset check lives with the scene loader (content/AssetCheck.h), which
// runs it on every load; these names remain for callers in the app's layer.
#include <filesystem>
#include <string>

#include "content/AssetCheck.h"
#include "content/SceneLoader.h"

namespace wl::app {

using content::CheckAssets;

/// Builds the scene file `rel` ("scenes/Level1.json") in a scratch engine and
/// checks its assets, as every load does. Throws ContentError.
inline void CheckSceneFile(const std::string& rel, const content::Registry& reg,
                           const std::filesystem::path& assetsRoot) {
  content::ValidateScene(rel, reg, assetsRoot);
}

}  // namespace wl::app

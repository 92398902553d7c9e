#pragma once
// Whether every asset a scene names is there and reads: the art of sprites
// and images (and of the sprite keys in their animations), animator
// controllers and the clips of their states, simple animations' clips, and
// the sound recipes of audio sources. The scene loader checks the file's own
// shape; this catches a misspelled or missing asset before the scene runs,
// where it would otherwise show as a magenta box or a silent sound.
#include <filesystem>
#include <string>

#include "content/Registry.h"
#include "engine/Engine.h"

namespace wl::app {

/// Checks the assets named by the objects of `engine` (a scene built but not
/// yet woken, as a load checks it). Throws ContentError naming `file`, the
/// object, the component's field and the missing or broken asset.
void CheckAssets(Engine& engine, const content::Registry& reg, const std::string& file);

/// Builds the scene file `rel` ("scenes/Level1.json") in a scratch engine,
/// as a load checks it, then checks its assets. Throws ContentError.
void CheckSceneFile(const std::string& rel, const content::Registry& reg, const std::filesystem::path& assetsRoot);

}  // namespace wl::app

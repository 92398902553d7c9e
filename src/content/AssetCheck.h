#pragma once
// Whether every asset a scene names is there and reads: the art of sprites
// and images (and of the sprite keys in their animations), animator
// controllers and the clips of their states, simple animations' clips, and
// the sound recipes of audio sources. The scene loader checks the file's own
// shape and then this, on every load: a misspelled or missing asset refuses
// the scene instead of showing as a magenta box or a silent sound.
#include <string>

#include "content/Registry.h"
#include "engine/Engine.h"

namespace wl::content {

/// Checks the assets named by the objects of `engine` (a scene built but not
/// yet woken, as a load checks it). Throws ContentError naming `file`, the
/// object, the component's field and the missing or broken asset.
void CheckAssets(Engine& engine, const Registry& reg, const std::string& file);

}  // namespace wl::content

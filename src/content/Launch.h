#pragma once
// What the app asks of the game between reading the command line and loading
// the first scene.
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace wl::content {

/// Sets up the channel's services (rewarded videos, the channel bridge,
/// analytics) for the build's package. `adsMode` is "ready", "none" or empty
/// for the default; `videoSeconds` overrides the placeholder film's length.
void SetUpChannel(Engine& e, const std::string& adsMode, std::optional<double> videoSeconds);

/// Loads the stored progress into the process-wide values, as a launch
/// through the start screen would, when the first scene is not the start
/// screen, so that nothing stored is overwritten by defaults.
void LoadProgressBefore(Engine& e, const std::string& firstScene);

}  // namespace wl::content

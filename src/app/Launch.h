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

/// When the first scene is not the start screen, does what a launch through
/// it would have done: loads the stored progress into the process-wide
/// values, so that nothing stored is overwritten by defaults, and creates the
/// start screen's objects that outlive it (the advertising set-up, the
/// channel proxy, the analytics reporter) from the start screen's file.
void LoadProgressBefore(Engine& e, const std::string& firstScene);

}  // namespace wl::content

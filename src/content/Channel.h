#pragma once
// The channel's services as the desktop stands in for them.
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace wl::content {

/// Sets up the channel's services (rewarded videos, the channel bridge,
/// analytics) for the build's package. `adsMode` is "ready", "none" or empty
/// for the default; `videoSeconds` overrides the placeholder film's length.
void SetUpChannel(Engine& e, const std::string& adsMode, std::optional<double> videoSeconds);

}  // namespace wl::content

#pragma once
// The game's part of the --report summary.
#include <nlohmann/json_fwd.hpp>

#include "engine/Engine.h"

namespace wl::app {

/// Adds the game's fields (distance, score, ...) to the exit report.
void FillReport(Engine& e, nlohmann::ordered_json& report);

}  // namespace wl::app

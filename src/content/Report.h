#pragma once
// What the game adds to the app: the fields of the --report summary and the
// built-in player.
#include <nlohmann/json_fwd.hpp>

#include "engine/Engine.h"

namespace wl::content {

/// Adds the game's fields (distance, score, ...) to the exit report.
void FillReport(Engine& e, nlohmann::ordered_json& report);

/// Starts the built-in player (--autoplay): it plays through the input layer only.
void StartAutoplay(Engine& e);

/// The first scene when none is asked for.
const char* DefaultScene(const Engine& e);

}  // namespace wl::content

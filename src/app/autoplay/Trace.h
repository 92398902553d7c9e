#pragma once
// WINDLOFT_AUTOPLAY_TRACE=1 prints what the built-in player decides, each
// line with the game time, for tuning it.
#include <cstdio>
#include <cstdlib>

namespace wl::app {
inline const bool kAutoplayTrace = std::getenv("WINDLOFT_AUTOPLAY_TRACE") != nullptr;
}  // namespace wl::app

#define AUTOPLAY_TRACE(engine, ...)                                   \
  do {                                                                \
    if (::wl::app::kAutoplayTrace) {                                  \
      std::fprintf(stderr, "[%6.2f] ", (engine).time().time);         \
      std::fprintf(stderr, __VA_ARGS__);                              \
      std::fprintf(stderr, "\n");                                     \
    }                                                                 \
  } while (0)

#include "engine/Device.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>

namespace wl {

LocalDate Device::Today() const {
  if (dateOverride_) return *dateOverride_;
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void Device::KeepScreenOn(bool on) {
  keepScreenOn_ = on;
  ApplyScreenSaver();
}

void Device::ApplyScreenSaver() const {
  // SDL keeps its own flag only for a running video subsystem; before that the
  // call would be lost, which is why the flag is kept here too.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (keepScreenOn_)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void Device::Quit() {
  quitRequested_ = true;
  if (quitHandler_) quitHandler_();
}

void Device::DebugLog(const std::string& text) const {
  if (debugSink_)
    debugSink_(text);
  else
    std::fprintf(stderr, "[windloft] %s\n", text.c_str());
}

}  // namespace wl

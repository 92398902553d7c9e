#include "content/Launch.h"

namespace wl::content {

void SetUpChannel(Engine& e, const std::string& adsMode, std::optional<double> videoSeconds) {
  (void)e;
  (void)adsMode;
  (void)videoSeconds;
}

}  // namespace wl::content

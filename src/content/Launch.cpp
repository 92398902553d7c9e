#include "content/Launch.h"

namespace wl::content {

void LoadProgressBefore(Engine& e, const std::string& firstScene) {
  (void)e;
  (void)firstScene;
}

}  // namespace wl::content

#include "content/Registry.h"
#include "content/demo/DemoController.h"

namespace wl::content {

void RegisterGame(Registry& r) {
  r.AddComponent<DemoController>("DemoController");
}

}  // namespace wl::content

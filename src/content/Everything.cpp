#include "content/Registry.h"

namespace wl::content {

void RegisterEverything(Registry& r) { (void)r; }

}  // namespace wl::content

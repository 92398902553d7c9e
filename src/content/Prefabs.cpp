#include "content/Registry.h"

namespace wl::content {

void RegisterPrefabs(Registry& r) { (void)r; }

}  // namespace wl::content

#include "content/Registry.h"

namespace wl::content {

// The level's components: the character, the plane, the course and its hazards.
void RegisterLevelComponents(Registry& r) { (void)r; }

}  // namespace wl::content

#include "content/Registry.h"

namespace wl::content {

// The start screen, gems, the rebirth offer and the channel services.
void RegisterMenuComponents(Registry& r) { (void)r; }

}  // namespace wl::content

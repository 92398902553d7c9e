#include "content/Registry.h"
#include "content/demo/DemoController.h"

namespace wl::content {

// Each list lives beside the components it names, so the level, the menus and
// the channel services can grow without touching one shared file.
void RegisterLevelComponents(Registry& r);
void RegisterMenuComponents(Registry& r);
void RegisterAirborneComponents(Registry& r);
void RegisterGroundComponents(Registry& r);
void RegisterAirborneCreatureComponents(Registry& r);
void RegisterGroundCreatureComponents(Registry& r);

void RegisterGame(Registry& r) {
  r.AddComponent<DemoController>("DemoController");
  RegisterLevelComponents(r);
  RegisterMenuComponents(r);
  RegisterAirborneComponents(r);
  RegisterGroundComponents(r);
  RegisterAirborneCreatureComponents(r);
  RegisterGroundCreatureComponents(r);
}

}  // namespace wl::content

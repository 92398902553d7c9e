/*
 * Fills the registry with the prefab builders, one family at a time; the scene loader later looks
 * one up by name and runs it on a newly created object.
 */
#include "content/Registry.h"
#include "content/prefabs/Prefabs.h"

namespace wl::content {

void RegisterPrefabs(Registry& r) {
  prefabs::RegisterCharacterPrefabs(r);
  prefabs::RegisterPlanePrefabs(r);
  prefabs::RegisterCoursePrefabs(r);
  prefabs::RegisterCatPrefabs(r);
  prefabs::RegisterFinishPrefabs(r);
  prefabs::RegisterTutorPrefabs(r);
  prefabs::RegisterAirbornePrefabs(r);
  prefabs::RegisterGroundPrefabs(r);
  prefabs::RegisterAirborneCreaturePrefabs(r);
  prefabs::RegisterGroundCreaturePrefabs(r);
}

}  // namespace wl::content

#pragma once
// The game's prefab builders, registered by kind. The measures the scene
// files rely on (camera offsets, feet, surfaces) are tuned in
// assets/tuning.json and read through content/Tuning.h.
namespace wl::content {
class Registry;
}

namespace wl::content::prefabs {

void RegisterCharacterPrefabs(Registry& r);
void RegisterPlanePrefabs(Registry& r);
void RegisterCoursePrefabs(Registry& r);
void RegisterCatPrefabs(Registry& r);
void RegisterFinishPrefabs(Registry& r);
void RegisterTutorPrefabs(Registry& r);
void RegisterAirbornePrefabs(Registry& r);
void RegisterGroundPrefabs(Registry& r);
void RegisterAirborneCreaturePrefabs(Registry& r);
void RegisterGroundCreaturePrefabs(Registry& r);

}  // namespace wl::content::prefabs

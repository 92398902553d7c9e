#pragma once
// The game's prefab builders, registered by kind. Measures that the scene
// files rely on are named here.
namespace wl::content {
class Registry;
}

namespace wl::content::prefabs {

/// Half the view height of every level camera, in world units.
constexpr float kCameraSize = 5;
/// How far the main camera looks ahead of the character.
constexpr float kCameraAhead = 3.5f;
/// The main camera above a standing character: the ground line then lies two
/// units above the bottom of the view, so a pit ahead shows above the power
/// bar. ("Level2" lowers it by 0.966 on its first step; its scene makes up for that.)
constexpr float kCameraAbove1 = 2.4f;
/// From a character's origin down to its soles (and the bottom of its collider).
constexpr float kFeetBelow = 0.6f;

void RegisterCharacterPrefabs(Registry& r);
void RegisterPlanePrefabs(Registry& r);
void RegisterCoursePrefabs(Registry& r);
void RegisterCatPrefabs(Registry& r);
void RegisterFinishPrefabs(Registry& r);
void RegisterTutorPrefabs(Registry& r);
void RegisterAirborneCreaturePrefabs(Registry& r);

}  // namespace wl::content::prefabs

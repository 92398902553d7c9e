/*
 * Binds the level's component classes to the type names written in scene files, layouts and prefab
 * overrides. Each call stores a factory under the name and the name under the class, so the loader
 * can build a component from a string and Registry::NameOf can go back from a component to its
 * string. The calls only fill maps and create no component, and as the names and classes here all
 * differ, their order has no effect. They have to be made before a scene using these names is
 * built, because the loader refuses a type it cannot find.
 */
#include "content/Registry.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/hazards/airborne/FlysController.h"
#include "game/menus/DidNotPlayButtonController.h"
#include "game/menus/GamePauser.h"
#include "game/menus/KeepOnLoad.h"
#include "game/menus/Level2Corrector.h"
#include "game/plane/AlmostWinController.h"
#include "game/plane/FinishHandler.h"
#include "game/plane/FinishScreenController.h"
#include "game/plane/LittleGirlController.h"
#include "game/plane/ParallaxController.h"
#include "game/plane/PlaneController.h"
#include "game/plane/ReplayButtonController.h"
#include "game/plane/ShoeContorller.h"
#include "game/plane/StartTimer.h"
#include "game/plane/WindforceTextUpdater.h"
#include "game/player/AirController.h"
#include "game/player/HUDCanvasController.h"
#include "game/player/NurseAirController.h"
#include "game/player/PitController.h"
#include "game/player/PlayerApeManController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerColoredEggController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWhiteNurseController.h"
#include "game/player/PlayerYellowHatBoyController.h"
#include "game/player/SurfaceChecker.h"
#include "game/progress/ColoredEggOnStageController.h"
#include "game/progress/Global.h"
#include "game/progress/NurseButtonController.h"
#include "game/progress/TenGemsPerDay.h"
#include "game/progress/YellowHatBoyComeOnStageController.h"

namespace wl::content {

// The level's components: the character, the plane, the course and its hazards.
void RegisterLevelComponents(Registry& r) {
  // The character, its variants and what it works with.
  r.AddComponent<PlayerController>("PlayerController");
  // NameOf looks up the exact runtime class and does not fall back to a base, so a character
  // variant without a line of its own would have no name, and a prefab override could not find the
  // component already on the object.
  r.AddComponent<PlayerApeManController>("PlayerApeManController");
  r.AddComponent<PlayerYellowHatBoyController>("PlayerYellowHatBoyController");
  r.AddComponent<PlayerWhiteNurseController>("PlayerWhiteNurseController");
  r.AddComponent<PlayerColoredEggController>("PlayerColoredEggController");
  r.AddComponent<PlayerChooser>("PlayerChooser");
  r.AddComponent<SurfaceChecker>("SurfaceChecker");
  r.AddComponent<HUDCanvasController>("HUDCanvasController");
  r.AddComponent<AirController>("AirController");
  r.AddComponent<NurseAirController>("NurseAirController");
  r.AddComponent<PitController>("PitController");

  // The plane, the start, the background and the finish.
  r.AddComponent<PlaneController>("PlaneController");
  r.AddComponent<WindforceTextUpdater>("WindforceTextUpdater");
  r.AddComponent<StartTimer>("StartTimer");
  r.AddComponent<ParallaxController>("ParallaxController");
  r.AddComponent<FinishHandler>("FinishHandler");
  r.AddComponent<LittleGirlController>("LittleGirlController");
  // The string has to match the "type" in the content files letter for letter; if one is respelled
  // without the other, the scene is refused with an unknown component type.
  r.AddComponent<ShoeContorller>("ShoeContorller");
  r.AddComponent<FinishScreenController>("FinishScreenController");
  r.AddComponent<ReplayButtonController>("ReplayButtonController");
  r.AddComponent<AlmostWinController>("AlmostWinController");

  // Hazards.
  r.AddComponent<CatsController>("CatsController");
  r.AddComponent<FlysController>("FlysController");

  // The card finders.
  r.AddComponent<ColoredEggOnStageController>("ColoredEggOnStageController");
  // A name registered twice would silently keep the later factory, so a new line needs a name not
  // yet taken.
  r.AddComponent<YellowHatBoyComeOnStageController>("YellowHatBoyComeOnStageController");
  r.AddComponent<NurseButtonController>("NurseButtonController");
  r.AddComponent<TenGemsPerDay>("TenGemsPerDay");

  // Pause, the kept object, the second level's cameras and the process-wide values.
  r.AddComponent<Global>("Global");
  r.AddComponent<GamePauser>("GamePauser");
  r.AddComponent<DidNotPlayButtonController>("DidNotPlayButtonController");
  r.AddComponent<KeepOnLoad>("KeepOnLoad");
  r.AddComponent<Level2Corrector>("Level2Corrector");
}

}  // namespace wl::content

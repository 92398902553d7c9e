/*
 * Makes the classes behind the start screen, gems, cards, tutorial and channel services available
 * to content files by name. It fills the same two maps as the level's registration: name to
 * factory for building, class to name for finding a component again when a file overrides a prefab
 * or layout. Nothing is constructed here; a factory runs when the scene loader meets its name in a
 * "components" list.
 */
#include "content/Registry.h"
#include "game/channel/AdsController.h"
#include "game/channel/AnalyticsController.h"
#include "game/channel/AndroidProxy.h"
#include "game/menus/AboutCanvasController.h"
#include "game/menus/FontsController.h"
#include "game/menus/LevelSelectCanvasController.h"
#include "game/menus/MainCanvasController.h"
#include "game/progress/AchievementsAndHighscoresController.h"
#include "game/progress/CharactorSelectCanvasController.h"
#include "game/progress/GemController.h"
#include "game/progress/PlayerButtonController.h"
#include "game/progress/TenGemsPerDayCardController.h"
#include "game/progress/GemInGameController.h"
#include "game/progress/RebirthButtonController.h"
#include "game/progress/ReirthConfirmController.h"
#include "game/progress/ShowAdsButtonController.h"
#include "game/progress/ShowAdsFailedController.h"
#include "game/progress/ShowVideoConfirmCanvasController.h"
#include "game/tutorial/FinishLineController.h"
#include "game/tutorial/StartLineController.h"
#include "game/tutorial/TutorAirController.h"
#include "game/tutorial/TutorCoinController.h"
#include "game/tutorial/TutorPlaneController.h"
#include "game/tutorial/TutorPlayerController.h"
#include "game/tutorial/TutorWordsController.h"

namespace wl::content {

// The start screen, gems, the rebirth offer and the channel services.
void RegisterMenuComponents(Registry& r) {
  // The start screen's menus.
  r.AddComponent<MainCanvasController>("MainCanvasController");
  r.AddComponent<LevelSelectCanvasController>("LevelSelectCanvasController");
  r.AddComponent<AboutCanvasController>("AboutCanvasController");
  r.AddComponent<FontsController>("FontsController");

  // Gems, the video offer and the rebirth offer.
  r.AddComponent<GemController>("GemController");
  r.AddComponent<GemInGameController>("GemInGameController");
  r.AddComponent<ShowVideoConfirmCanvasController>("ShowVideoConfirmCanvasController");
  r.AddComponent<ShowAdsFailedController>("ShowAdsFailedController");
  // Files refer to the quoted string and not to the class, so the class can be renamed in code
  // while this text must stay as the files have it.
  r.AddComponent<ReirthConfirmController>("ReirthConfirmController");
  r.AddComponent<RebirthButtonController>("RebirthButtonController");
  r.AddComponent<ShowAdsButtonController>("ShowAdsButtonController");

  // Cards and characters on the start screen.
  r.AddComponent<AchievementsAndHighscoresController>("AchievementsAndHighscoresController");
  r.AddComponent<TenGemsPerDayCardController>("TenGemsPerDayCardController");
  r.AddComponent<CharactorSelectCanvasController>("CharactorSelectCanvasController");
  r.AddComponent<PlayerButtonController>("PlayerButtonController");

  // The tutorial.
  r.AddComponent<TutorWordsController>("TutorWordsController");
  // A class left out of this list can still be added from code with AddComponent<T>; it is a file
  // naming it that fails, when its scene is built.
  r.AddComponent<FinishLineController>("FinishLineController");
  r.AddComponent<StartLineController>("StartLineController");
  r.AddComponent<TutorPlayerController>("TutorPlayerController");
  r.AddComponent<TutorPlaneController>("TutorPlaneController");
  r.AddComponent<TutorAirController>("TutorAirController");
  r.AddComponent<TutorCoinController>("TutorCoinController");

  // The channel services.
  r.AddComponent<AdsController>("AdsController");
  // Launch.cpp picks the start screen's kept objects by comparing "type" with the names of these
  // three services as plain text, so a name changed here has to change in its list and in the
  // scene files too.
  r.AddComponent<AndroidProxy>("AndroidProxy");
  r.AddComponent<AnalyticsController>("AnalyticsController");
}

}  // namespace wl::content

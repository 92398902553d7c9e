/*
 * Runs the main menu's buttons, its sound switch and the two-press exit. The about and level pages
 * replace the menu: their buttons hide this object and show the other canvas, so a return passes
 * through OnEnable, which clears leftovers. exitMessageIsShowing links the first exit press to the
 * second and to the timed sequence that withdraws the message. Global::SoundEnabled holds the
 * sound state, and CheckSound turns it into the button's picture.
 */
#include "game/menus/MainCanvasController.h"

#include "engine/Audio.h"
#include "engine/Bridge.h"
#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Platform.h"
#include "engine/Sequence.h"
#include "game/channel/AndroidProxy.h"
#include "game/channel/Channels.h"
#include "game/progress/Global.h"

void MainCanvasController::OnEnable() {
  if (particles && particles->activeSelf()) particles->SetActive(false);
  // Message and flag go together: a flag left set would make the first exit press after a return
  // quit at once.
  if (exitMessage && exitMessage->activeSelf()) {
    exitMessage->SetActive(false);
    exitMessageIsShowing = false;
  }
}

void MainCanvasController::Start() {
  engine().Get<wl::Platform>().device().KeepScreenOn(true);
  exitMessageIsShowing = false;
  CheckSound();
}

// The settings window also calls this when it closes, because the switch can be flipped there
// without this menu redrawing its button.
void MainCanvasController::CheckSound() {
  if (!soundButton) return;
  if (auto* image = soundButton->gameObject().GetComponent<wl::Image>())
    image->SetSprite(Global::SoundEnabled ? soundOpenedImage : soundClosedImage);
}

void MainCanvasController::OnSoundButtonClick() {
  auto& audio = engine().Get<wl::Audio>();
  // Not stored: every launch starts with sound on.
  if (Global::SoundEnabled) {
    audio.SetPause(true);
    Global::SoundEnabled = false;
  } else {
    audio.SetPause(false);
    Global::SoundEnabled = true;
  }
  CheckSound();
}

void MainCanvasController::OnTutorButtonClick() { engine().LoadScene("Tutor"); }

void MainCanvasController::OnAboutButtonClick() {
  gameObject().SetActive(false);
  if (aboutCanvas) aboutCanvas->SetActive(true);
}

void MainCanvasController::OnStartButtonClick() {
  gameObject().SetActive(false);
  if (levelSelectCanvas) levelSelectCanvas->SetActive(true);
}

void MainCanvasController::OnExitButtonClick() {
  if (channel::ExitsThroughActivity(Global::PackageName)) {
    // The channel's dialog decides; the game never quits by itself here.
    AndroidProxy::CurrentActivity(engine())->Call("OppoExit");
    return;
  }
  // A press while the message is up quits. With the first press at 0 s, a second at 1.5 s quits,
  // while one at 2.5 s finds the flag cleared and shows the message again.
  if (exitMessageIsShowing) {
    engine().Get<wl::Platform>().device().Quit();
    return;
  }
  if (exitMessage) exitMessage->SetActive(true);
  // Set even when there is no message object, so the second press still works.
  exitMessageIsShowing = true;
  DisappearExitMessage();
}

void MainCanvasController::DisappearExitMessage() {
  // Owned by the menu's object: hiding the menu ends the wait, and showing it
  // again clears the message in OnEnable.
  StartSequence().Wait(kExitMessageSeconds).Then([this] {
    if (exitMessage) exitMessage->SetActive(false);
    exitMessageIsShowing = false;
  });
}

void MainCanvasController::Describe(wl::Fields& f) {
  f.String("soundOpenedImage", soundOpenedImage);
  f.String("soundClosedImage", soundClosedImage);
  f.Ref("soundButton", soundButton);
  f.Object("aboutCanvas", aboutCanvas);
  f.Object("levelSelectCanvas", levelSelectCanvas);
  f.Object("particles", particles);
  f.Object("exitMessage", exitMessage);
}

const wl::MethodTable& MainCanvasController::methods() const {
  static const auto table = wl::MethodTable::Of<MainCanvasController>({
      {"CheckSound", &MainCanvasController::CheckSound},
      {"OnSoundButtonClick", &MainCanvasController::OnSoundButtonClick},
      {"OnTutorButtonClick", &MainCanvasController::OnTutorButtonClick},
      {"OnAboutButtonClick", &MainCanvasController::OnAboutButtonClick},
      {"OnStartButtonClick", &MainCanvasController::OnStartButtonClick},
      {"OnExitButtonClick", &MainCanvasController::OnExitButtonClick},
      {"DisappearExitMessage", &MainCanvasController::DisappearExitMessage},
  });
  return table;
}

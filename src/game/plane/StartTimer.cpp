#include "game/plane/StartTimer.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/menus/DidNotPlayButtonController.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

namespace {
// Sums of the fixed step drift by a few ulps; a wait that is due within this is due,
// so 0.5 s at 0.02 s per step is 25 steps and not 26.
constexpr float kDueSlack = 1e-5f;
}  // namespace

void StartTimer::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  planeController.Reset(plane ? plane->GetComponent<PlaneController>() : nullptr);
  didNotPlayButtonController.Reset(
      didNotPlayButton ? didNotPlayButton->gameObject().GetComponent<DidNotPlayButtonController>() : nullptr);
  startTimerText.Reset(gameObject().GetComponent<wl::Text>());
  startTimerTextShadow.Reset(gameObject().GetComponent<wl::Shadow>());
}

void StartTimer::FixedUpdate() {
  countDown -= engine().time().fixedDeltaTime;
  if (countDown > kDueSlack) return;
  countDown = kNumberInterval;

  switch (currentNumber) {
    case 3:
    case 2:
    case 1:
      if (startTimerText) startTimerText->SetText(std::to_string(currentNumber));
      if (countSound) countSound->Play();
      --currentNumber;
      break;
    case 0:
      // Character and plane are released in the same step, so the plane is
      // already flying when the character can first move.
      if (playerController) {
        playerController->EnableBlowButton();
        playerController->EnableJumpButton();
        playerController->OutOfForcedIdleState();
      }
      if (planeController) planeController->OutOfForcedIdleState();
      if (didNotPlayButtonController) didNotPlayButtonController->EnableDidNotPlayButton();
      if (startTimerText) startTimerText->SetText("*初花*");
      if (startTimerTextShadow) startTimerTextShadow->effectColor = wl::Color{68 / 255.f, 197 / 255.f, 91 / 255.f, 1};
      if (goSound) goSound->Play();
      countDown = kGoShown;
      currentNumber = -1;
      break;
    case -1:
      engine().Destroy(gameObject());
      break;
    default:
      break;
  }
}

void StartTimer::Describe(wl::Fields& f) {
  f.Object("plane", plane);
  f.Ref("didNotPlayButton", didNotPlayButton);
  f.Ref("countSound", countSound);
  f.Ref("goSound", goSound);
}

#include "game/player/PitController.h"

#include "engine/Fields.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void PitController::Start() {
  player = PlayerChooser::ChoosePlayer(engine());
  playerController = player ? player->GetComponent<PlayerController>() : nullptr;
  if (plane) {
    planeController = plane->GetComponent<PlaneController>();
    planeSpriteRenderer = plane->GetComponent<wl::SpriteRenderer>();
  }
  if (fakePlayer) {
    fakePlayerAnimator = fakePlayer->GetComponent<wl::Animator>();
    // The figure in the pit must look like whichever character was chosen.
    wl::Animator* own = player ? player->GetComponent<wl::Animator>() : nullptr;
    // Done before the figure is hidden; it takes over the controller of the chosen character's
    // animator.
    if (fakePlayerAnimator && own) fakePlayerAnimator->SetController(own->controller);
    fakePlayer->SetActive(false);
  }
  if (fakePlane) {
    fakePlaneSpriteRenderer = fakePlane->GetComponent<wl::SpriteRenderer>();
    fakePlane->SetActive(false);
  }
}

void PitController::OnTriggerEnter(wl::Collider& other) {
  wl::GameObject& o = other.gameObject();
  if (o.CompareTag("Player") && playerController) {
    // Rebirth() reads this handle to step back from the pit, so it is set even if the character is
    // already dead.
    playerController->pitWithPlayer = &gameObject();
    playerController->Dead();
    // Switches off sprite and simulation, which leaves the character at the place where it fell
    // until Rebirth() turns both on again.
    playerController->Disappear();
    if (fakePlayer) fakePlayer->SetActive(true);
    if (fakePlayerAnimator) fakePlayerAnimator->SetBool("isDead", true);
    if (dropSound) dropSound->Play();
  }
  if (o.CompareTag("Plane") && playerController) {
    playerController->pitWithPlane = &gameObject();
    // Losing the plane costs the character its life too. If both fall in, the second Dead()
    // returns early and one death is counted.
    playerController->Dead();
    if (planeController) planeController->Disappear();
    // Taken at the moment of the fall, so the figure shows the sprite the plane had then.
    if (fakePlaneSpriteRenderer && planeSpriteRenderer) fakePlaneSpriteRenderer->sprite = planeSpriteRenderer->sprite;
    if (fakePlane) fakePlane->SetActive(true);
    if (dropSound) dropSound->Play();
  }
}

void PitController::DisableFakePlayer() {
  if (fakePlayer) fakePlayer->SetActive(false);
}

void PitController::DisableFakePlane() {
  if (fakePlane) fakePlane->SetActive(false);
}

void PitController::Describe(wl::Fields& f) {
  f.Object("plane", plane);
  f.Ref("dropSound", dropSound);
  f.Object("fakePlayer", fakePlayer);
  f.Object("fakePlane", fakePlane);
}

const wl::MethodTable& PitController::methods() const {
  static const auto table = wl::MethodTable::Of<PitController>({
      {"DisableFakePlayer", &PitController::DisableFakePlayer},
      {"DisableFakePlane", &PitController::DisableFakePlane},
  });
  return table;
}

/*
 * Switches the hand's animator on and off by the character's distance and throws bombs from a
 * shared container. CallThrow() and BombFly() are offered by name: the first rests the hand and
 * later plays "HandThrow", the second launches a bomb and lights its fuse.
 */
#include "game/hazards/airborne/HandController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/hazards/airborne/HandBombController.h"
#include "game/player/PlayerChooser.h"

void HandController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerTransform = player;
  handTransform.Reset(&gameObject());
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  if (animator && animator->enabled()) animator->SetEnabled(false);
  alive = false;
}

void HandController::FixedUpdate() {
  CheckPlayerInRange();
  if (!animator) return;
  if (alive && !animator->enabled()) animator->SetEnabled(true);
  else if (!alive && animator->enabled()) animator->SetEnabled(false);
}

// Far leaves `alive` as it was, so a sleeping hand stays asleep and a woken one stays awake until
// the character counts as Behind.
void HandController::CheckPlayerInRange() {
  if (!playerTransform) return;
  switch (airborne::CheckRange(airborne::Dx(gameObject(), *playerTransform), kBehind, kWake)) {
    case airborne::Range::Behind: alive = false; break;
    case airborne::Range::Near: alive = true; break;
    case airborne::Range::Far: break;
  }
}

void HandController::CallThrow() {
  if (animator) animator->Play("Empty");
  StartSequence().Wait(random().Range(kMinPause, kMaxPause)).Then([this] {
    if (animator) animator->Play("HandThrow");
  });
}

// The waiting bombs are inactive, so the search is told to include inactive children. An empty
// container ends the throw here, before any handle of the previous bomb is replaced.
void HandController::BombFly() {
  if (!handBombs) return;
  wl::Body* body = handBombs->GetComponentInChildren<wl::Body>(true);
  if (!body) return;
  bomb.Reset(&body->gameObject());
  bombTransform = bomb;
  bombBody.Reset(body);
  bombSpriteRenderer.Reset(bomb->GetComponent<wl::SpriteRenderer>());
  bombController.Reset(bomb->GetComponent<HandBombController>());

  if (bombSpriteRenderer) bombSpriteRenderer->SetEnabled(true);
  bomb->SetActive(true);
  wl::Random& r = random();
  // The sideways push goes either way but the upward one is at least 200, so a bomb always starts
  // upwards: draws of -50 and 300 send it up and a little to the left.
  const float a = r.Range(-kMaxPushX, kMaxPushX);
  const float b = r.Range(kMinPushY, kMaxPushY);
  const float c = r.Range(-kMaxSpin, kMaxSpin);
  body->AddForce({a, b});
  body->AddTorque(c);
  // The next throw takes another bomb first.
  bomb->transform().SetAsLastSibling();
  if (bombController) bombController->CallWaitExplosion();
}

void HandController::Describe(wl::Fields& f) { f.Object("handBombs", handBombs); }

const wl::MethodTable& HandController::methods() const {
  static const auto table = wl::MethodTable::Of<HandController>({
      {"CallThrow", &HandController::CallThrow},
      {"BombFly", &HandController::BombFly},
  });
  return table;
}

/*
 * Runs one bomb through its cycle: CallWaitExplosion() starts the fuse, the "BombExplode" state
 * follows, and ResetBomb() puts the bomb back for another throw. Apart from that cycle, each fixed
 * step tests the explosion's collider against the character's layers.
 */
#include "game/hazards/airborne/HandBombController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Sequence.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

// Taken when the hand first activates the bomb, before the throw moves it.
void HandBombController::Awake() { originalPosition = transform().position(); }

void HandBombController::Start() {
  bombTransform.Reset(&gameObject());
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  explosionCollider.Reset(explosion ? explosion->GetComponent<wl::Collider>() : nullptr);
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  onCollidePlayer = false;
}

void HandBombController::FixedUpdate() { CheckCollidePlayer(); }

// The flag is worked out afresh on each step, so Dead() is called on every step the overlap lasts,
// not just the first. A missing collider gives false.
void HandBombController::CheckCollidePlayer() {
  // An explosion that is not shown touches nothing.
  onCollidePlayer = explosionCollider && explosionCollider->IsTouchingLayers(whatIsPlayer);
  if (onCollidePlayer && playerController) playerController->Dead();
}

void HandBombController::CallWaitExplosion() {
  StartSequence().Wait(kFuseSeconds).Then([this] {
    if (animator) animator->Play("BombExplode");
    if (explosionSound) explosionSound->Play();
  });
}

// Hiding the explosion here as well means the next throw starts without it, whatever state the
// animation left it in.
void HandBombController::ResetBomb() {
  transform().SetPosition(originalPosition);
  gameObject().SetActive(false);
  if (explosion) explosion->SetActive(false);
}

void HandBombController::Describe(wl::Fields& f) {
  f.Object("explosion", explosion);
  f.Mask("whatIsPlayer", whatIsPlayer);
  f.Ref("explosionSound", explosionSound);
}

const wl::MethodTable& HandBombController::methods() const {
  static const auto table = wl::MethodTable::Of<HandBombController>({
      {"CallWaitExplosion", &HandBombController::CallWaitExplosion},
      {"ResetBomb", &HandBombController::ResetBomb},
  });
  return table;
}

/*
 * Answers a landing by the character with an upward force, the released sprite and a sound, then
 * restores the resting sprite through a timed sequence.
 */
#include "game/hazards/ground/SpringController.h"

#include "engine/Fields.h"
#include "engine/Sequence.h"
#include "game/player/PlayerChooser.h"

void SpringController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerBody_.Reset(player ? player->GetComponent<wl::Body>() : nullptr);
  spriteRenderer_.Reset(gameObject().GetComponent<wl::SpriteRenderer>());
}

void SpringController::OnCollisionEnter(const wl::Collision& c) {
  // Compared with the object chosen in Start(), so other bodies do not set the spring off.
  if (!player || c.gameObject != player.get()) return;
  for (const wl::ContactPoint& p : c.contacts) {
    // Only a landing square on top: a side or corner contact is not a bounce.
    if (p.normal.y != -1) continue;
    // Applied per matching contact: a flat landing with two such points adds 1300 twice, 2600 in
    // all.
    if (playerBody_) playerBody_->AddForce({0, kForceY});
    if (spriteRenderer_) spriteRenderer_->sprite = upspring;
    if (upspringSound) upspringSound->Play();
    ResetSpring();
  }
}

void SpringController::ResetSpring() {
  StartSequence().Wait(kResetSeconds).Then([this] {
    if (spriteRenderer_) spriteRenderer_->sprite = spring;
  });
}

void SpringController::Describe(wl::Fields& f) {
  f.String("upspring", upspring);
  f.String("spring", spring);
  f.Ref("upspringSound", upspringSound);
}

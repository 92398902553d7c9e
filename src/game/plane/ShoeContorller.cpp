/*
 * Turns a hit on the chosen character into two sounds, the death pose and, two seconds later, the
 * panel. Start() looks the character up; while that handle is empty, collisions are ignored.
 */
#include "game/plane/ShoeContorller.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Physics.h"
#include "game/player/PlayerChooser.h"

void ShoeContorller::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerAnimator.Reset(player ? player->GetComponent<wl::Animator>() : nullptr);
}

void ShoeContorller::OnCollisionEnter(const wl::Collision& c) {
  // Hits on the floor or other objects must not start the ending.
  if (!player || c.gameObject != player.get()) return;
  if (deadSound) deadSound->Play();
  if (hitSound) hitSound->Play();
  // Shown dead only: calling Dead() would count a death and offer a rebirth.
  if (playerAnimator) playerAnimator->SetBool("isDead", true);
  StartSequence().Wait(kPanelDelay).Then([this] {
    if (almostWin) almostWin->SetActive(true);
  });
}

void ShoeContorller::Describe(wl::Fields& f) {
  f.Object("almostWin", almostWin);
  f.Ref("deadSound", deadSound);
  f.Ref("hitSound", hitSound);
}

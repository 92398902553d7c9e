/*
 * Alternates between leaving an item and walking to a random spot. LeaveItem starts the animation,
 * whose end raises FinishShit to choose a target, and Move hands back to LeaveItem on arrival. The
 * onMove and onShit flags hold the phase, while alive merely pauses it.
 */
#include "game/hazards/ground/KidController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"

void KidController::Start() {
  player.Reset(PlayerChooser::ChoosePlayer(engine()));
  playerController.Reset(player ? player->GetComponent<PlayerController>() : nullptr);
  playerTransform = player;
  kidTransform.Reset(&gameObject());
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  alive = false;
  onMove = false;
  // The cycle opens with an item, left as soon as the character comes near, so the first target is
  // not needed until FinishShit picks it.
  onShit = true;
  const wl::Vec2 p = transform().position();
  // A kid starting at x 20 wanders between 10 and 20.
  rightLimit = p.x;
  leftLimit = p.x - kWander;
  targetPosition.y = p.y;
  speed = kSpeed;
  shit.Reset(kidShits && kidShits->transform().childCount() > 0 ? kidShits->GetChild(0) : nullptr);
  shitTransform = shit;
}

void KidController::FixedUpdate() {
  CheckPlayerInRange();
  if (!alive) return;
  Move();
  Shit();
}

void KidController::CheckPlayerInRange() {
  if (!playerTransform) return;
  switch (airborne::CheckRange(airborne::Dx(gameObject(), *playerTransform), kBehind, kWake)) {
    // Only pauses the kid: a walk under way keeps its target and goes on once the character is
    // near again.
    case airborne::Range::Behind: alive = false; break;
    case airborne::Range::Near: alive = true; break;
    case airborne::Range::Far: break;
  }
}

void KidController::Move() {
  if (!onMove) return;
  const wl::Vec2 at = transform().position();
  const float step = speed * engine().time().fixedDeltaTime;
  const float dx = targetPosition.x - at.x, dy = targetPosition.y - at.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // Snaps to the target when it is within one step, so the kid can't overshoot; the zero test also
  // avoids dividing by zero. At speed 2 and a 0.02 s step, the last 0.04 units are covered in one
  // go.
  const wl::Vec2 next = d <= step || d == 0 ? targetPosition : wl::Vec2{at.x + dx / d * step, at.y + dy / d * step};
  transform().SetPosition(next);
  // The exact comparison works because the snap above copies the target itself.
  if (next.x == targetPosition.x) {
    onMove = false;
    onShit = true;
  }
}

void KidController::Shit() { LeaveItem(-0.16f); }

void KidController::LeaveItem(float offsetX) {
  // onShit stays true until FinishShit, so the "shitting" parameter is what stops a second item in
  // the next step.
  if (!onShit || !animator || animator->GetBool("shitting")) return;
  animator->SetBool("shitting", true);
  animator->SetBool("moving", false);
  if (shit) {
    shit->SetActive(true);
    const wl::Vec2 p = transform().position();
    shit->transform().SetPosition({p.x + offsetX, p.y - 0.24f});
    // Going to the back leaves the next item at the front for FinishShit to fetch.
    shit->transform().SetAsLastSibling();
  }
  // Sound and animation run even with an empty pool, so the kid still walks on.
  if (shitSound) shitSound->Play();
}

void KidController::FinishShit() {
  targetPosition.x = random().Range(leftLimit, rightLimit);
  onMove = true;
  onShit = false;
  shit.Reset(kidShits && kidShits->transform().childCount() > 0 ? kidShits->GetChild(0) : nullptr);
  shitTransform = shit;
  if (animator && !animator->GetBool("moving")) {
    animator->SetBool("shitting", false);
    animator->SetBool("moving", true);
  }
}

void KidController::Describe(wl::Fields& f) {
  f.Object("kidShits", kidShits);
  f.Ref("shitSound", shitSound);
}

const wl::MethodTable& KidController::methods() const {
  static const auto table = wl::MethodTable::Of<KidController>({
      {"FinishShit", &KidController::FinishShit},
  });
  return table;
}

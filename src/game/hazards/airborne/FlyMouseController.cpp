/*
 * Wakes once the character is near, and from then on holds a plane it has touched at its own
 * position on every fixed step. `alive` and `planeCaptured` are set independently and the plane is
 * carried only while both hold, so one touched before the waking loses its physics but is not
 * moved yet. The methods in the table are reached by name; two of them end the capture through
 * Release().
 */
#include "game/hazards/airborne/FlyMouseController.h"

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "game/hazards/airborne/AirborneHazard.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerChooser.h"

void FlyMouseController::Start() {
  playerTransform.Reset(PlayerChooser::ChoosePlayer(engine()));
  planeController.Reset(plane ? plane->GetComponent<PlaneController>() : nullptr);
  planeTransform = plane;
  flyMouseTransform.Reset(&gameObject());
  animator.Reset(gameObject().GetComponent<wl::Animator>());
  alive = false;
  planeCaptured = false;
  treeNumber = 0;
}

void FlyMouseController::FixedUpdate() {
  CheckPlayerInRange();
  if (alive && planeCaptured && planeTransform) planeTransform->transform().SetPosition(transform().position());
}

void FlyMouseController::CheckPlayerInRange() {
  if (!playerTransform || alive) return;
  // The distance is signed, so a character already past the fly-mouse wakes it too.
  if (airborne::Dx(gameObject(), *playerTransform) < kWake) {
    alive = true;
    if (animator && !animator->enabled()) animator->SetEnabled(true);
  }
}

void FlyMouseController::OnTriggerEnter(wl::Collider& other) {
  if (!airborne::IsTagged(other, "Plane")) return;
  planeCaptured = true;
  if (planeController) planeController->DisablePhysicsSimulate();
}

void FlyMouseController::Release() {
  planeCaptured = false;
  if (planeController) planeController->EnablePhysicsSimulate();
  // Never caught twice.
  for (wl::Collider* c : gameObject().GetComponents<wl::Collider>()) c->SetEnabled(false);
}

void FlyMouseController::RandomThrowPlane() {
  if (!planeCaptured) return;
  // The draw must equal the number of this call, which gives one chance in six each time: on the
  // third call `treeNumber` becomes 3 and only a draw of 3 releases. From the seventh call on no
  // draw can match, which leaves the release to ThrowPlane().
  const int a = random().RangeInclusive(1, kReleaseOdds);
  treeNumber += 1;
  if (a == treeNumber) Release();
}

void FlyMouseController::ThrowPlane() {
  if (planeCaptured) Release();
}

void FlyMouseController::Sound() {
  if (flyMouseSound) flyMouseSound->Play();
}

void FlyMouseController::Disable() { engine().Destroy(gameObject()); }

void FlyMouseController::Describe(wl::Fields& f) {
  f.Ref("flyMouseSound", flyMouseSound);
  f.Object("plane", plane);
}

const wl::MethodTable& FlyMouseController::methods() const {
  static const auto table = wl::MethodTable::Of<FlyMouseController>({
      {"Sound", &FlyMouseController::Sound},
      {"RandomThrowPlane", &FlyMouseController::RandomThrowPlane},
      {"ThrowPlane", &FlyMouseController::ThrowPlane},
      {"Disable", &FlyMouseController::Disable},
  });
  return table;
}

/*
 * Adds three hearts to the one the base class handles and launches all four in a single Kiss.
 * Start caches each heart's body, which Kiss passes to Launch with a fixed velocity.
 */
#include "game/hazards/ground/ForestSexyGirlController.h"

#include "engine/Fields.h"

namespace {
wl::Body* BodyOf(const wl::Handle<wl::GameObject>& o) { return o ? o->GetComponent<wl::Body>() : nullptr; }
}  // namespace

void ForestSexyGirlController::Start() {
  // The base Start runs first, as Kiss also relies on what the base sets up.
  SexyGirlController::Start();
  kissHeartBody2.Reset(BodyOf(kissHeart2));
  kissHeartTransform2 = kissHeart2;
  kissHeartBody3.Reset(BodyOf(kissHeart3));
  kissHeartTransform3 = kissHeart3;
  kissHeartBody4.Reset(BodyOf(kissHeart4));
  kissHeartTransform4 = kissHeart4;
}

void ForestSexyGirlController::Kiss() {
  // Until startKiss is set, a kiss only hides the hearts and makes no sound.
  if (!startKiss) {
    Hide(kissHeart);
    Hide(kissHeart2);
    Hide(kissHeart3);
    Hide(kissHeart4);
    return;
  }
  // Each heart is checked by itself, so a missing one doesn't hold back the others.
  if (kissHeart) Launch(*kissHeart, kissHeartBody.get(), {kHeartSpeed, 0});
  if (kissHeart2) Launch(*kissHeart2, kissHeartBody2.get(), {-kHeartSpeed, 0});
  if (kissHeart3) Launch(*kissHeart3, kissHeartBody3.get(), {kDiagonal, kDiagonal});
  if (kissHeart4) Launch(*kissHeart4, kissHeartBody4.get(), {-kDiagonal, kDiagonal});
  if (kissSound) kissSound->Play();
}

void ForestSexyGirlController::Describe(wl::Fields& f) {
  SexyGirlController::Describe(f);
  f.Object("kissHeart2", kissHeart2);
  f.Object("kissHeart3", kissHeart3);
  f.Object("kissHeart4", kissHeart4);
}

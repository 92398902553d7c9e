#include "game/plane/PlaneController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Fields.h"
#include "engine/Random.h"
#include "game/hazards/airborne/CatsController.h"
#include "game/plane/WindforceTextUpdater.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"


namespace {
// A contact counts as landing only on a surface about as flat as the ground.
constexpr float kMinLandingNormalY = 0.9f, kMaxLandingNormalY = 1.1f;
}  // namespace

void PlaneController::Start() {
  onGround = false;
  state = States::ForcedIdle;
  onForcedIdleState = true;
  onDisappearedState = false;
  windforce = 1;
  airPower = 0;
  hasACat = false;
  hasAEvil = false;
  onMercy = false;
  if (windforceText) windforceTextUpdater = windforceText->gameObject().GetComponent<WindforceTextUpdater>();
  if (windforceTextUpdater) windforceTextUpdater->CheckWindforce(1);
  body = gameObject().GetComponent<wl::Body>();
  spriteRenderer = gameObject().GetComponent<wl::SpriteRenderer>();
  planeTransform = &transform();
  // The marker line ends on the level's ground line.
  const std::string& scene = engine().activeSceneName();
  for (const auto& [level, y] : levelGroundLines)
    if (level == scene) groundPositionY = y;
  player = PlayerChooser::ChoosePlayer(engine());
  if (player) {
    playerController = player->GetComponent<PlayerController>();
    mainCameraTransform = player->GetChild(0);
    if (mainCameraTransform) mainCamera = mainCameraTransform->GetComponent<wl::Camera>();
  }
  // DrawLine() writes points 0 and 1, so both must exist before the first step.
  if (line && line->positionCount() < 2) line->SetPositionCount(2);
  // It hangs where the scene put it until the countdown lets it go.
  DisablePhysicsSimulate();
}

// ---- The step ----------------------------------------------------------------------

void PlaneController::FixedUpdate() {
  DrawLine();
  CheckState();
  CheckAction();
  CheckFinish();
  Fly();
}

void PlaneController::DrawLine() {
  if (!line || !mainCamera) return;
  mainCameraHalfHight = mainCamera->orthographicSize;
  const wl::Vec2 p = transform().position();
  // The view's top is the camera's height plus its half height: with the camera at y 1 and a size
  // of 5, the line shows from y 6 upwards.
  if (p.y >= mainCamera->transform().position().y + mainCameraHalfHight) {
    if (!line->enabled()) line->SetEnabled(true);
    line->SetPosition(0, p);
    line->SetPosition(1, {p.x, groundPositionY});
  } else if (line->enabled()) {
    line->SetEnabled(false);
  }
}

// The order of the tests is the priority: a held plane stays idle even if it has landed or
// disappeared, so it cannot be lost while it is held.
void PlaneController::CheckState() {
  if (onForcedIdleState) state = States::ForcedIdle;
  else if (onDisappearedState) state = States::Disappeared;
  else if (onGround) state = States::Dropped;
  else state = States::Fly;
}

void PlaneController::CheckAction() {
  if (onForcedIdleState) return;
  switch (state) {
    case States::ForcedIdle: break;
    case States::Fly: {
      // Turned through the transform: the body takes the whole pose from it at
      // the next physics step, so a move of the plane made earlier in this step
      // (a rebirth, a web, the fly-mouse) is not undone by the body's old position.
      if (body) transform().SetRotation(std::atan2(body->velocity().y, windforce) * kRadToDeg);
      wl::Random& random = this->random();
      if (random.RangeInclusive(1, kWindChangeOdds) == kWindChangeOdds / 2) {
        windforce = random.Range(kMinWind, kMaxWind);
        if (windforceTextUpdater) windforceTextUpdater->CheckWindforce(windforce);
      }
      break;
    }
    case States::Dropped: {
      // It slides on at a dying wind; the subtraction may dip below 0 for a step.
      if (windforce > 0) windforce -= engine().time().fixedDeltaTime * kGroundDrag;
      else windforce = 0;
      if (body && body->velocity().y > kMaxBounce) body->SetVelocity({windforce, kMaxBounce});
      SettleFlat();
      if (playerController && !playerController->onFinishLine) LoseThePlane();
      break;
    }
    case States::Disappeared:
      if (gameObject().activeSelf()) gameObject().SetActive(false);
      windforce = 0;
      LoseThePlane();
      break;
  }
}

void PlaneController::SettleFlat() {
  const float from = std::remainder(transform().rotation(), 360.f);
  if (from == 0) return;
  const float turn = kSettleDegreesPerSecond * engine().time().fixedDeltaTime;
  const float to = std::abs(from) <= turn ? 0.f : from - std::copysign(turn, from);
  // The lowest point of the box below the plane's origin, at a nose angle.
  float lowered = 0;
  if (const auto* box = gameObject().GetComponent<wl::BoxCollider>()) {
    const wl::Vec2 half = box->size() * 0.5f, at = box->offset();
    const auto lowest = [&](float deg) {
      const float r = deg / kRadToDeg, s = std::sin(r), c = std::cos(r);
      return at.x * s + at.y * c - half.x * std::abs(s) - half.y * std::abs(c);
    };
    lowered = lowest(from) - lowest(to);
  }
  // Through the transform, as in flight: the body takes the pose at the next physics step.
  transform().SetRotation(to);
  if (lowered != 0) transform().SetPosition(transform().position() + wl::Vec2{0, lowered});
}

void PlaneController::LoseThePlane() {
  // The cat it counted on may be gone: then nothing will bring the plane back,
  // and it is lost rather than left lying in wait for a rescue that cannot come.
  if (hasACat && !onMercy && !catsController) hasACat = false;
  if (!hasACat) {
    // A plane lost on the ground or taken by something: the death is put down to that.
    if (playerController) playerController->Dead(onDisappearedState && !disappearedBy.empty() ? disappearedBy : "Plane");
    return;
  }
  if (onMercy) return;
  onMercy = true;
  catsController->CallDoMercy();
}

void PlaneController::CheckFinish() {
  if (!playerController || !playerController->onFinishLine) return;
  if (!onForcedIdleState) {
    onForcedIdleState = true;
    DisablePhysicsSimulate();
  }
  windforce = 0;
  // The gravity scale stays 0 for the flight to the girl, and testing it first means the velocity
  // is cleared only once.
  if (body && body->gravityScale() != 0) {
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
  }
}

// Only the horizontal part is replaced, so drag does not wear the wind speed down, while gravity
// and puffs keep control of the vertical part.
void PlaneController::Fly() {
  if (body) body->SetVelocity({windforce, body->velocity().y});
}

// Lasting contacts are checked as well: a touch that begins on a block's side can become a landing
// without a new enter.
void PlaneController::OnCollisionEnter(const wl::Collision& c) { CheckLanding(c); }
void PlaneController::OnCollisionStay(const wl::Collision& c) { CheckLanding(c); }

// Leaving the surface does not clear onGround; it stays set until Start(), PlaceForRebirth() or
// ReviveWithCat() resets it.
void PlaneController::CheckLanding(const wl::Collision& c) {
  if (!c.gameObject) return;
  if (!(ground == c.gameObject) && !c.gameObject->CompareTag("RoadBlock")) return;
  // Flat ground has a normal y of 1 and counts; a wall has 0 and a 30 degree slope about 0.87, so
  // neither does.
  for (const wl::ContactPoint& p : c.contacts)
    if (p.normal.y > kMinLandingNormalY && p.normal.y < kMaxLandingNormalY) onGround = true;
}

// ---- Operations ------------------------------------------------------------------

void PlaneController::GetPower(float power) { airPower = power; }

void PlaneController::PushUp() {
  if (body) body->AddForce({0, airPower});
  freedFrom.Reset();
}

void PlaneController::ForceIdle() {
  if (onForcedIdleState) return;
  onForcedIdleState = true;
  DisablePhysicsSimulate();
}

// onGround is left alone, so a plane held after landing is Dropped again on its next step.
void PlaneController::OutOfForcedIdleState() {
  onForcedIdleState = false;
  EnablePhysicsSimulate();
}

void PlaneController::Disappear(std::string_view by) {
  if (onDisappearedState) return;
  onDisappearedState = true;
  disappearedBy = by;
}

void PlaneController::Appear() {
  if (onDisappearedState) onDisappearedState = false;
}

void PlaneController::DisablePhysicsSimulate() {
  if (body && body->simulated()) body->SetSimulated(false);
}

void PlaneController::EnablePhysicsSimulate() {
  if (body && !body->simulated()) body->SetSimulated(true);
}

void PlaneController::CaptureACat() {
  hasACat = true;
  if (!cats) return;
  catsController = cats->GetComponentInChildren<CatsController>();
  catTransform = cats->GetChild(0);
  // Cats are met in the container's order, so the first is the one just
  // caught. One passed by uncaught (jumped, or left in a hole) would stay
  // first until it walks out of range and is gone, and the plane would count
  // on it instead: its rescue would never come. The caught cat is taken.
  for (int i = 0; i < cats->transform().childCount(); ++i) {
    wl::GameObject* child = cats->GetChild(i);
    auto* cat = child ? child->GetComponentInChildren<CatsController>() : nullptr;
    if (cat && cat->captured && !cat->mercy) {
      catsController = cat;
      catTransform = child;
      break;
    }
  }
  if (catTransform && catTransform->name() == "EvilCat") hasAEvil = true;
}

void PlaneController::ReleaseACat() {
  if (catsController) {
    catsController->captured = false;
    // A released cat walks off the other way, unless it is busy saving the plane.
    if (!onMercy && catsController->spriteRenderer) catsController->spriteRenderer->flipX = true;
  }
  // The container's first child is then the next cat.
  if (catTransform) catTransform->transform().SetAsLastSibling();
}

void PlaneController::PlaceForRebirth(wl::Vec2 at) {
  transform().SetPosition(at);
  if (heldBy) freedFrom = heldBy;
  heldBy.Reset();
  onGround = false;
  if (!gameObject().activeSelf()) {
    gameObject().SetActive(true);
    onDisappearedState = false;
  }
  if (onForcedIdleState) {
    onForcedIdleState = false;
    EnablePhysicsSimulate();
  }
  windforce = 1;
  if (windforceTextUpdater) windforceTextUpdater->CheckWindforce(1);
  if (body) body->SetVelocity({0, 0});
}

void PlaneController::ReviveWithCat(const std::string& planeSprite, wl::Vec2 catPosition) {
  if (spriteRenderer) spriteRenderer->sprite = planeSprite;
  transform().SetPosition(catPosition);
  onGround = false;
  // ReleaseACat() sets captured to false, so a cat that was let go no longer protects the plane,
  // while one still captured does.
  if (!catsController || !catsController->captured) hasACat = false;
  onMercy = false;
  onDisappearedState = false;
  windforce = 1;
  if (windforceTextUpdater) windforceTextUpdater->CheckWindforce(1);
  // Clears the old falling speed; the next Fly() gives the plane its wind of 1.
  if (body) body->SetVelocity({0, 0});
}

// ---- Data --------------------------------------------------------------------------

void PlaneController::Describe(wl::Fields& f) {
  f.Object("ground", ground);
  f.Ref("windforceText", windforceText);
  f.Ref("line", line);
  f.Float("groundPositionY", groundPositionY);
  f.Object("cats", cats);
}

// Lists operations without parameters; GetPower() and the two placing methods take arguments and
// are called directly.
const wl::MethodTable& PlaneController::methods() const {
  static const auto table = wl::MethodTable::Of<PlaneController>({
      {"PushUp", &PlaneController::PushUp},
      {"ForceIdle", &PlaneController::ForceIdle},
      {"OutOfForcedIdleState", &PlaneController::OutOfForcedIdleState},
      {"Disappear", &PlaneController::Disappear},
      {"Appear", &PlaneController::Appear},
      {"DisablePhysicsSimulate", &PlaneController::DisablePhysicsSimulate},
      {"EnablePhysicsSimulate", &PlaneController::EnablePhysicsSimulate},
      {"CaptureACat", &PlaneController::CaptureACat},
      {"ReleaseACat", &PlaneController::ReleaseACat},
  });
  return table;
}

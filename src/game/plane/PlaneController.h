#pragma once
// The paper plane: flies right at the wind's speed, falls under gravity,
// noses along its path and is pushed up by puffs. Landing or vanishing kills
// the character unless the plane carries a cat, whose rescue starts instead.
// While it is above the top of the view a marker line runs down from it.
//
// The body and collider come from the plane's prefab, with the mass, gravity
// scale and linear drag tuned in assets/tuning.json (1, 0.05 and 0.8 as
// shipped); rotation frozen (the controller turns the nose itself), one box
// collider 0.7 x 0.14 (offset 0, -0.03) with friction 0 so a landed plane
// slides on at the dying wind. With these a full puff of the default
// character (about 251.6) from just above its head keeps the plane up about
// 13 s, the nurse's full puff about 7 s and an uncharged puff about 5 s. The
// plane's layer must not collide with the character's.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/LineRenderer.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

class CatsController;
class PlayerController;
class WindforceTextUpdater;

class PlaneController : public wl::Component {
 public:
  enum class States : int32_t {
    ForcedIdle = 0,
    Fly = 1,
    Dropped = 2,
    Disappeared = 3,
  };

  // ---- Fields, in the order the plane has always declared them ---------------
  bool onGround = false;
  wl::Handle<wl::GameObject> ground;  ///< scene: collisions with it count as landing
  States state = States::ForcedIdle;
  wl::Handle<wl::Text> windforceText;  ///< scene: carries the WindforceTextUpdater
  bool onForcedIdleState = true;
  bool onDisappearedState = false;
  std::string disappearedBy;  ///< what took it, for the death it causes
  float windforce = 1;  ///< = the horizontal speed
  wl::Handle<WindforceTextUpdater> windforceTextUpdater;
  wl::Handle<wl::Body> body;
  wl::Handle<wl::SpriteRenderer> spriteRenderer;
  wl::Transform* planeTransform = nullptr;  ///< its own transform
  float airPower = 0;  ///< upward force of the next push
  wl::Handle<wl::LineRenderer> line;  ///< scene: the marker line
  float groundPositionY = 0;          ///< scene for levels other than "Level1" and "Level2"
  wl::Handle<wl::GameObject> player;
  wl::Handle<PlayerController> playerController;
  /// The main camera's object (the character's first child); transforms are
  /// reached through their objects.
  wl::Handle<wl::GameObject> mainCameraTransform;
  wl::Handle<wl::Camera> mainCamera;
  float mainCameraHalfHight = 0;
  wl::Handle<wl::GameObject> cats;  ///< scene: the container of the level's cats
  wl::Handle<CatsController> catsController;
  /// The container's first child at the last CaptureACat(), held as its object.
  wl::Handle<wl::GameObject> catTransform;
  bool hasACat = false;
  bool hasAEvil = false;
  bool onMercy = false;
  /// The web that holds the plane still, until a rebirth takes it out.
  wl::Handle<wl::GameObject> heldBy;
  /// The web the last rebirth took the plane out of, until a puff touches it:
  /// a rebirth puts the plane back at or near that web, where no puff can
  /// reach it yet, so the web lets it fly on through instead of holding it
  /// again at once, life after life.
  wl::Handle<wl::GameObject> freedFrom;

  /// The ground line of each level by scene name, as tuned; given by the
  /// plane's prefab. A scene named here takes its line from this list.
  std::vector<std::pair<std::string, float>> levelGroundLines;

  /// Degrees per radian, as the nose angle has always been computed.
  static constexpr float kRadToDeg = 57.29578f;
  /// One step in this many changes the wind.
  static constexpr int kWindChangeOdds = 1000;
  static constexpr float kMinWind = 0.5f, kMaxWind = 3;
  /// Speed a landed plane loses per second.
  static constexpr float kGroundDrag = 3;
  /// Highest upward speed a landed plane may bounce with.
  static constexpr float kMaxBounce = 0.5f;
  /// How fast a landed plane, come down nose first, lies down flat as it slides.
  static constexpr float kSettleDegreesPerSecond = 150;

  void GetPower(float power);
  /// The force (0, airPower) over one step; the web it was freed from holds it again from now on.
  void PushUp();
  void ForceIdle();
  void OutOfForcedIdleState();
  /// `by`: the kind of what took the plane, which the character's death is put down to.
  void Disappear(std::string_view by = {});
  void Appear();
  void DisablePhysicsSimulate();
  void EnablePhysicsSimulate();
  void CaptureACat();
  void ReleaseACat();
  /// A rebirth without a cat's rescue: the plane is back at `at`, at rest and
  /// flying again at wind 1, shown, and out of a pit or a hold (a web that
  /// held it is remembered in `freedFrom`).
  void PlaceForRebirth(wl::Vec2 at);
  /// The end of a cat's rescue: the plane is back at `catPosition` showing `planeSprite`.
  void ReviveWithCat(const std::string& planeSprite, wl::Vec2 catPosition);

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const wl::Collision& c) override;
  void OnCollisionStay(const wl::Collision& c) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 private:
  void DrawLine();
  void CheckState();
  void CheckAction();
  void CheckFinish();
  void Fly();
  void CheckLanding(const wl::Collision& c);
  /// Turns a landed plane towards flat, keeping the lowest point of its box
  /// where it was, so it neither sinks into the grass nor floats above it.
  void SettleFlat();
  /// The character dies, or the carried cat starts its rescue.
  void LoseThePlane();
};

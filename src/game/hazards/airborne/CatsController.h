#pragma once
// A cat along the course. When the character comes near, the cat walks
// towards it; on contact it is carried along (it cries for its mother and
// follows one unit behind) and the plane counts it as a spare life: if the
// plane then crashes or vanishes, the cat rises for eight seconds and brings
// the plane back at its own position instead of the character dying.
//
// One cat of a level may be named "EvilCat": once carried, the plane keeps
// the evil mark that turns the finish sour.
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Methods.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"

class PlaneController;

class CatsController : public wl::Component {
 public:
  wl::Handle<wl::GameObject> player;
  /// The character's transform is reached through this object.
  wl::Handle<wl::GameObject> playerTransform;
  wl::Handle<wl::GameObject> plane;  ///< scene
  wl::Handle<PlaneController> planeController;
  wl::Handle<wl::Animator> animator;  ///< boolean parameter "mercy"
  wl::Handle<wl::Body> body;
  /// The plane mirrors it when it lets the cat go.
  wl::Handle<wl::SpriteRenderer> spriteRenderer;
  /// The cat's own transform is this component's.
  wl::Handle<wl::GameObject> catTransform;
  wl::Handle<wl::BoxCollider> catCollider;
  wl::Handle<wl::AudioSource> callMamaSound;  ///< scene
  wl::Handle<wl::AudioSource> mercySound;     ///< scene
  wl::Handle<wl::GameObject> callMamaText;    ///< scene: the cry's speech bubble
  /// The cat follows the character; read and cleared by the plane.
  bool captured = false;
  bool mercy = false;
  wl::Handle<wl::AudioSource> mainMusic;  ///< scene: stopped during the mercy
  std::string planeImage;                 ///< scene: the plane's picture after its revival

  static constexpr float kBehind = -10;
  static constexpr float kWake = 10;
  static constexpr float kWalkSpeed = 1;
  static constexpr float kRiseSpeed = 0.3f;
  static constexpr float kMercySeconds = 8;
  static constexpr float kCallMamaSeconds = 3;

  /// Called by the plane when it crashes with this cat aboard; once only.
  void CallDoMercy();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(wl::Collider& other) override;
  void Describe(wl::Fields& f) override;
  const wl::MethodTable& methods() const override;

 protected:
  /// Keeps the carried cat one unit behind the character.
  virtual void FollowPlayer();
  void CheckPlayerInRange();

 private:
  void Capture();
};

// The coins and the hazards that act on the plane or from the air: the coin,
// the coin bomb, the fan, the web, the wave, the bird, and the swarm.
// Things that stand on the ground (the fan, the wave) have their origin on the
// ground line; the others are placed at their centre. Their sounds are
// children of their own, except the coin's chime, which has to outlive the
// coin.
#include <string>

#include "content/Registry.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "game/hazards/airborne/BirdController.h"
#include "game/hazards/airborne/CoinBombController.h"
#include "game/hazards/airborne/CoinController.h"
#include "game/hazards/airborne/FanController.h"
#include "game/hazards/airborne/SwarmController.h"
#include "game/hazards/airborne/SwarmsController.h"
#include "game/hazards/airborne/WaveController.h"
#include "game/hazards/airborne/WebController.h"

namespace wl::content::prefabs {

namespace {

/// Where a swarm's insects sit about its centre.
constexpr Vec2 kInsects[] = {{-0.45f, 0.2f}, {0.05f, 0.42f}, {0.5f, 0.12f}, {-0.2f, -0.18f},
                             {0.3f, -0.3f},  {-0.6f, -0.25f}, {0.02f, 0.02f}};

AudioSource& Sound(GameObject& parent, const std::string& name, const std::string& clip) {
  auto& s = Child(parent, name).AddComponent<AudioSource>();
  s.clip = clip;
  return s;
}

SimpleAnimation& Loop(GameObject& o, const std::string& clip) {
  auto& a = o.AddComponent<SimpleAnimation>();
  a.clip = "anim/clips/airborne/" + clip + ".json";
  return a;
}

// The root only holds the coin and what it leaves behind: the coin itself is
// removed when taken, its chime and sparkle stay and finish.
void BuildCoin(GameObject& root) {
  GameObject& coin = Child(root, "Coin");
  OnLayer(coin, "Hazard");
  auto& box = coin.AddComponent<CircleCollider>();
  box.SetRadius(0.3f);
  box.SetIsTrigger(true);
  Sprite(coin, "airborne/coin_0.svg", "Default", 6);
  Loop(coin, "coin_spin");

  GameObject& collected = Child(root, "Collected");
  auto& chime = collected.AddComponent<AudioSource>();
  chime.clip = "coin";
  GameObject& sparkle = Child(collected, "Sparkle");
  Sprite(sparkle, "airborne/coin_sparkle_0.svg", "Foreground", 7);
  Loop(sparkle, "coin_sparkle");
  sparkle.SetActive(false);

  auto& c = coin.AddComponent<CoinController>();
  c.coinSound = &chime;
  c.sparkle = &sparkle;
}

void BuildCoinBomb(GameObject& root) {
  OnLayer(root, "Hazard");
  auto& circle = root.AddComponent<CircleCollider>();
  circle.SetRadius(0.3f);
  circle.SetOffset({0, -0.05f});
  circle.SetIsTrigger(true);
  Sprite(root, "airborne/coin_bomb_0.svg", "Default", 6);
  root.AddComponent<Animator>().controller = "anim/controllers/coin_bomb.json";
  auto& bomb = root.AddComponent<CoinBombController>();
  bomb.explodeSound = &Sound(root, "ExplodeSound", "coin_bomb");
}

// The fan stands at the right end of its draught and blows against the course.
// The draught is a low one, about as high as a standing character's chest
// and two units long: it pushes a walking character back and holds back a
// plane let down low, while a plane kept up flies over it. The weakest puff
// (the nurse's) lifts the plane only about a unit over where it is met; over
// a longer, higher draught she could only fight the push until a wind
// strong enough to carry the plane through came, and mostly lost it.
void BuildFan(GameObject& root) {
  OnLayer(root, "Hazard");
  constexpr Vec2 kDraught{2.0f, 1.2f};
  AddBox(root, kDraught, {-kDraught.x / 2 + 0.3f, kDraught.y / 2}, true);
  GameObject& wind = Child(root, "Draught", {-kDraught.x / 2 + 0.2f, 0.05f + kDraught.y / 2});
  Sprite(wind, "airborne/fan_wind_0.svg", "Default", 5);
  Loop(wind, "fan_wind");
  GameObject& fan = Child(root, "Fan", {0.15f, 0.8f});
  Sprite(fan, "airborne/fan_0.svg", "Default", 6).flipX = true;
  Loop(fan, "fan_spin");
  root.AddComponent<FanController>();
}

// A web on a thread that hangs down from above the view.
void BuildWeb(GameObject& root) {
  OnLayer(root, "Hazard");
  auto& circle = root.AddComponent<CircleCollider>();
  circle.SetRadius(0.55f);
  circle.SetIsTrigger(true);
  GameObject& thread = Child(root, "Thread", {0, 3.6f});
  Sprite(thread, "airborne/web_thread.svg", "Default", 4);
  Sprite(root, "airborne/web_0.svg", "Default", 5);
  Loop(root, "web_sway");
  root.AddComponent<WebController>();
}

void BuildWave(GameObject& root) {
  OnLayer(root, "Hazard");
  // Lower and narrower than the breaker looks: a jump in time clears it with
  // a fifth of a second to spare at walking speed.
  AddBox(root, {0.7f, 0.75f}, {0, 0.375f}, true);
  GameObject& art = Child(root, "Art", {0, 0.6f});
  Sprite(art, "airborne/wave_0.svg", "Default", 6);
  Loop(art, "wave_roll");
  auto& wave = root.AddComponent<WaveController>();
  wave.hitSound = &Sound(root, "HitSound", "wave_hit");
}

// The bird flies against the course: its art, drawn facing right, is mirrored.
void BuildBird(GameObject& root) {
  OnLayer(root, "Hazard");
  auto& body = AddBody(root, BodyType::Kinematic, 0);
  body.SetFreezeRotation(true);
  auto& circle = root.AddComponent<CircleCollider>();
  circle.SetRadius(0.35f);
  circle.SetIsTrigger(true);
  Sprite(root, "airborne/bird_0.svg", "Default", 7).flipX = true;
  Loop(root, "bird_flap");
  auto& bird = root.AddComponent<BirdController>();
  bird.birdSound = &Sound(root, "BirdSound", "bird");
}

void BuildSwarm(GameObject& root) {
  GameObject& haze = Child(root, "Haze");
  Sprite(haze, "airborne/swarm_haze.svg", "Default", 5);
  Loop(haze, "swarm_haze");
  int i = 0;
  for (Vec2 at : kInsects) {
    GameObject& insect = Child(root, "Insect" + std::to_string(i), at);
    OnLayer(insect, "Hazard");
    // A static body: an insect is moved by its transform on every step, and
    // a kinematic body moved that way is woken each time, so seven of them
    // kept seven islands in the solver for nothing (a trigger takes no part
    // in solving). The contacts are the same: the plane is dynamic and always
    // awake. A body all the same, so that the controller keeps its place
    // among the insect's components: its random stream is named after it.
    AddBody(insect, BodyType::Static, 0).SetFreezeRotation(true);
    auto& circle = insect.AddComponent<CircleCollider>();
    circle.SetRadius(0.16f);
    circle.SetIsTrigger(true);
    // Every other one faces the other way, so the swarm reads as milling about.
    Sprite(insect, "airborne/insect_0.svg", "Default", 6).flipX = (i % 2 == 0);
    Loop(insect, i % 3 == 0 ? "insect_buzz_slow" : "insect_buzz");
    insect.AddComponent<SwarmController>();
    ++i;
  }
  auto& swarm = root.AddComponent<SwarmsController>();
  auto& hum = Sound(root, "SwarmSound", "swarm");
  hum.loop = true;
  swarm.swarmsSound = &hum;
}

}  // namespace

void RegisterAirbornePrefabs(Registry& r) {
  r.AddPrefab("Coin", BuildCoin);
  r.AddPrefab("CoinBomb", BuildCoinBomb);
  r.AddPrefab("Fan", BuildFan);
  r.AddPrefab("Web", BuildWeb);
  r.AddPrefab("Wave", BuildWave);
  r.AddPrefab("Bird", BuildBird);
  r.AddPrefab("Swarm", BuildSwarm);
}

}  // namespace wl::content::prefabs

// What the course is made of: ground tiles, pits with their figures, the
// parallax backdrops and the finish arch. Ground tiles only draw: the scene
// gives the ground its colliders as long strips, so nothing catches on the
// seams between tiles.
#include <string>

#include "content/Registry.h"
#include "content/Tuning.h"
#include "content/prefabs/Kit.h"
#include "content/prefabs/Prefabs.h"
#include "engine/Animation.h"
#include "game/player/PitController.h"

namespace wl::content::prefabs {

namespace {

/// Half the width of a pit's hole; the ground strips end at its edges.
constexpr float kPitHalfHole = 0.7f;

void BuildGroundTile(GameObject& root, int level) {
  OnLayer(root, "Ground");
  Sprite(root, "ground/level" + std::to_string(level) + "_ground.svg", "Default", 0);
}

void BuildPit(GameObject& root, int level) {
  // Like a ground tile's, the pit's rim lies this far above its pivot.
  const float surfaceAbovePivot = GetTuning(root.engine()).surfaceAbovePivot;
  OnLayer(root, "Trigger");
  Sprite(root, "pit/level" + std::to_string(level) + "_pit.svg", "Default", 1);
  // Below the rim, so that only what drops into the hole is caught, not a
  // plane skimming over it.
  AddBox(root, {2 * kPitHalfHole - 0.1f, 1.3f}, {0, surfaceAbovePivot - 0.45f - 0.65f}, true);

  // The figures lie at the bottom of the hole, hidden until something falls in.
  GameObject& fakePlayer = Child(root, "FakePlayer", {0, 0.05f});
  Sprite(fakePlayer, "pit/fake_player.svg", "Default", 2);
  // It plays the chosen character's clips (see PitController), whose events
  // are the character's business, not the figure's.
  fakePlayer.AddComponent<Animator>().ignoredEvents = {"DisappearAir", "DoNotLove", "DoNotEatShit", "StandUp"};
  GameObject& fakePlane = Child(root, "FakePlane", {0.25f, 0.25f});
  fakePlane.transform().SetLocalRotation(-35);
  Sprite(fakePlane, "pit/fake_plane.svg", "Default", 3);

  auto& pit = root.AddComponent<PitController>();
  pit.fakePlayer = &fakePlayer;
  pit.fakePlane = &fakePlane;
}

void BuildBackdrop(GameObject& root, const std::string& art, const char* layer, int order, Vec2 size = {}) {
  OnLayer(root, layer);
  auto& s = Sprite(root, art, "Background", order);
  s.size = size;
}

}  // namespace

void RegisterCoursePrefabs(Registry& r) {
  for (int level : {1, 2}) {
    const std::string n = std::to_string(level);
    r.AddPrefab("Ground" + n + "Tile", [level](GameObject& o) { BuildGroundTile(o, level); });
    r.AddPrefab("Ground" + n + "Soil", [level](GameObject& o) {
      BuildGroundTile(o, level);
      o.GetComponent<SpriteRenderer>()->flipY = true;
    });
    r.AddPrefab("Pit" + n, [level](GameObject& o) { BuildPit(o, level); });
    // The sky is stretched over a whole clouds tile; it is a plain gradient.
    r.AddPrefab("Sky" + n, [n](GameObject& o) {
      BuildBackdrop(o, "background/level" + n + "_sky.svg", "Clouds", 0, {24, 12});
    });
    r.AddPrefab("Clouds" + n, [n](GameObject& o) { BuildBackdrop(o, "background/level" + n + "_clouds.svg", "Clouds", 1); });
    r.AddPrefab("Buildings" + n,
                [n](GameObject& o) { BuildBackdrop(o, "background/level" + n + "_buildings.svg", "Buildings", 0); });
  }
  // The ground's strips are its children (colliders without bodies of their
  // own), so the plane meets one object, the ground, wherever it lands.
  r.AddPrefab("StaticGround", [](GameObject& o) {
    OnLayer(o, "Ground");
    AddBody(o, BodyType::Static, 0);
  });
  // An invisible wall; the scene gives it its box.
  r.AddPrefab("Wall", [](GameObject& o) {
    AddBody(o, BodyType::Static, 0);
    o.AddComponent<BoxCollider>();
  });
  r.AddPrefab("FinishArch", [](GameObject& o) { Sprite(o, "finish/finish_arch.svg", "Default", 2); });
}

}  // namespace wl::content::prefabs

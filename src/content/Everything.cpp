/*
 * Fills a registry with all that content is built from: the engine's own components, then the
 * game's components, then its prefab builders. RegisterEverything is the entry point and passes
 * the same registry through the three steps.
 */
#include "content/Registry.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "engine/WorldText.h"

namespace wl::content {

// These two are declared here and not in an included header, so a change to either signature must
// be made here as well; a mismatch would show only when linking.
void RegisterGame(Registry& r);     // the game's components
void RegisterPrefabs(Registry& r);  // the game's prefab builders

namespace {
// Local to this file, unlike the two above. An engine component added later needs its line here to
// be registered under a name.
void RegisterEngine(Registry& r) {
  r.AddComponent<Camera>("Camera");
  r.AddComponent<SpriteRenderer>("SpriteRenderer");
  r.AddComponent<LineRenderer>("LineRenderer");
  r.AddComponent<WorldText>("WorldText");
  r.AddComponent<ParticleEffect>("ParticleEffect");
  r.AddComponent<Body>("Body");
  r.AddComponent<BoxCollider>("BoxCollider");
  r.AddComponent<CircleCollider>("CircleCollider");
  r.AddComponent<CapsuleCollider>("CapsuleCollider");
  r.AddComponent<PolygonCollider>("PolygonCollider");
  r.AddComponent<EdgeCollider>("EdgeCollider");
  r.AddComponent<Animator>("Animator");
  r.AddComponent<SimpleAnimation>("SimpleAnimation");
  r.AddComponent<AudioSource>("AudioSource");
  r.AddComponent<Canvas>("Canvas");
  r.AddComponent<RectTransform>("RectTransform");
  r.AddComponent<CanvasGroup>("CanvasGroup");
  r.AddComponent<Image>("Image");
  r.AddComponent<Text>("Text");
  r.AddComponent<Shadow>("Shadow");
  r.AddComponent<Button>("Button");
  r.AddComponent<Toggle>("Toggle");
  r.AddComponent<ToggleGroup>("ToggleGroup");
  r.AddComponent<EventTrigger>("EventTrigger");
  r.AddComponent<ScrollList>("ScrollList");
  r.AddComponent<KeyBinding>("KeyBinding");
}
}  // namespace

void RegisterEverything(Registry& r) {
  RegisterEngine(r);
  RegisterGame(r);
  RegisterPrefabs(r);
}

}  // namespace wl::content

/*
 * Runs a real engine against a device that writes down its calls, and checks what is drawn, in
 * which order and at which pixels. Tests build cameras and renderers with the fixture's helpers,
 * then move on in one of two ways: StepFixed updates visibility, particles and destruction, while
 * DrawFrame empties the record and runs a frame of zero length. A camera at the origin puts world
 * (0, 0) at pixel (640, 360) with 100 px per unit and y pointing up, so the expected pixels can be
 * worked out by hand.
 */
#include "engine/Graphics.h"

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "engine/render/RenderFixture.h"

namespace wl {
namespace {

// Adding this to an object does two things: it counts departures and, being a listener, it makes
// the object's visibility tracked in the first place.
class CountsInvisible : public Component {
 public:
  int calls = 0;
  void OnBecameInvisible() override { ++calls; }
};

class GraphicsTest : public ::testing::Test {
 protected:
  // The device goes in as a plain pointer and the art as a folder path, so both must be set before
  // a test runs its first frame. At 100 px per unit wide.svg measures 2x1 units.
  GraphicsTest() {
    art.WriteHalves("box.svg", 100, 100, "#ff0000", "#0000ff");  // 1x1 unit
    art.WriteHalves("wide.svg", 200, 100, "#ff0000", "#0000ff");
    e.Get<Assets>().SetRoot(art.root());
    e.Get<Graphics>().SetDevice(&device);
  }
  Camera& AddCamera(const char* name, float depth, Vec2 at = {}) {
    GameObject& o = e.CreateObject(name);
    o.transform().SetPosition(at);
    Camera& c = o.AddComponent<Camera>();
    // This is half the view's height: 720 / (2 * 3.6) = 100 px per unit, which leaves 6.4 units to
    // each side of the centre.
    c.orthographicSize = 3.6f;  // 100 px per unit on the 1280x720 device
    c.depth = depth;
    return c;
  }
  SpriteRenderer& AddSprite(const char* name, const char* art, Vec2 at = {}) {
    GameObject& o = e.CreateObject(name);
    o.transform().SetPosition(at);
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite = art;
    return s;
  }
  // Empties calls and images but not lines or lineWidths, so a test that counts lines over several
  // frames clears them itself.
  void DrawFrame() {
    device.calls.clear();
    device.images.clear();
    e.Frame(0);
  }

  // Members are destroyed in reverse order, so the engine goes first, while the device it points
  // to and the art folder still exist.
  test::ArtFolder art;
  test::RecordingDevice device;
  Engine e;
};

TEST_F(GraphicsTest, LeavingTheOnlyViewSendsOnBecameInvisibleOnceHeadless) {
  // Visibility belongs to the fixed step and needs no device, so the callback also works in a run
  // that draws nothing.
  e.Get<Graphics>().SetDevice(nullptr);
  AddCamera("Cam", 0);
  SpriteRenderer& s = AddSprite("Dog", "box.svg", {0, 0});
  auto& counter = s.gameObject().AddComponent<CountsInvisible>();
  e.StepFixed();
  EXPECT_TRUE(s.isVisible);
  // The view reaches x = 6.4; a 1-unit box centred at 6.8 still pokes in.
  s.transform().SetPosition({6.8f, 0});
  e.StepFixed();
  EXPECT_TRUE(s.isVisible);
  EXPECT_EQ(counter.calls, 0);
  // At 6.8 the box's left edge was 6.3, inside 6.4; here it is 6.5, so the whole box is outside.
  s.transform().SetPosition({7.0f, 0});
  e.StepFixed();
  EXPECT_FALSE(s.isVisible);
  EXPECT_EQ(counter.calls, 1);
  // The callback marks the change from seen to unseen, not the state, so staying outside adds no
  // calls.
  for (int i = 0; i < 5; ++i) e.StepFixed();
  EXPECT_EQ(counter.calls, 1);

  // Coming back and leaving again is a new departure.
  s.transform().SetPosition({0, 0});
  e.StepFixed();
  // Leaves through the bottom this time: the view ends at y = -3.6.
  s.transform().SetPosition({0, -20});
  e.StepFixed();
  EXPECT_EQ(counter.calls, 2);
}

TEST_F(GraphicsTest, VisibilityCountsOnlyCamerasThatDrawTheLayerAndIgnoresSwitchingOff) {
  Camera& cam = AddCamera("Cam", 0);
  SpriteRenderer& s = AddSprite("Thing", "box.svg");
  auto& counter = s.gameObject().AddComponent<CountsInvisible>();
  s.gameObject().SetLayer(8);
  // Takes layer 8 out of the mask. The sprite stands in the middle of the view, so the mask alone
  // keeps it unseen.
  cam.cullingMask = ~(1u << 8);
  e.StepFixed();
  EXPECT_FALSE(s.isVisible);  // never seen, so never left
  cam.cullingMask = 1u << 8;
  e.StepFixed();
  EXPECT_TRUE(s.isVisible);
  // Switching the renderer off clears isVisible but is not a departure, so the count stays at 0.
  s.SetEnabled(false);
  e.StepFixed();
  EXPECT_FALSE(s.isVisible);
  EXPECT_EQ(counter.calls, 0);
  // The sprite has to be seen again first, or losing the camera below would have nothing to end.
  s.SetEnabled(true);
  e.StepFixed();
  cam.gameObject().SetActive(false);  // no camera sees it any more
  e.StepFixed();
  EXPECT_EQ(counter.calls, 1);
}

TEST_F(GraphicsTest, OnlyObjectsWithAListenerAreWatchedWhicheverCameFirst) {
  e.Get<Graphics>().SetDevice(nullptr);
  AddCamera("Cam", 0);
  SpriteRenderer& unheard = AddSprite("Tree", "box.svg");
  // The listener before the sprite, on an object made in a batch.
  CountsInvisible* early = nullptr;
  SpriteRenderer* late = nullptr;
  {
    // Components made inside the batch wake when the scope closes, so the listener exists before
    // its sprite does. The raw pointers stay good afterwards because the object is not destroyed.
    Engine::Batch batch(e);
    GameObject& o = e.CreateObject("Dog");
    early = &o.AddComponent<CountsInvisible>();
    late = &o.AddComponent<SpriteRenderer>();
    late->sprite = "box.svg";
  }
  e.StepFixed();
  EXPECT_FALSE(unheard.isVisible) << "nobody listens, so nobody looks";
  EXPECT_TRUE(late->isVisible);
  // Both sprites leave together, but one of them has a listener to tell.
  late->transform().SetPosition({30, 0});
  unheard.transform().SetPosition({30, 0});
  e.StepFixed();
  EXPECT_EQ(early->calls, 1);

  // A listener that joins an object already on screen is heard from then on.
  auto& joined = unheard.gameObject().AddComponent<CountsInvisible>();
  unheard.transform().SetPosition({0, 0});
  e.StepFixed();
  EXPECT_TRUE(unheard.isVisible);
  unheard.transform().SetPosition({0, 30});
  e.StepFixed();
  EXPECT_EQ(joined.calls, 1);
}

TEST_F(GraphicsTest, TheMainCameraFollowsDepthChangesAndSwitchingOff) {
  Camera& low = AddCamera("Low", 0);
  Camera& high = AddCamera("High", 1);
  Graphics& g = e.Get<Graphics>();
  EXPECT_EQ(g.mainCamera(), &high);
  // The depth is assigned with no further call, and the next query must already reflect it.
  low.depth = 2;
  EXPECT_EQ(g.mainCamera(), &low);
  // The list runs from low depth to high, the drawing order, so the main camera is its last entry.
  EXPECT_EQ(g.ActiveCameras(), (std::vector<Camera*>{&high, &low}));
  low.gameObject().SetActive(false);
  EXPECT_EQ(g.mainCamera(), &high);
  // Destruction is settled by the step. With high gone and low still switched off, no camera is
  // left.
  e.Destroy(high.gameObject());
  e.StepFixed();
  EXPECT_EQ(g.mainCamera(), nullptr);
}

TEST_F(GraphicsTest, InvisibleHandlerMayDestroyItsObject) {
  AddCamera("Cam", 0);
  SpriteRenderer& s = AddSprite("Dog", "box.svg");
  struct SelfDestroy : Component {
    // Destroys the object from inside the visibility pass that is calling it, so that pass must
    // survive losing an entry.
    void OnBecameInvisible() override { engine().Destroy(gameObject()); }
  };
  s.gameObject().AddComponent<SelfDestroy>();
  // The handle tells whether the object is alive; the reference s must not be used once the object
  // has gone.
  Handle<GameObject> dog(&s.gameObject());
  e.StepFixed();
  s.transform().SetPosition({50, 0});
  e.StepFixed();
  EXPECT_FALSE(dog);
  e.StepFixed();  // the renderer left the lists with its object
}

TEST_F(GraphicsTest, DrawsCamerasByDepthAndSpritesByLayerOrderThenAge) {
  Camera& main = AddCamera("Main", 0);
  // Main draws second, so a clear of its own would wipe out the cloud drawn by the camera at depth
  // -2.
  main.clearMode = Camera::ClearMode::None;
  Camera& clouds = AddCamera("Clouds", -2);
  clouds.backgroundColor = *Color::FromHex("#c7a3e1");
  clouds.cullingMask = 1u << 9;
  main.cullingMask = ~(1u << 9);

  AddSprite("cloud", "box.svg").gameObject().SetLayer(9);
  SpriteRenderer& front = AddSprite("front", "box.svg");
  front.sortingLayer = "Foreground";
  SpriteRenderer& high = AddSprite("high", "box.svg");
  high.sortingOrder = 5;
  // These two tie on layer and order, so the older one is drawn first.
  AddSprite("first", "box.svg");
  AddSprite("second", "box.svg");
  SpriteRenderer& back = AddSprite("back", "box.svg");
  back.sortingLayer = "Background";
  SpriteRenderer& unknown = AddSprite("unknown", "box.svg");
  unknown.sortingLayer = "NoSuchLayer";  // sorts as Default
  // Order 1 in Default puts it after first and second, which have order 0, and before high, which
  // has 5.
  unknown.sortingOrder = 1;
  AddSprite("empty", "");

  DrawFrame();
  std::vector<std::string> names;
  for (const ImageDraw& d : device.images) names.push_back(d.image);
  // One begin, one clear and seven images make nine. The sprite with no art name adds no draw, and
  // Frame does not present by itself.
  ASSERT_EQ(device.calls.size(), 9u);
  EXPECT_EQ(device.calls[0], "begin");
  EXPECT_EQ(device.calls[1], "clear #c7a3e1");  // only the first camera clears
  EXPECT_EQ(e.Get<Graphics>().lastDrawCount(), 7);

  // Recover the order from the objects: the draws carry no names, so sort by x.
  int x = -3;
  // The names are listed in the expected drawing order and get x from -3 to 3, so a correct order
  // shows as strictly rising dst.x.
  for (const char* n : {"cloud", "back", "first", "second", "unknown", "high", "front"})
    e.Find(n)->transform().SetPosition({static_cast<float>(x++), 0});
  DrawFrame();
  ASSERT_EQ(device.images.size(), 7u);
  for (size_t i = 1; i < device.images.size(); ++i)
    EXPECT_LT(device.images[i - 1].dst.x, device.images[i].dst.x) << "draw " << i;
}

TEST_F(GraphicsTest, SpritePlacementSizeFlipsAndCulling) {
  AddCamera("Cam", 0, {10, 0});
  SpriteRenderer& s = AddSprite("wide", "wide.svg", {11, 1});
  // The sign of the scale turns into a flip and its magnitude into size, so the width stays
  // positive.
  s.transform().SetLocalScale({-0.5f, 2});
  s.transform().SetLocalRotation(30);
  s.flipY = true;
  AddSprite("far", "box.svg", {30, 0});
  DrawFrame();
  ASSERT_EQ(device.images.size(), 1u);  // the far one is culled
  // The sprite is one unit right of and one above the camera at (10, 0): 640 + 100 = 740 and 360 -
  // 100 = 260.
  const ImageDraw& d = device.images[0];
  // 2x1 units scaled by 0.5 x 2 is 1x2 units = 100x200 px, centred at (740, 260).
  EXPECT_FLOAT_EQ(d.dst.w, 100);
  EXPECT_FLOAT_EQ(d.dst.h, 200);
  EXPECT_FLOAT_EQ(d.dst.x + d.dst.w / 2, 740);
  EXPECT_FLOAT_EQ(d.dst.y + d.dst.h / 2, 260);
  EXPECT_FLOAT_EQ(d.rotationDeg, 30);
  EXPECT_TRUE(d.flipX);  // from the negative scale
  EXPECT_TRUE(d.flipY);

  // An explicit size replaces the art's; missing art still takes one unit.
  s.size = {4, 1};
  s.transform().SetLocalScale({1, 1});
  s.transform().SetLocalRotation(90);
  Rect b;
  // The bounds are those of the turned sprite: 4x1 turned by 90 degrees is 1 wide and 4 high.
  ASSERT_TRUE(s.WorldBounds(e.Get<Graphics>(), b));
  EXPECT_NEAR(b.w, 1, 1e-5);
  EXPECT_NEAR(b.h, 4, 1e-5);
  SpriteRenderer& lost = AddSprite("lost", "no/such.svg");
  EXPECT_EQ(lost.WorldSize(e.Get<Graphics>()), (Vec2{1, 1}));
}

TEST_F(GraphicsTest, NothingIsDrawnWithoutDrawingOrADevice) {
  AddCamera("Cam", 0);
  AddSprite("a", "box.svg");
  // Switching drawing off silences both Frame and Present, although a device is set.
  e.Get<Graphics>().SetDrawing(false);
  DrawFrame();
  EXPECT_TRUE(device.calls.empty());
  e.Get<Graphics>().Present();
  EXPECT_TRUE(device.calls.empty());
  e.Get<Graphics>().SetDrawing(true);
  DrawFrame();
  e.Get<Graphics>().Present();
  EXPECT_EQ(device.calls.back(), "present");
}

TEST_F(GraphicsTest, LineRendererDrawsInWorldOrLocalSpace) {
  AddCamera("Cam", 0);
  GameObject& o = e.CreateObject("Plane");
  o.transform().SetPosition({1, 1});
  auto& line = o.AddComponent<LineRenderer>();
  line.width = 0.05f;
  // The count comes first because a position outside it is dropped, as index 7 is below.
  line.SetPositionCount(2);
  line.SetPosition(0, {0, 3});
  line.SetPosition(1, {0, -3.45f});
  line.SetPosition(7, {9, 9});  // out of range: ignored
  DrawFrame();
  ASSERT_EQ(device.lines.size(), 1u);
  // World y 3 lands at 360 - 300 = 60 and -3.45 at 360 + 345 = 705; the width scales too, 0.05 *
  // 100 = 5 px.
  EXPECT_FLOAT_EQ(device.lines[0][0].x, 640);
  EXPECT_FLOAT_EQ(device.lines[0][0].y, 60);
  EXPECT_FLOAT_EQ(device.lines[0][1].y, 705);
  EXPECT_FLOAT_EQ(device.lineWidths[0], 5);
  // The points now count from the object at (1, 1), which moves the first one from x 640 to 740.
  line.useWorldSpace = false;
  device.lines.clear();
  DrawFrame();
  ASSERT_EQ(device.lines.size(), 1u);
  EXPECT_FLOAT_EQ(device.lines[0][0].x, 740);
  line.SetEnabled(false);
  device.lines.clear();
  DrawFrame();
  EXPECT_TRUE(device.lines.empty());
}

TEST_F(GraphicsTest, ParticlesRestartOnActivationAndRepeatExactly) {
  // The batch closes as the lambda returns, so the effect has woken and its burst is out by the
  // time the caller gets the pointer.
  auto run = [&](Engine& eng) {
    Engine::Batch batch(eng);  // fields are set before the effect wakes, as a scene does
    GameObject& o = eng.CreateObject("Sparks");
    auto& p = o.AddComponent<ParticleEffect>();
    p.burst = 5;
    p.rate = 50;
    p.duration = 0.2f;
    p.lifetime = 0.5f;
    return &p;
  };
  ParticleEffect* p = run(e);
  EXPECT_EQ(p->particles().size(), 5u);  // the burst comes with the activation
  for (int i = 0; i < 10; ++i) e.StepFixed();  // 0.2 s: 5 + 10 emitted
  EXPECT_FALSE(p->emitting());
  // The 0.5 s lifetime outlasts these 0.2 s, so no particle has died yet.
  EXPECT_EQ(p->particles().size(), 15u);
  // Another 0.6 s makes 0.8 s in all; particles emitted at 0.2 s are gone by 0.7 s.
  for (int i = 0; i < 30; ++i) e.StepFixed();
  EXPECT_FALSE(p->isPlaying());
  p->gameObject().SetActive(false);
  p->gameObject().SetActive(true);
  EXPECT_TRUE(p->emitting());
  EXPECT_EQ(p->particles().size(), 5u);

  // Two fresh engines must give equal positions, although one has drawn an extra random number.
  Engine a, b;
  ParticleEffect* pa = run(a);
  ParticleEffect* pb = run(b);
  b.random().Next();  // the game's own draws do not touch the effect
  for (int i = 0; i < 7; ++i) {
    a.StepFixed();
    b.StepFixed();
  }
  ASSERT_EQ(pa->particles().size(), pb->particles().size());
  for (size_t i = 0; i < pa->particles().size(); ++i)
    EXPECT_EQ(pa->particles()[i].position, pb->particles()[i].position);

  // Straight right at 1 unit/s under a pull of 10 down.
  p->speedMin = p->speedMax = 1;
  p->spread = 0;
  p->direction = 0;
  p->gravity = {0, -10};
  // Play starts afresh, so the particles looked at below were born with the new speed and
  // direction.
  p->Play();
  for (int i = 0; i < 5; ++i) e.StepFixed();
  EXPECT_NEAR(p->particles()[0].velocity.x, 1, 1e-5);
  // Five steps of 0.02 s under -10 give a vertical speed of -1, while the sideways speed stays as
  // it was.
  EXPECT_NEAR(p->particles()[0].velocity.y, -1, 1e-4);
}

}  // namespace
}  // namespace wl

/*
 * Gives a test a fresh engine with one loaded scene and raw pointers into it. Building a Level
 * resets the process-wide state, points the assets at the scratch folder, registers Build as the
 * scene's builder and loads the scene at once, so the pointers are filled before the constructor
 * returns. Build makes things in the order they are needed: the plane is wired to the ground, text
 * and line made before it, and the character comes last. From then on the test moves time itself
 * with Step or Frame, and calls Go to end the forced idle.
 */
#pragma once
// A small level built in code: flat ground whose top is y = 0, one character
// with its cameras, ground check and puff, the plane, the control panel with
// its buttons and texts, a surface probe, the rebirth panel and the pause
// button. Assets come from a scratch folder holding a character animator
// (the nine flags, an idle state and a one-second "PlayerBlow") and copies
// of the few sound recipes whose lengths the tests rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/Animation.h"
#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Physics.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "game/channel/AnalyticsController.h"
#include "game/menus/DidNotPlayButtonController.h"
#include "game/plane/PlaneController.h"
#include "game/plane/WindforceTextUpdater.h"
#include "game/player/AirController.h"
#include "game/player/HUDCanvasController.h"
#include "game/player/NurseAirController.h"
#include "game/player/PitController.h"
#include "game/player/PlayerChooser.h"
#include "game/player/PlayerController.h"
#include "game/player/SurfaceChecker.h"

namespace level_fixture {

constexpr int kGroundLayer = 8;
constexpr int kPlayerLayer = 9;
constexpr int kPlaneLayer = 10;
constexpr int kAirLayer = 11;
/// Half the character's height: standing on the ground its origin is at this y.
constexpr float kStandY = 0.54f;

inline std::filesystem::path ScratchAssets() {
  // Made once a process and removed with everything in it when the process ends.
  struct Folder {
    std::filesystem::path path;
    // The error_code overload reports a failed removal instead of throwing; an exception leaving a
    // destructor would end the process.
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  // The lambda returns only the path, which initialises the member directly. No temporary Folder
  // exists whose destructor could delete the directory early.
  static const Folder root{[] {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("windloft_player_assets_" + std::to_string(::getpid()));
    fs::create_directories(dir / "anim/controllers");
    fs::create_directories(dir / "sounds");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can load it. Its directory has to exist by now, because ofstream doesn't
    // create one. Of the nine flags only "blowing" drives a transition; the others can change
    // without leaving the current state.
    std::ofstream(dir / "anim/controllers/player.json") << R"({
      "parameters": {"idling": false, "moving": false, "jumping": false, "inhaling": false, "blowing": false,
                     "isDead": false, "loving": false, "tripping": false, "shitting": false},
      "states": [{"name": "PlayerIdle"}, {"name": "PlayerBlow"}],
      "defaultState": "PlayerIdle",
      "transitions": [
        {"from": "PlayerIdle", "to": "PlayerBlow", "conditions": {"blowing": true}},
        {"from": "PlayerBlow", "to": "PlayerIdle", "conditions": {"blowing": false}}
      ]})";
    const fs::path shipped = wl::Assets::DefaultRoot() / "sounds";
    // Overwriting lets a folder left behind under the same process id be reused. A recipe that
    // can't be copied throws here rather than leaving a test without its sound.
    for (const char* s : {"dead", "ah"}) fs::copy_file(shipped / (std::string(s) + ".json"), dir / "sounds" / (std::string(s) + ".json"),
                                                       fs::copy_options::overwrite_existing);
    return dir;
  }()};
  return root.path;
}

/// Adds the character's controller: PlayerController or one of its variants.
using CharacterFactory = std::function<PlayerController&(wl::GameObject&)>;

// T has to derive from PlayerController, since the new component is handed back as a reference to
// that base.
template <class T>
CharacterFactory Character() {
  return [](wl::GameObject& o) -> PlayerController& { return o.AddComponent<T>(); };
}

// Stays an aggregate so a test can name just what it changes, as in {.playerAt = {0, 30}};
// designated initialisers must follow the order of declaration.
struct LevelOptions {
  std::string scene = "Level1";
  CharacterFactory character = Character<PlayerController>();
  bool nurseAir = false;
  wl::Vec2 playerAt{0, kStandY};
  wl::Vec2 planeAt{-20, 8};
  float planeGravity = 0;  ///< the plane hangs unless a test wants it to fall
};

class Level {
 public:
  // The root is set before the load because Build names its animator controller and clips relative
  // to it. The scene builder captures this, so a Level must stay at its address while the scene
  // can still be loaded.
  explicit Level(LevelOptions o = {}) : options(std::move(o)) {
    wl::ResetProcessStatics();
    engine.Get<wl::Assets>().SetRoot(ScratchAssets());
    engine.RegisterScene(options.scene, [this](wl::Engine& e) { Build(e); });
    engine.LoadSceneNow(options.scene);
  }

  // The fixed seed gives each Level the same starting point, so a test doesn't vary from run to
  // run through it.
  wl::Engine engine{wl::EngineOptions{.seed = 7}};
  LevelOptions options;

  // The objects and components a test reaches for.
  wl::GameObject* playerObject = nullptr;
  // Typed as the base even when options.character built a variant.
  PlayerController* player = nullptr;
  wl::Body* playerBody = nullptr;
  wl::Animator* animator = nullptr;
  wl::SpriteRenderer* playerSprite = nullptr;
  wl::GameObject* mainCamera = nullptr;
  wl::GameObject* air = nullptr;
  wl::CapsuleCollider* airCollider = nullptr;
  wl::GameObject* planeObject = nullptr;
  PlaneController* plane = nullptr;
  wl::Body* planeBody = nullptr;
  wl::LineRenderer* line = nullptr;
  wl::GameObject* groundObject = nullptr;
  HUDCanvasController* hud = nullptr;
  wl::Button* jumpButton = nullptr;
  wl::EventTrigger* jumpTrigger = nullptr;
  wl::Button* blowButton = nullptr;
  wl::EventTrigger* blowTrigger = nullptr;
  wl::Image* powerBarImage = nullptr;
  wl::Text* distanceText = nullptr;
  wl::Text* scoreText = nullptr;
  wl::Text* windText = nullptr;
  wl::GameObject* rebirthConfirm = nullptr;
  wl::Button* pauseButton = nullptr;
  SurfaceChecker* surface = nullptr;
  wl::AudioSource* deadSound = nullptr;
  wl::AudioSource* ahSound = nullptr;
  wl::AudioSource* jumpSound = nullptr;

  wl::Physics& physics() { return engine.Get<wl::Physics>(); }
  wl::Input& input() { return engine.Get<wl::Input>(); }

  // Runs fixed steps alone, without moving the input and sound clocks. That is enough for tilt,
  // which tests set and then read back after a Step; an axis value needs Frame.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.StepFixed();
  }
  /// One frame of 0.02 s: input and sound clocks move, and one fixed step runs.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }

  /// What the countdown's go signal does.
  void Go() {
    // The character and the plane each hold their own forced idle, so both have to be released.
    player->EnableBlowButton();
    player->EnableJumpButton();
    player->OutOfForcedIdleState();
    plane->OutOfForcedIdleState();
  }

  /// Moves the character at once, as a throw or a test would.
  void PlacePlayer(wl::Vec2 p) { playerObject->transform().SetPosition(p); }

  // Adds a pit to the loaded level. The batch stays open until the return, so the objects, their
  // components and the three controller fields are all set up inside it.
  wl::GameObject& AddPit(float x) {
    wl::Engine::Batch batch(engine);
    // The cast drops the fraction: x = 3.7 gives "Pit3", the same name a pit at x = 3 gets.
    wl::GameObject& pit = engine.CreateObject("Pit" + std::to_string(static_cast<int>(x)));
    pit.transform().SetPosition({x, 1});
    auto& box = pit.AddComponent<wl::BoxCollider>();
    // Centred on y = 1 with height 2, the trigger reaches from the ground's top at 0 up to 2, and
    // half a unit to each side of x.
    box.SetSize({1, 2});
    box.SetIsTrigger(true);
    wl::GameObject& fakePlayer = engine.CreateObject("FakePlayer", &pit);
    auto& fakeAnimator = fakePlayer.AddComponent<wl::Animator>();
    (void)fakeAnimator;
    wl::GameObject& fakePlane = engine.CreateObject("FakePlane", &pit);
    fakePlane.AddComponent<wl::SpriteRenderer>();
    auto& c = pit.AddComponent<PitController>();
    c.plane = planeObject;
    c.fakePlayer = &fakePlayer;
    c.fakePlane = &fakePlane;
    return pit;
  }

 private:
  // Runs inside LoadSceneNow and fills the public pointers. Keep the order when adding objects: a
  // pointer copied into a controller before its target is created would still be null.
  void Build(wl::Engine& e) {
    wl::Physics& ph = e.Get<wl::Physics>();
    // The character and the plane pass through each other; the puff meets the plane.
    ph.SetLayerCollision(kPlayerLayer, kPlaneLayer, false);
    ph.SetLayerCollision(kAirLayer, kGroundLayer, false);
    // The puff's capsule starts 0.25 right of the character's origin (1 - 1.5 / 2) while the
    // character's box reaches 0.3, so the two overlap. Without this line the puff would meet its
    // own character.
    ph.SetLayerCollision(kAirLayer, kPlayerLayer, false);

    groundObject = &e.CreateObject("Ground");
    groundObject->SetLayer(kGroundLayer);
    // Half of the height 2 below zero puts the top at y = 0, the level that kStandY is measured
    // from.
    groundObject->transform().SetPosition({0, -1});
    groundObject->AddComponent<wl::BoxCollider>().SetSize({2000, 2});

    wl::GameObject& probe = e.CreateObject("SurfaceChecker");
    surface = &probe.AddComponent<SurfaceChecker>();
    surface->whatIsSurface = wl::LayerBit(kGroundLayer);

    auto sound = [&](const char* name, const char* clip) {
      auto& s = e.CreateObject(name).AddComponent<wl::AudioSource>();
      s.clip = clip;
      return &s;
    };
    deadSound = sound("DeadSound", "dead");
    ahSound = sound("AhSound", "ah");
    jumpSound = sound("JumpSound", "");

    // The control panel.
    wl::GameObject& hudObject = e.CreateObject("HUD");
    // The pointers come in by reference, so each call fills two Level members. Button and
    // EventTrigger sit on the same object because tests check that both are switched together.
    auto button = [&](const char* name, wl::Button*& b, wl::EventTrigger*& t) {
      wl::GameObject& o = e.CreateObject(name, &hudObject);
      b = &o.AddComponent<wl::Button>();
      t = &o.AddComponent<wl::EventTrigger>();
    };
    button("JumpButton", jumpButton, jumpTrigger);
    button("BlowButton", blowButton, blowTrigger);
    wl::GameObject& bar = e.CreateObject("PowerBar", &hudObject);
    powerBarImage = &bar.AddComponent<wl::Image>();
    powerBarImage->fillAmount = 0;
    distanceText = &e.CreateObject("DistanceText", &hudObject).AddComponent<wl::Text>();
    scoreText = &e.CreateObject("ScoreText", &hudObject).AddComponent<wl::Text>();
    wl::GameObject& wind = e.CreateObject("WindText", &hudObject);
    windText = &wind.AddComponent<wl::Text>();
    wind.AddComponent<WindforceTextUpdater>();
    hud = &hudObject.AddComponent<HUDCanvasController>();
    // The controller takes the object, while powerBarImage points at the Image on it.
    hud->powerBar = &bar;

    rebirthConfirm = &e.CreateObject("RebirthConfirm");
    rebirthConfirm->SetActive(false);
    wl::GameObject& pause = e.CreateObject("DidNotPlayButton");
    pauseButton = &pause.AddComponent<wl::Button>();
    pause.AddComponent<DidNotPlayButtonController>();

    // The plane.
    planeObject = &e.CreateObject("Plane");
    planeObject->SetTag("Plane");
    planeObject->SetLayer(kPlaneLayer);
    planeObject->transform().SetPosition(options.planeAt);
    planeBody = &planeObject->AddComponent<wl::Body>();
    // With the default scale of 0 the plane stays at planeAt instead of dropping while a test
    // watches the character.
    planeBody->SetGravityScale(options.planeGravity);
    planeBody->SetFreezeRotation(true);
    auto& planeBox = planeObject->AddComponent<wl::BoxCollider>();
    planeBox.SetSize({0.8f, 0.3f});
    planeBox.SetFriction(0);
    planeObject->AddComponent<wl::SpriteRenderer>().sprite = "plane/plane.svg";
    wl::GameObject& lineObject = e.CreateObject("MarkerLine");
    line = &lineObject.AddComponent<wl::LineRenderer>();
    plane = &planeObject->AddComponent<PlaneController>();
    plane->ground = groundObject;
    plane->windforceText = windText;
    plane->line = line;

    // The character: cameras first, then the ground check and the puff.
    playerObject = &e.CreateObject("Player");
    playerObject->SetTag("Player");
    playerObject->SetLayer(kPlayerLayer);
    playerObject->transform().SetPosition(options.playerAt);
    // As children of the character, the cameras, the ground check and the puff move along with it,
    // PlacePlayer included.
    mainCamera = &e.CreateObject("MainCamera", playerObject);
    mainCamera->AddComponent<wl::Camera>().orthographicSize = 5;
    e.CreateObject("BuildingsCamera", playerObject).AddComponent<wl::Camera>();
    e.CreateObject("CloudsCamera", playerObject).AddComponent<wl::Camera>();
    wl::GameObject& feet = e.CreateObject("GroundCheck", playerObject);
    // Puts the check at the bottom of the box: with the origin at 0.54 it lies at y = 0, right on
    // the ground's top.
    feet.transform().SetLocalPosition({0, -kStandY});
    air = &e.CreateObject("Air", playerObject);
    air->SetLayer(kAirLayer);
    air->transform().SetLocalPosition({1, 0.5f});
    airCollider = &air->AddComponent<wl::CapsuleCollider>();
    airCollider->SetSize({1.5f, 1});
    airCollider->SetDirection(wl::CapsuleDirection::Horizontal);
    airCollider->SetIsTrigger(true);
    // Both branches are lvalues and the nurse's type converts to its base, so this refers to the
    // component itself and not to a copy.
    AirController& airController =
        options.nurseAir ? air->AddComponent<NurseAirController>() : air->AddComponent<AirController>();
    airController.plane = planeObject;

    playerBody = &playerObject->AddComponent<wl::Body>();
    // Tests calculate with this scale: gravity adds 9.81 * 4 * 0.02, about 0.785, to the falling
    // speed in one step. Changing it here breaks their expected velocities.
    playerBody->SetGravityScale(4);
    playerBody->SetFreezeRotation(true);
    auto& box = playerObject->AddComponent<wl::BoxCollider>();
    box.SetSize({0.6f, 2 * kStandY});
    // Friction with the ground would slow the body, and tests expect its horizontal velocity to
    // match the controller's speed.
    box.SetFriction(0);
    playerSprite = &playerObject->AddComponent<wl::SpriteRenderer>();
    animator = &playerObject->AddComponent<wl::Animator>();
    // Has to match the path ScratchAssets writes, relative to the asset root.
    animator->controller = "anim/controllers/player.json";
    // The controller is added once the body, box, sprite and animator are on the object. Its
    // references follow below, before a test runs any step.
    player = &options.character(*playerObject);
    player->groundCheck = &feet;
    // Only the ground's layer counts as ground, so being over the plane doesn't make the character
    // grounded.
    player->whatIsGround = wl::LayerBit(kGroundLayer);
    player->surfaceChecker = surface;
    player->air = air;
    player->rebirthConfirm = rebirthConfirm;
    player->hud = &hudObject;
    player->jumpButton = jumpButton;
    player->blowButton = blowButton;
    player->plane = planeObject;
    player->jumpSound = jumpSound;
    player->deadSound = deadSound;
    player->ahSound = ahSound;
    player->distanceText = distanceText;
    player->scoreText = scoreText;
    player->didNotPlayButton = &pause;
    // Set here because the plane is created after the panel.
    hud->plane = planeObject;
  }
};

}  // namespace level_fixture

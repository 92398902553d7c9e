#pragma once
// A small level built in code: ground, the character with its three cameras,
// the plane, the two control buttons, the pause button, an empty cats
// container. Cases add what they exercise through `extra` and step it with a
// fixed seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "game/menus/DidNotPlayButtonController.h"
#include "game/plane/PlaneController.h"
#include "game/player/PlayerController.h"

namespace minilevel {

constexpr int kGroundLayer = 8;
constexpr int kPlayerLayer = 9;
constexpr int kPlaneLayer = 10;
constexpr int kHazardLayer = 11;

/// Where the character stands at the start: on the ground, whose top is y = 0.
constexpr wl::Vec2 kPlayerStart{0, 0.5f};
constexpr wl::Vec2 kPlaneStart{2, 3};

/// An animator controller with the flags and states these cases look at.
inline std::string TestController() {
  // One file per process: tests run side by side, and one's write must
  // never be another's half-read file. It goes when the process ends.
  struct File {
    File() : path((std::filesystem::temp_directory_path() /
                   ("windloft-minilevel-controller-" + std::to_string(::getpid()) + ".json"))
                      .string()) {
      std::ofstream(path) << R"({"parameters":{"idling":false,"moving":false,"jumping":false,"inhaling":false,)"
                             R"("blowing":false,"isDead":false,"loving":false,"tripping":false,"shitting":false,)"
                             R"("mercy":false},"states":[{"name":"Idle"},{"name":"LittleGirlAnger"}]})";
    }
    ~File() {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
    std::string path;  // absolute: it does not depend on the assets folder
  };
  static const File file;
  return file.path;
}

class MiniLevel : public ::testing::Test {
 protected:
  void SetUp() override { wl::ResetProcessStatics(); }
  void TearDown() override { wl::ResetProcessStatics(); }

  /// Builds the level (and `extra`, inside the same creation batch) as the scene `name` and loads it.
  void Load(const std::string& name = "Level1", std::function<void(wl::Engine&)> extra = {}) {
    engine.RegisterScene(name, [this, extra](wl::Engine& e) {
      Build(e);
      if (extra) extra(e);
    });
    engine.LoadSceneNow(name);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.StepFixed();
  }
  /// Steps until `done` holds, at most `limit` steps; returns the steps taken or -1.
  int StepUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      engine.StepFixed();
      if (done()) return i;
    }
    return -1;
  }

  static wl::Body& AddBody(wl::GameObject& o, wl::BodyType type, float gravity) {
    auto& b = o.AddComponent<wl::Body>();
    b.SetType(type);
    b.SetGravityScale(gravity);
    return b;
  }
  static wl::BoxCollider& AddBox(wl::GameObject& o, wl::Vec2 size, bool trigger) {
    auto& c = o.AddComponent<wl::BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    return c;
  }
  static wl::Button& AddControl(wl::Engine& e, const char* name, wl::GameObject* parent) {
    wl::GameObject& o = e.CreateObject(name, parent);
    o.AddComponent<wl::EventTrigger>();
    return o.AddComponent<wl::Button>();
  }

  /// Places the character at the finish line and steps until it has finished.
  void ReachFinish() {
    playerBody->SetPosition({300, kPlayerStart.y});
    playerBody->SetVelocity({0, 0});
    ASSERT_GT(StepUntil([&] { return playerController->onFinishLine; }, 50), 0);
  }

  wl::Engine engine{wl::EngineOptions{.seed = 7}};
  wl::GameObject* ground = nullptr;
  wl::GameObject* player = nullptr;
  PlayerController* playerController = nullptr;
  wl::Body* playerBody = nullptr;
  wl::GameObject* mainCamera = nullptr;
  wl::GameObject* buildingsCamera = nullptr;
  wl::GameObject* cloudsCamera = nullptr;
  wl::GameObject* plane = nullptr;
  PlaneController* planeController = nullptr;
  wl::Body* planeBody = nullptr;
  wl::GameObject* cats = nullptr;
  wl::Button* blowButton = nullptr;
  wl::Button* jumpButton = nullptr;
  wl::Button* pauseButton = nullptr;
  DidNotPlayButtonController* pauseController = nullptr;

 private:
  void Build(wl::Engine& e) {
    auto& physics = e.Get<wl::Physics>();
    // Character and plane pass through each other and through hazards' bodies
    // (hazards meet them through triggers, which every layer still reaches).
    physics.SetLayerCollision(kPlayerLayer, kPlaneLayer, false);
    physics.SetLayerCollision(kHazardLayer, kPlaneLayer, false);
    physics.SetLayerCollision(kHazardLayer, kGroundLayer, false);

    ground = &e.CreateObject("Ground");
    ground->SetLayer(kGroundLayer);
    ground->transform().SetPosition({150, -0.5f});
    AddBox(*ground, {1000, 1}, false);

    wl::GameObject& hud = e.CreateObject("HUD");
    hud.AddComponent<wl::Canvas>();
    blowButton = &AddControl(e, "Blow", &hud);
    jumpButton = &AddControl(e, "Jump", &hud);
    pauseButton = &AddControl(e, "Pause", &hud);
    pauseController = &pauseButton->gameObject().AddComponent<DidNotPlayButtonController>();

    cats = &e.CreateObject("Cats");

    plane = &e.CreateObject("Plane");
    plane->SetTag("Plane");
    plane->SetLayer(kPlaneLayer);
    plane->transform().SetPosition(kPlaneStart);
    planeBody = &AddBody(*plane, wl::BodyType::Dynamic, 0.3f);
    AddBox(*plane, {0.6f, 0.3f}, false);
    plane->AddComponent<wl::SpriteRenderer>().sprite = "plane/plane.svg";
    planeController = &plane->AddComponent<PlaneController>();
    planeController->ground = ground;
    planeController->cats = cats;

    player = &e.CreateObject("Player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform().SetPosition(kPlayerStart);
    mainCamera = &e.CreateObject("MainCamera", player);
    mainCamera->AddComponent<wl::Camera>();
    buildingsCamera = &e.CreateObject("BuildingsCamera", player);
    buildingsCamera->AddComponent<wl::Camera>();
    cloudsCamera = &e.CreateObject("CloudsCamera", player);
    cloudsCamera->AddComponent<wl::Camera>();
    wl::GameObject& feet = e.CreateObject("GroundCheck", player);
    feet.transform().SetLocalPosition({0, -0.5f});
    playerBody = &AddBody(*player, wl::BodyType::Dynamic, 1);
    playerBody->SetFreezeRotation(true);
    AddBox(*player, {0.8f, 1}, false);
    player->AddComponent<wl::SpriteRenderer>();
    player->AddComponent<wl::Animator>().controller = TestController();
    playerController = &player->AddComponent<PlayerController>();
    playerController->groundCheck = &feet;
    playerController->whatIsGround = wl::LayerBit(kGroundLayer);
    playerController->jumpButton = jumpButton;
    playerController->blowButton = blowButton;
    playerController->plane = plane;
    playerController->didNotPlayButton = &pauseButton->gameObject();
  }
};

}  // namespace minilevel

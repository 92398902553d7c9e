#pragma once
// How a run starts: which scene comes first, what a level started directly
// finds of a launch through the start screen, and the first scene built once.
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Handle.h"

namespace wl::app {

/// The objects that outlive scene loads (the analytics reporter, the
/// advertising set-up, the channel proxy): the start screen includes this
/// file, and a launch into any other scene builds it before that scene.
inline constexpr const char* kKeptObjectsFile = "scenes/parts/KeptObjects.json";

/// The first scene when none is asked for.
const char* DefaultScene(const Engine& e);

/// When the first scene is not the start screen, does at once what a launch
/// through it would have done: loads the stored progress into the
/// process-wide values, so that nothing stored is overwritten by defaults,
/// and creates the objects that outlive scenes. For callers that load the
/// scene themselves (tests, benchmarks); a launch uses FirstScene.
void LoadProgressBefore(Engine& e, const std::string& firstScene);

/// The launch's first scene, built once. Build() builds it where it will run,
/// with what a launch through the start screen would have left before it
/// (Global's start, the kept objects), and checks it whole; nothing wakes and
/// nothing is stored until Wake(), so that the window and the sound can be
/// opened in between and a scene that cannot be used stops the launch with
/// nothing opened or stored.
class FirstScene {
 public:
  FirstScene(Engine& e, std::string name);
  /// Left unwoken, whatever was built is discarded.
  ~FirstScene();
  FirstScene(const FirstScene&) = delete;
  FirstScene& operator=(const FirstScene&) = delete;

  /// Throws what the scene's load throws (ContentError for a broken file);
  /// nothing of it remains then.
  void Build();
  /// Loads and stores the progress, then wakes everything built, in the
  /// order it was built.
  void Wake();

 private:
  Engine& e_;
  std::string name_;
  std::optional<Engine::Batch> asleep_;
  Handle<GameObject> globalHolder_;
};

}  // namespace wl::app

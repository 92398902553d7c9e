#pragma once
// Soak runs: random but legal input for as long as asked, to shake out
// crashes, leaks and stuck states that no scripted test thinks of.
//
// Every action is one a player could take: the "Horizontal" axis and the
// tilt within their ranges; presses, holds and clicks on UI objects that are
// active, interactable and on top where a finger would touch them (a
// covered button, or one behind the video's film, is never pressed); the
// application sent to the background and brought back; now and then a scene
// load by name, every scene file taking its turn, the start screen most
// often. Buttons that quit the application are left alone, so the run lasts.
// The same seed gives the same actions for the same game.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Engine.h"

namespace wl::app {

class Soak {
 public:
  Soak(Engine& engine, uint64_t seed, std::vector<std::string> scenes);

  /// Called once per frame before Engine::Frame: takes the actions now due.
  void BeforeFrame();

  /// Counts of what was done, scenes seen, resident memory along the way.
  nlohmann::ordered_json Summary() const;

  /// Scene names of the files under the assets' scenes/ folder, sorted.
  static std::vector<std::string> SceneFiles(Engine& engine);

 private:
  struct Held {
    std::string path;
    double until;
  };
  void Act();
  bool PointerOnSomething();
  std::vector<GameObject*> Touchable() const;
  double Now() const;
  double Exp(double mean);

  Engine& engine_;
  std::mt19937_64 rng_;
  std::vector<std::string> scenes_;
  double nextAction_ = 0;
  double resumeAt_ = -1;  // application paused until then
  std::vector<Held> held_;
  std::map<std::string, long> counts_;
  std::map<std::string, long> loads_;       // loads asked for, by scene
  std::map<std::string, long> scenesSeen_;  // arrivals in a scene, by scene
  std::string lastScene_;
  double rssStartMb_ = 0, rssWarmMb_ = 0, rssPeakMb_ = 0;
  bool warm_ = false;
};

/// Resident memory of this process in MB (/proc/self/statm); 0 if unknown.
double ResidentMb();

}  // namespace wl::app

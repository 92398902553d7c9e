#pragma once
// Keeps count of what happens to the character over a run, for the exit
// report: deaths and rebirths (seen as the character's dead flag going on and
// off) and the finish screen's text once it has been shown. It only reads.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"

class FinishScreenController;
class PlayerController;

namespace wl::app {

class PlayWatcher : public Subsystem {
 public:
  explicit PlayWatcher(Engine& e) : Subsystem(e) {}

  /// After the fixed step's physics and contacts, so a step's death is seen in that step.
  int order() const override { return 900; }
  void Dispatch() override { Look(); }
  void EndFrame(float) override { Look(); }
  void SceneUnloading() override;

  int deaths() const { return deaths_; }
  int rebirths() const { return rebirths_; }
  /// Deaths by the kind of what killed ("UFO", "Pit", "Plane" for a plane
  /// that came down, "Unknown" when nothing named itself).
  const std::map<std::string, int>& deathCauses() const { return deathCauses_; }
  /// The finish screen's text, from the first look that found it shown.
  const std::optional<std::string>& finishText() const { return finishText_; }

  /// The active character's controller (nullptr when the scene has none).
  static PlayerController* FindCharacter(Engine& e);
  /// Its stored name ("GreenHatBoy", ...), or empty when it is none of the five.
  static std::string CharacterName(Engine& e, const PlayerController& c);
  /// The text of the finish screen if it is shown now.
  static std::optional<std::string> ShownFinishText(Engine& e);

 private:
  void Look();
  /// ShownFinishText without a walk over every object: the panels are
  /// collected as objects appear, and only those are looked at.
  std::optional<std::string> FinishTextShownNow();
  void CollectPanels();

  Handle<PlayerController> character_;
  bool wasDead_ = false;
  int deadTimes_ = 0;  ///< the game's count of deaths at the last look
  int deaths_ = 0;
  int rebirths_ = 0;
  std::map<std::string, int> deathCauses_;
  std::optional<std::string> finishText_;
  std::vector<Handle<FinishScreenController>> panels_;
  size_t seenObjects_ = 0;              // size of the object list at the last collection
  Handle<GameObject> lastSeenObject_;  // its last object then
};

}  // namespace wl::app

#pragma once
// What the built-in player makes of the paper plane by watching it: where it
// is, how fast it goes, how it sinks (learnt step by step as v' = decay * v +
// pull, its sideways speed the wind's) and so where it will be over the
// coming steps.
#include <vector>

#include "app/autoplay/AutoplayTuning.h"
#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/UI.h"

namespace wl::app {

class PlaneWatch {
 public:
  struct Model {
    double decay = 0.988;
    double pull = -0.01;
  };

  PlaneWatch(const AutoplayTuning::Plane& t, int lookAheadSteps) : t_(t), lookAhead_(lookAheadSteps) { Forget(); }

  void Forget();
  /// Watches `plane` from now on (its collider gives its size).
  void Follow(GameObject& plane);
  /// One look after `steps` fixed steps of `dt` since the last (0: the first).
  void Look(int steps, float dt);
  /// Where the plane is held back, and by how much of its sideways speed.
  struct Draught {
    Rect area;
    float slow = 0;
  };
  /// The draughts on the course, for the looks and the paths from now on.
  void SetDraughts(std::vector<Draught> d) { draughts_ = std::move(d); }
  /// Works out the path from the last look (kept while the look is the same).
  void Predict(float dt);

  bool seen() const { return seen_; }
  /// Whether it moved over the last step (a plane at rest is held or caught on something).
  bool moving() const { return moving_; }
  Vec2 position() const { return pos_; }
  Vec2 velocity() const { return vel_; }
  Vec2 half() const { return half_; }
  /// Its sideways speed out of any draught.
  float wind() const { return wind_; }
  const Model& model() const { return model_; }
  /// The plane's predicted centre, one entry per coming step.
  const std::vector<Vec2>& path() const { return path_; }
  /// The first step from now at which the plane is down to height `y`; -1 if never.
  int StepsUntilAt(float y) const;

 private:
  const AutoplayTuning::Plane& t_;
  const int lookAhead_;
  Handle<GameObject> plane_;
  Handle<Text> windText_;  ///< the wind as the HUD shows it
  /// The wind the HUD shows, in units a second; false without one.
  bool ShownWind(float* w) const;
  Vec2 half_{0.35f, 0.07f};
  bool seen_ = false, moving_ = false;
  Vec2 pos_{}, vel_{};
  float wind_ = 1;  ///< its sideways travel per second out of any draught
  std::vector<Draught> draughts_;
  /// How much a draught takes off its sideways speed where its centre is.
  float HeldAt(Vec2 p) const;
  // Least squares of v' against v, for the model.
  double sn_ = 0, sv_ = 0, sv2_ = 0, sw_ = 0, svw_ = 0;
  Model model_;
  std::vector<Vec2> path_;
  // What path_ was last drawn from: frames without a step see the same plane
  // and keep the same path.
  struct PathFrom {
    Vec2 pos{};
    double v = 0, decay = 0, pull = 0;
    float w = 0, dt = 0;
    bool operator==(const PathFrom&) const = default;
  };
  PathFrom pathFrom_;
  bool pathKnown_ = false;
};

}  // namespace wl::app

#pragma once
// The built-in player's tolerances and margins, from assets/autoplay.json.
// Every member is required; a missing, misspelled or out-of-range one is an
// error naming the file and the field.
#include <string>

namespace wl {
class Assets;
}

namespace wl::app {

struct AutoplayTuning {
  static constexpr const char* kFile = "autoplay.json";

  float axisSpeed;       ///< speed the "Horizontal" axis adds at full deflection
  int lookAheadSteps;    ///< how far ahead the plane's path is worked out
  float standTolerance;  ///< closer than this to its spot the character stands still
  float stopWithin;      ///< closer than this to where it walks, it stops
  float approachGain;    ///< walking speed per unit of distance left
  float standingStill;   ///< below this vertical speed on the ground, it stands
  float rimMargin;       ///< from a hole's rim, the feet are safely on the ground
  float besideHole;      ///< a spot beside a hole is this much further off

  struct Plane {
    float decay, pull;   ///< first guess of v' = decay v + pull per step
    float putBack;       ///< a jump further than this is a rebirth's or a rescue's
    float steadyChange;  ///< a step that changes the sink by more is a push
    float ridge;         ///< how hard the fit is drawn towards the first guess
    int minSamples;
    float minDecay;
    float thickness;      ///< the slim plane counts as a disc this much thicker
    float landingMargin;  ///< above the ground at which it counts as landed
  } plane;

  struct Jump {
    float landingMargin;  ///< beyond the far side, to land clear
    float runUpShare, runUpExtra;  ///< the run-up starts at share x speed + extra
    float waitAtRim;
    int noTakeOffSteps;   ///< after this, still on the ground before it: the jump failed
    float noTakeOffRise, noTakeOffRim;
    float landedStill;
    float clearMargin;
    float secondJumpHeight;  ///< a second jump is due if the fall from here lands short
    float topSpeed;          ///< rising slower than this, a jump is at its top
    float tooClose;          ///< share of the lead under which the character backs off for a run-up
    float backOff;           ///< how far beyond the lead it backs off
  } jump;

  struct Pit {
    float margin;    ///< the hole is this much wider than what catches a body
    float minSpeed;  ///< the slowest speed to jump it at
    float lead;      ///< jumped this far before the rim
    float leadSteps; ///< and this many steps of the speed
  } pit;

  struct EvilCat {
    float margin, minSpeed;
    float walkSpeed;            ///< it walks against the course at up to this
    float lead, leadPerSpeed;   ///< jumped early, to be above it when there
    float passBy;               ///< walked past it by this before breathing
    float passBeforeBreath;     ///< closer than a breath's time plus this: pass it first
    float letGoAt;              ///< closer than this while charging: let go
    float behindMargin;         ///< once passed, never stand closer behind it
  } evilCat;

  struct Airborne {
    float keepOut;        ///< a closed stretch is left by this much
    float coinBombReach;  ///< a coin bomb lower than this above the body's top is jumped
    float planeMargin;    ///< the plane keeps this far from a web or a coin bomb
    float flyMouseMargin; ///< and this far from a fly-mouse
    float kissMargin;     ///< blows from this far outside a girl's reach
    int puffLookSteps;  ///< how far a puff's flight is followed for what the plane keeps out of
    int puffLooks;      ///< puffs tried at most in one plan
    float roomToMeet;   ///< before a snare, for a plane back within reach to be met again
    int puffStride;     ///< steps of the path passed over after one that no puff leaves clear
    float shortOfFinish;  ///< while the plane has such things ahead, the character stays this far before the finish
    float mercyAhead;     ///< while a cat rises with the lost plane, the character waits this far past it
    struct Hop {
      float margin, minSpeed, lead, leadPerSpeed;
      float behindMargin;  ///< once jumped, never stand closer behind it
    } hop, witch;  ///< the wave and a low coin bomb; the witch
    struct UFO {
      float beamHalf, margin;
    } ufo;
    struct Apple {
      float margin;
    } apple;
    struct HandBomb {
      float blast, margin;
      float warnSeconds;  ///< this long before the burst its ground is closed
    } handBomb;
  } airborne;

  struct Charge {
    int noBreathSteps;   ///< pressed this long with an empty bar: it did not take
    float insideMargin;
    int nowSteps, leavesSoonSteps;
  } charge;

  struct Blow {
    int settleSteps, giveUpSteps;
  } blow;

  struct Meet {
    float margin, perHole, extra;
    int spareSteps, startSteps;
    float betterFill;
  } meet;

  struct Finish {
    float beyond;  ///< the character runs this far past the finish
    float perHole, extra, safety, spare;
  } finish;

  struct Ground {
    float margin;          ///< added on each side of a ground hazard for the jump over it
    float minSpeed;        ///< the slowest speed one is jumped at
    float clearance;       ///< the soles pass this far above its harmful part
    float waitGap;         ///< waiting for one to open (or come down low enough), this far before it
    float passedBy;        ///< once past one that comes on, never stand closer behind it
    float standClear;      ///< no spot for blowing this close before one that stands up: room for the run-up
    float swordRise;       ///< the blade reaches this high above its slot
    float gasGrowth;       ///< the cloud's widest, as a share of its collider
    float roughLead, roughLeadSteps;  ///< rough ground is jumped at its rim, as a pit
    float giantSpeed;      ///< how fast the giant walks at the character, on average over its steps
    float lightClear;      ///< kept this far from a light spot on either side
    float giantGone;       ///< the giant is gone once the character is this far past its left leg
    float giantStamp[2];   ///< the share of each of its steps during which a foot comes down
    float giantCross;      ///< seconds between stamps the walk through its legs takes
    float giantWait;       ///< while a foot is about to stamp, waited this far before it
    float tyreGone;        ///< the tyre is gone once the character is this far past it
  } ground;

  /// Reads and checks assets/autoplay.json. Throws ContentError.
  static AutoplayTuning Load(const Assets& assets);
};

}  // namespace wl::app

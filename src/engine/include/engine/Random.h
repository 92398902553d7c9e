#pragma once
// The one seeded random source. Its own generator (not <random>'s
// distributions) so a seed gives the same run on every standard library.
#include <cstdint>
#include <string_view>

namespace wl {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  /// A stream of its own for `key`, derived from `seed`: streams of different
  /// keys do not move together, and the same seed and key give the same draws.
  static Random Derived(uint64_t seed, std::string_view key) { return Random(DeriveSeed(seed, key)); }
  static uint64_t DeriveSeed(uint64_t seed, std::string_view key);
  uint64_t seed() const { return seed_; }
  uint64_t Next();
  /// Uniform in [a, b], both ends included.
  float Range(float a, float b);
  /// Uniform integer in [a, b) as the engine this game was written for did;
  /// returns a when b <= a.
  int Range(int a, int bExclusive);
  /// Uniform integer in [a, b], both ends included.
  int RangeInclusive(int a, int b);
  /// Uniform in [0, 1].
  float Value() { return Range(0.f, 1.f); }

 private:
  uint64_t seed_ = 1;
  uint64_t s_[4]{};
};

}  // namespace wl

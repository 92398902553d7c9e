/*
 * Produces repeatable random numbers: SplitMix spreads a 64-bit seed over four words of state, and
 * the ranges all draw from Next. DeriveSeed folds a text key into a seed, so named streams are
 * independent of the order in which they are created.
 */
#include "engine/Random.h"

namespace wl {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
// k must lie in 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // x advances on each call, so the four words differ even for seed 0; xoshiro would stay stuck at
  // an all-zero state.
  for (auto& s : s_) s = SplitMix(x);
}

uint64_t Random::DeriveSeed(uint64_t seed, std::string_view key) {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a of the key, then mixed with the seed
  for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  uint64_t x = seed ^ SplitMix(h);
  return SplitMix(x);
}

uint64_t Random::Next() {  // xoshiro256**
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float Random::Range(float a, float b) {
  // k / (2^24 - 1) reaches 0 and 1 exactly, so both ends can be drawn.
  const double u = static_cast<double>(Next() >> 40) / 16777215.0;
  return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

int Random::Range(int a, int bExclusive) {
  // An empty range returns a without drawing, so the state does not advance.
  if (bExclusive <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(bExclusive) - a);
  return static_cast<int>(a + static_cast<int64_t>(Next() % span));
}

int Random::RangeInclusive(int a, int b) {
  if (b < a) return a;
  // The + 1 makes b reachable: 2 to 4 has span 3. Widening first keeps the full int range from
  // overflowing.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a + 1);
  return static_cast<int>(a + static_cast<int64_t>(Next() % span));
}

}  // namespace wl

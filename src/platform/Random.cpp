/*
 * Expands one 64-bit seed into four words of state and steps that state on each 32-bit draw, so
 * the same seed and the same calls repeat the same sequence.
 */
#include "platform/Random.h"

namespace hg {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256** by Blackman and Vigna.
std::uint32_t Random::NextU32() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return static_cast<std::uint32_t>(result >> 32);
}

float Random::Value() {
  // 24 bits of the draw over 2^24 - 1, so that 0 and 1 both occur.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits before subtracting, because max - min can exceed an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales the draw by multiply and shift: with a span of 10, a draw of 0x80000000 gives offset 5
  // and the largest draw gives 9, so max is not reached.
  return static_cast<int>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

}  // namespace hg

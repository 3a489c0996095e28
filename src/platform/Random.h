#pragma once
// The game's one uniform random source. Seeded from the command line (--seed) so
// that every run and every test can be repeated exactly.
#include <cstdint>

namespace hg {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [min, max], both ends included (the spawner's weighted draw relies on this).
  float Range(float min, float max);
  // Uniform whole number in [min, max); returns min when max <= min.
  int Range(int min, int max);

 private:
  std::uint64_t s_[4]{};
};

}  // namespace hg

#pragma once
// Small shared helpers.
#include <cstddef>
#include <utility>
#include <vector>


namespace hg {

struct Utility {
  // Puts the elements into random order in place (every order equally likely) and returns
  // the same array. 0 or 1 elements come back unchanged.
  template <class T>
  static std::vector<T>& ShuffleArray(std::vector<T>& array) {
    if (array.size() < 2) return array;
    for (std::size_t i = 0; i + 1 < array.size(); ++i) {
      const std::size_t j = i + PickBelow(array.size() - i);
      std::swap(array[i], array[j]);
    }
    return array;
  }

 private:
  // Uniform in [0, n), from the game's random source (so a run with --seed repeats).
  static std::size_t PickBelow(std::size_t n);
};

}  // namespace hg

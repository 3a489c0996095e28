/*
 * Draws the random offsets that Utility::ShuffleArray swaps with.
 */
#include "fx/Utility.h"

#include <limits>

#include "platform/Device.h"

namespace hg {

std::size_t Utility::PickBelow(std::size_t n) {
  if (n <= 1) return 0;
  // Capped so that the cast to int cannot overflow.
  const int limit = n > static_cast<std::size_t>(std::numeric_limits<int>::max())
                        ? std::numeric_limits<int>::max()
                        : static_cast<int>(n);
  return static_cast<std::size_t>(Device::Instance().Rng().Range(0, limit));
}

}  // namespace hg

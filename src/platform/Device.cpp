/*
 * Answers the game's questions about time, storage and the process from one shared object.
 * Configure stores the options and resets the cached folder, the clock offset, the quit flag and
 * the random source. Now and AdvanceClock work in one of two modes, chosen by whether the options
 * carry a fixed time, while DataDir resolves its path on first use and keeps it until the next
 * Configure.
 */
#include "platform/Device.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "hg_version.h"
#include "platform/Log.h"

namespace hg {

Device& Device::Instance() {
  static Device device;
  return device;
}

void Device::Configure(const Options& options) {
  options_ = options;
  dataDir_.clear();
  offsetSeconds_ = 0;
  if (options.now) fixedNow_ = *options.now;
  quitRequested_ = false;
  std::uint64_t seed = options.seed;
  // The flag decides rather than the value, so an explicit seed of 0 is used as given.
  if (!options.seedGiven)
    seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  rng_.Seed(seed);
}

DateTime Device::Now() const {
  if (options_.now) return fixedNow_;
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  const auto sub = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count() % 1'000'000;
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become January 2024.
  DateTime now = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec);
  now.micros += sub;
  return now.AddSeconds(offsetSeconds_);
}

void Device::AdvanceClock(double seconds) {
  if (options_.now)
    fixedNow_ = fixedNow_.AddSeconds(seconds);
  else
    offsetSeconds_ += seconds;
}

const std::filesystem::path& Device::DataDir() {
  if (dataDir_.empty()) {
    if (!options_.dataDir.empty()) {
      dataDir_ = options_.dataDir;
    } else if (char* pref = SDL_GetPrefPath("Hopgrove", "Hopgrove")) {
      dataDir_ = pref;
      SDL_free(pref);
    } else {
      dataDir_ = std::filesystem::current_path() / "hopgrove-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    // A failure is only logged: the path stays cached and is returned, and later calls do not try
    // again to create it.
    if (ec) LogWarning("cannot create data folder " + dataDir_.string() + ": " + ec.message());
  }
  return dataDir_;
}

std::string Device::Version() const { return HG_VERSION; }

bool Device::OpenURL(std::string_view url) {
  Log("open url: " + std::string(url));
  if (options_.headless) return true;
  return SDL_OpenURL(std::string(url).c_str()) == 0;
}

void Device::RequestQuit() { quitRequested_ = true; }

double Device::SecondsSinceProcessStart() {
  static const auto firstCall = std::chrono::steady_clock::now();
#if defined(__linux__)
  // Field 22 of /proc/self/stat is the start time in clock ticks since boot; the
  // monotonic clock counts from (about) boot as well.
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The process name sits in parentheses and may itself hold spaces or a ')', so the field count
  // starts after the last one.
  const auto close = text.rfind(')');
  if (close != std::string::npos) {
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    // Skips fields 3 to 21, leaving field 22 as the next read.
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    unsigned long long ticks = 0;
    timespec boot{};
    if (rest >> ticks && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
      // At 100 ticks per second, 250000 ticks mean a start 2500 s after boot.
      const double started = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
      const double now = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
      if (now >= started) return now - started;
    }
  }
#endif
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - firstCall).count();
}

}  // namespace hg

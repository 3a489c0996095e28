#pragma once
// Device services the game asks of the platform: the private data folder, the local
// wall clock, the version string, the platform kind, reachability, web addresses,
// quitting and the random source. One instance per process; the command line (and
// tests) configure it, which is how runs are made repeatable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/Random.h"

namespace hg {

class Device {
 public:
  struct Options {
    // Fixed start of the wall clock (--now). When set, the clock then advances only
    // through AdvanceClock (frame time in headless runs, `away`, `restart`).
    std::optional<DateTime> now;
    std::uint64_t seed = 0;          // --seed; 0 picks one from the system clock
    bool seedGiven = false;
    std::filesystem::path dataDir;   // --data-dir; empty: the per-user folder
    bool dev = false;                // --dev: the desktop authoring environment
    bool headless = false;           // --headless
  };

  static Device& Instance();

  // Applies the options; may be called again (tests, `restart`).
  void Configure(const Options& options);
  const Options& GetOptions() const { return options_; }

  // The local date and time now.
  DateTime Now() const;
  // Moves the wall clock: a fixed clock moves by exactly this; a live clock gains an offset.
  void AdvanceClock(double seconds);

  // The app's private persistent data folder (created on first use).
  const std::filesystem::path& DataDir();
  std::string Version() const;
  // True in the authoring environment (--dev): files are neither read nor written.
  bool IsDevEnvironment() const { return options_.dev; }
  bool IsHeadless() const { return options_.headless; }

  bool IsNetworkReachable() const { return reachable_; }
  void SetNetworkReachable(bool reachable) { reachable_ = reachable; }

  // Opens a web address in the browser (headless: only logged). Returns false when refused.
  bool OpenURL(std::string_view url);
  void RequestQuit();
  bool QuitRequested() const { return quitRequested_; }
  void ClearQuitRequest() { quitRequested_ = false; }

  Random& Rng() { return rng_; }

  // Seconds since this process began (Linux: from the kernel's record of its start; elsewhere
  // from the first call). For start-up timing in the log.
  static double SecondsSinceProcessStart();

 private:
  Options options_;
  std::filesystem::path dataDir_;
  double offsetSeconds_ = 0;  // added to the live clock
  DateTime fixedNow_{};
  bool reachable_ = true;
  bool quitRequested_ = false;
  Random rng_;
};

}  // namespace hg

#pragma once
// What the automation harness drives: the running app (or a stand-in in tests). Script
// commands are built from these primitives, so a new command needs no new member here
// unless it needs a new kind of access to the app.
#include <filesystem>
#include <iosfwd>
#include <string>

namespace hg {

class Scene;

enum class PointerAction { Press, Move, Release };

class HarnessHost {
 public:
  virtual ~HarnessHost() = default;

  // Runs n frames.
  virtual void RunFrames(long long n) = 0;
  // Runs frames until exactly `seconds` of run time have passed (at least 0).
  virtual void RunFor(double seconds) = 0;
  // Going to the background, the wall clock moving `seconds` ahead, and returning.
  virtual void Away(double seconds) = 0;
  // Quit-time work, the wall clock `seconds` ahead, and a fresh start in the same process.
  virtual void Restart(double seconds) = 0;
  // Puts the pointer at logical screen coordinates (origin top left) and runs one frame.
  virtual void Pointer(PointerAction action, float x, float y) = 0;
  // Writes the frame as PNG; returns what went wrong, or nothing.
  virtual std::string Screenshot(const std::filesystem::path& file) = 0;
  // The player state as an indented JSON document.
  virtual std::string PlayerStateJson() = 0;
  // Overwrites the live player state from a JSON document and restarts the scene from it;
  // returns what went wrong, or nothing.
  virtual std::string LoadPlayerState(const std::string& json) = 0;
  // The live scene (nullptr when there is none).
  virtual Scene* CurrentScene() = 0;
  // True once the process was asked to stop (SIGINT, SIGTERM, the window closed).
  virtual bool StopRequested() const = 0;
};

}  // namespace hg

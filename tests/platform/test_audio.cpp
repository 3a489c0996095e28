// Sound without a device (headless): players accept everything, stay silent and "play" for
// the clip's length in run time; the mixer's dB parameters.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Log.h"

#include <SDL.h>

namespace hg {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of the given length filled with a soft saw wave.
void WriteWav(const fs::path& path, int rate, float seconds) {
  // The fraction of a frame is dropped. A rate of 22050 for 1 second gives 22050 frames and, at
  // two bytes each, 44100 data bytes.
  const std::uint32_t frames = static_cast<std::uint32_t>(static_cast<float>(rate) * seconds);
  const std::uint32_t dataBytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file, so of the 44 header bytes 36 are
  // counted along with the data.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // Size of the format chunk, which is the six fields that follow, up to the bits per sample.
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: one channel of two bytes makes these rate * 2 and 2.
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // The ramp restarts every 100 frames and peaks at 99 * 40 = 3960, well inside the 16-bit range.
  for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i % 100) * 40));
}

class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("hg-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir / "audio");
    WriteWav(dir / "audio" / "Marge.wav", 22050, 1.0f);
    WriteWav(dir / "audio" / "BGM_1.wav", 8000, 0.5f);
    SetAssetDir(dir);
    SetLogToStderr(false);
  }
  static void TearDownTestSuite() {
    // Clips and the asset folder are shared by the whole process, so they are put back before the
    // files are removed.
    ClearAudioClips();
    SetAssetDir({});
    SetLogToStderr(true);
    fs::remove_all(dir);
  }
  // The mixer is one instance for the process. Without the reset, a level set in one test would
  // carry over to the next.
  void TearDown() override { AudioMixer::Instance().Reset(); }
  void Run(float seconds) {
    // The small margin keeps float rounding in t from adding a frame: 0.5 seconds is meant to be
    // 30 steps.
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) scene.Step(1.0f / 60.0f);
  }
  AudioPlayer& Player(const char* clip) { return scene.Root().CreateChild(clip).AddComponent<AudioPlayer>(clip); }
  static fs::path dir;
  Scene scene;
};
fs::path AudioTest::dir;

TEST_F(AudioTest, HeadlessPlayersFollowTheClipLengthInRunTime) {
  ASSERT_FALSE(AudioDeviceOpen());
  EXPECT_NEAR(ClipLength("Marge"), 1.0f, 1e-3);
  AudioPlayer& p = Player("Marge");
  EXPECT_FALSE(p.IsPlaying());
  p.Play();
  EXPECT_TRUE(p.IsPlaying());
  Run(0.5f);
  p.Play();  // restarts from the beginning
  // 0.9 seconds after the restart the one-second clip still runs. Had the second Play been
  // ignored, 1.4 seconds would have passed and it would be over. The next 0.2 seconds bring it to
  // 1.1 and past the end.
  Run(0.9f);
  EXPECT_TRUE(p.IsPlaying());
  Run(0.2f);
  EXPECT_FALSE(p.IsPlaying());

  p.pitch = 2;  // twice as fast: half as long
  p.Play();
  // At pitch 2 the clip lasts 0.5 seconds, so it is checked at 0.45 and again at 0.55.
  Run(0.45f);
  EXPECT_TRUE(p.IsPlaying());
  Run(0.1f);
  EXPECT_FALSE(p.IsPlaying());

  p.loop = true;
  p.Play();
  Run(3);
  EXPECT_TRUE(p.IsPlaying()) << "a looping clip never ends by itself";
  p.Stop();
  EXPECT_FALSE(p.IsPlaying());
}

TEST_F(AudioTest, MissingClipsAndBadSettingsAreHarmless) {
  AudioPlayer& missing = Player("NoSuchSound");
  missing.Play();
  EXPECT_FALSE(missing.IsPlaying());
  EXPECT_EQ(ClipLength("NoSuchSound"), 0.0f);

  AudioPlayer& odd = Player("BGM_1");
  odd.pitch = 0;  // held to a sane range
  odd.volume = -3;
  odd.group = "NoSuchGroup";
  odd.Play();
  EXPECT_TRUE(odd.IsPlaying());

  AudioPlayer& noClip = scene.Root().CreateChild("Empty").AddComponent<AudioPlayer>();
  noClip.Play();
  EXPECT_FALSE(noClip.IsPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingAPlayerStopsIt) {
  AudioPlayer& p = Player("Marge");
  // A looping clip doesn't run out, so the stop seen below has to come from switching the owner
  // off.
  p.loop = true;
  p.Play();
  p.Owner().SetActive(false);
  EXPECT_FALSE(p.IsPlaying());
}

TEST(AudioMixer, DecibelParameters) {
  AudioMixer& m = AudioMixer::Instance();
  struct Case {
    // Gain is 10^(dB / 20): -20 gives 0.1 and 6 gives about 1.9953. Levels below -80 are stored as
    // -80, and there is no cut at 0, so 6 is kept as it is.
    float dB, storedDb, gain;
  } cases[] = {{0, 0, 1}, {-20, -20, 0.1f}, {-80, -80, 0}, {-200, -80, 0}, {6, 6, 1.9953f}};
  for (const Case& c : cases) {
    m.SetFloat("SFX", c.dB);
    EXPECT_FLOAT_EQ(m.GetFloat("SFX"), c.storedDb) << c.dB;
    EXPECT_NEAR(m.GroupGain("SFX"), c.gain, 1e-3) << c.dB;
    EXPECT_EQ(m.GroupGain("Music"), 1.0f) << "the groups are independent";
  }
  SetLogToStderr(false);
  m.SetFloat("Master", -10);  // not an exposed parameter: ignored
  SetLogToStderr(true);
  // Reading a name that isn't exposed gives 0, the same value a reset parameter has.
  EXPECT_EQ(m.GetFloat("Master"), 0.0f);
  m.Reset();
  EXPECT_EQ(m.GetFloat("SFX"), 0.0f);
}

// With a (dummy) device the clip really goes through the mixer, resampled for its pitch.
TEST_F(AudioTest, PlaysThroughADummyDevice) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The driver variable has to be set before this call, because SDL picks its driver when audio
  // starts.
  if (!OpenAudioDevice()) GTEST_SKIP() << "no dummy audio driver";
  AudioPlayer& p = Player("Marge");
  p.pitch = 1.5f;
  p.Play();
  EXPECT_TRUE(p.IsPlaying());
  AudioMixer::Instance().SetFloat("SFX", -80);
  EXPECT_TRUE(p.IsPlaying()) << "silent, still running";
  p.Stop();
  EXPECT_FALSE(p.IsPlaying());
  // The device is shared by the process, and the headless test asserts that none is open, so it
  // must be closed again here.
  CloseAudioDevice();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace hg

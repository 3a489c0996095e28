// The sound manager: one player per named sound, play by name with the restart rule and the
// missing-sound warning, the endless music list, the mixer groups of the game's sound set,
// and the button click sound.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/WavFile.h"
#include "core/GameEvent.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "settings/AudioManager.h"
#include "settings/ButtonSFX.h"

namespace hg {
namespace {

namespace fs = std::filesystem;

// Every simulated step in these tests has this length, so a clip's end is noticed only on a frame
// boundary and the timing checks allow for some frames of lag.
constexpr float kDt = 1.0f / 60.0f;
constexpr double kBgm1 = 0.5, kBgm2 = 0.8, kMarge = 0.4, kTouch = 0.2;  // test clip lengths

// Each test gets its own asset directory with four short WAV files, a fresh scene, and the event
// hub and mixer reset. Managers are made with Make, sounds are asked for through the hub, time
// moves only through Run or Step, and Playing tells what is heard.
class AudioManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    // The test name and the process id keep tests that run at the same time in separate processes
    // from sharing a directory.
    dir = fs::temp_directory_path() /
          ("hg-audio-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "audio");
    audio_test::WriteTestWav(dir / "audio" / "bgm1.wav", kBgm1);
    audio_test::WriteTestWav(dir / "audio" / "bgm2.wav", kBgm2);
    audio_test::WriteTestWav(dir / "audio" / "marge.wav", kMarge);
    audio_test::WriteTestWav(dir / "audio" / "touch.wav", kTouch);
    SetAssetDir(dir);
    ClearAudioClips();
    GameEvent::Instance().Reset();
    AudioMixer::Instance().Reset();
    scene = std::make_unique<Scene>();
  }
  void TearDown() override {
    // The scene goes first, so its managers and players are gone before the clips, the hub and the
    // mixer they use are cleared.
    scene.reset();
    ClearAudioClips();
    SetAssetDir({});
    GameEvent::Instance().Reset();
    AudioMixer::Instance().Reset();
    fs::remove_all(dir);
    SetLogToStderr(true);
  }

  // Sound names and clip names differ on purpose ("Touch1" uses "touch"), which lets the tests
  // tell a lookup by sound name from one by clip name. The last field is the player, left null
  // here for the manager to fill in.
  static std::vector<Sound> TestSet() {
    return {
        {"BGM_1", "Music", "bgm1", 0.5f, 1.0f, false, nullptr},
        {"BGM_2", "Music", "bgm2", 0.5f, 1.0f, false, nullptr},
        {"Marge", "SFX", "marge", 0.8f, 1.0f, false, nullptr},
        {"Touch1", "SFX", "touch", 0.6f, 1.0f, false, nullptr},
    };
  }
  // The scene owns the component, so the returned reference must not be used once its object has
  // been destroyed and the scene stepped.
  AudioManager& Make(std::vector<Sound> sounds = TestSet(), const std::string& name = "Audio") {
    return scene->Root().CreateChild(name).AddComponent<AudioManager>(std::move(sounds));
  }
  // Rounds to whole frames: 0.05 s gives 3 steps and 0.25 s gives 15. Without the added half, a
  // product just below a whole number would lose a frame.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5);
    for (int i = 0; i < frames; ++i) scene->Step(kDt);
  }
  // The names come in the order of the sound array, not in the order the sounds were started.
  // Comparisons with more than one name depend on this.
  static std::vector<std::string> Playing(const AudioManager& m) {
    std::vector<std::string> names;
    for (const Sound& s : m.soundArray)
      if (s.source && s.source->IsPlaying()) names.push_back(s.name);
    return names;
  }
  // Logging to stderr is on only while f runs, and it is off again afterwards, which is the state
  // SetUp chose. Whatever should be captured has to happen inside f.
  template <class F>
  static std::string StderrOf(F&& f) {
    SetLogToStderr(true);
    testing::internal::CaptureStderr();
    f();
    std::string out = testing::internal::GetCapturedStderr();
    SetLogToStderr(false);
    return out;
  }

  fs::path dir;
  std::unique_ptr<Scene> scene;
};

TEST_F(AudioManagerTest, MakesOnePlayerPerSoundAndAnswersBothSlotsUntilDestroyed) {
  AudioManager& m = Make();
  const std::vector<Sound> authored = TestSet();
  ASSERT_EQ(m.soundArray.size(), authored.size());
  const std::vector<AudioPlayer*> players = m.Owner().GetComponentsInChildren<AudioPlayer>();
  ASSERT_EQ(players.size(), authored.size());
  for (std::size_t i = 0; i < authored.size(); ++i) {
    SCOPED_TRACE(authored[i].name);
    const Sound& s = m.soundArray[i];
    ASSERT_EQ(s.source, players[i]) << "players are made in the order of the sounds";
    EXPECT_EQ(s.source->Clip(), authored[i].clip);
    EXPECT_EQ(s.source->group, authored[i].gropName);
    EXPECT_FLOAT_EQ(s.source->volume, authored[i].volume);
    EXPECT_FLOAT_EQ(s.source->pitch, authored[i].pitch);
    EXPECT_EQ(s.source->loop, authored[i].loop);
  }
  GameEvent& hub = GameEvent::Instance();
  EXPECT_EQ(hub.OnPlaySound.Count(), 1);
  EXPECT_EQ(hub.OnPlaySounds.Count(), 1);

  // Raising the event starts the player at once; no scene step is needed before Playing reports
  // it.
  hub.OnPlaySound.Raise("Touch1");
  EXPECT_EQ(Playing(m), std::vector<std::string>{"Touch1"});

  m.Owner().Destroy();
  scene->Step(kDt);
  EXPECT_TRUE(hub.OnPlaySound.Empty());
  EXPECT_TRUE(hub.OnPlaySounds.Empty());
  hub.OnPlaySound.Raise("Touch1");  // nobody listens: nothing happens
}

TEST_F(AudioManagerTest, AGroupTheMixerLacksPlaysStraightToTheOutputWithAWarning) {
  std::vector<Sound> set = {{"Rain", "Ambience", "touch", 1, 1, true, nullptr}};
  AudioManager* m = nullptr;
  // The manager is created inside the capture because the warning comes while it is being set up.
  // The pointer carries it out of the lambda for the checks below.
  const std::string err = StderrOf([&] { m = &Make(set); });
  EXPECT_NE(err.find("Ambience"), std::string::npos) << err;
  ASSERT_NE(m->soundArray[0].source, nullptr);
  EXPECT_EQ(m->soundArray[0].source->group, "");
  EXPECT_TRUE(m->soundArray[0].source->loop);
}

TEST_F(AudioManagerTest, AManagerGoingAwayLeavesTheSlotsOfTheOneThatTookOver) {
  AudioManager& first = Make(TestSet(), "First");
  AudioManager& second = Make(TestSet(), "Second");
  first.Owner().Destroy();
  scene->Step(kDt);
  GameEvent& hub = GameEvent::Instance();
  // Had the first manager emptied the slots on its way out instead of removing just its own
  // handlers, the count would be 0 and the second manager would stay silent.
  ASSERT_EQ(hub.OnPlaySound.Count(), 1);
  hub.OnPlaySound.Raise("Marge");
  EXPECT_EQ(Playing(second), std::vector<std::string>{"Marge"});
}

TEST_F(AudioManagerTest, TheSameNameTwiceInOneFrameStartsOnceFromTheBeginning) {
  AudioManager& m = Make();
  GameEvent& hub = GameEvent::Instance();
  hub.OnPlaySound.Raise("Touch1");
  Run(0.05);
  hub.OnPlaySound.Raise("Marge");
  hub.OnPlaySound.Raise("Marge");
  // Counts over all players below the manager rather than through Playing, because an extra player
  // made for the second raise would not show up in the sound array.
  int margePlayers = 0;
  for (AudioPlayer* p : m.Owner().GetComponentsInChildren<AudioPlayer>())
    if (p->Clip() == "marge" && p->IsPlaying()) ++margePlayers;
  EXPECT_EQ(margePlayers, 1);
  EXPECT_EQ(Playing(m), (std::vector<std::string>{"Marge", "Touch1"})) << "another sound is left alone";

  // A sound raised again while it plays starts over: it now ends a clip length after the
  // second raise, not after the first.
  Run(0.25);
  hub.OnPlaySound.Raise("Marge");
  // Marge was first raised at 0.05 s and again at 0.30 s. This run ends at 0.65 s, past the first
  // end at 0.45 s but before the new one at 0.70 s; the next run reaches 0.75 s, when it must be
  // silent.
  Run(kMarge - 0.05);
  EXPECT_EQ(Playing(m), std::vector<std::string>{"Marge"});
  Run(0.1);
  EXPECT_TRUE(Playing(m).empty());
}

TEST_F(AudioManagerTest, AnUnknownNameWarnsAndChangesNothing) {
  AudioManager& m = Make();
  GameEvent& hub = GameEvent::Instance();
  hub.OnPlaySound.Raise("Touch1");
  // clip names, other spellings and the empty name are not sound names
  for (const std::string name : {"Nope", "marge", "marge ", "MARGE", ""}) {
    SCOPED_TRACE(name);
    const std::string err = StderrOf([&] { hub.OnPlaySound.Raise(name); });
    // The whole output is compared, so the name must appear exactly as it was given and each
    // failed lookup must warn once.
    EXPECT_EQ(err, "warning: Can't find " + name + " audio clip!\n");
    EXPECT_EQ(Playing(m), std::vector<std::string>{"Touch1"});
    // An entry of -1 means that no music list is running.
    EXPECT_EQ(m.CurrentListEntry(), -1);
  }
  EXPECT_EQ(hub.OnPlaySound.Count(), 1);
  EXPECT_EQ(hub.OnPlaySounds.Count(), 1);
}

TEST_F(AudioManagerTest, TheMusicListPlaysItsEntriesInOrderForEver) {
  AudioManager& m = Make();
  GameEvent::Instance().OnPlaySounds.Raise({"BGM_1", "BGM_1", "BGM_1", "BGM_2", "BGM_2"});

  struct Change {
    int entry;
    std::vector<std::string> playing;
    double at;
  };
  // The first entry is recorded before any step, so the list has to start its first track during
  // the raise itself.
  std::vector<Change> changes{{m.CurrentListEntry(), Playing(m), 0}};
  // One pass lasts 3 * 0.5 + 2 * 0.8 = 3.1 s. The loop below runs for 6.5 s: long enough to see
  // entry 0 begin a third time at about 6.2 s, too short to reach entry 1 at 6.7 s. That gives the
  // eleven changes expected.
  const double cycle = 3 * kBgm1 + 2 * kBgm2;
  for (double t = 0; t < 2 * cycle + 0.3; t += kDt) {
    scene->Step(kDt);
    const std::vector<std::string> playing = Playing(m);
    EXPECT_LE(playing.size(), 1u) << "two tracks at once at " << scene->Time();
    // Changes are detected by entry index, since the first three entries share one name and a
    // comparison of names would miss the handovers between them.
    if (m.CurrentListEntry() != changes.back().entry) changes.push_back({m.CurrentListEntry(), playing, scene->TimeExact()});
  }
  const std::vector<int> order = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
  ASSERT_EQ(changes.size(), order.size());
  const double starts[] = {0, kBgm1, 2 * kBgm1, 3 * kBgm1, 3 * kBgm1 + kBgm2};
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(changes[i].entry, order[i]);
    EXPECT_EQ(changes[i].playing, std::vector<std::string>{order[i] < 3 ? "BGM_1" : "BGM_2"});
    // each entry follows the end of the previous one within a frame or two
    const double expected = starts[order[i]] + (i >= 5 ? cycle : 0) + (i == 10 ? cycle : 0);
    // Each handover may come up to a frame late and the delays add up, so the tolerance grows by a
    // frame per entry. For i = 10 the expected time is 0 + 3.1 + 3.1 = 6.2 s, with 11.5 frames or
    // about 0.19 s allowed.
    EXPECT_NEAR(changes[i].at, expected, kDt * (1.5 + static_cast<double>(i)));
  }
}

TEST_F(AudioManagerTest, AMusicListWithAnUnknownNamePlaysNothing) {
  AudioManager& m = Make();
  // The unknown name stands in the middle, so this shows that the list is checked as a whole
  // before anything starts: even the known first entry must not play.
  const std::string err = StderrOf([&] { GameEvent::Instance().OnPlaySounds.Raise({"BGM_1", "BGM_3", "BGM_2"}); });
  EXPECT_EQ(err, "warning: Can't find BGM_3 audio clip!\n");
  Run(0.2);
  EXPECT_TRUE(Playing(m).empty());
  EXPECT_EQ(m.CurrentListEntry(), -1);
}

TEST_F(AudioManagerTest, ANewMusicListReplacesTheRunningOne) {
  AudioManager& m = Make();
  GameEvent& hub = GameEvent::Instance();
  hub.OnPlaySounds.Raise({"BGM_1"});
  Run(0.1);
  hub.OnPlaySounds.Raise({"BGM_2"});
  EXPECT_EQ(Playing(m), std::vector<std::string>{"BGM_2"});
  // BGM_2 began at 0.1 s and lasts 0.8 s, so at 1.0 s it is in its second pass. A surviving first
  // list would have started BGM_1 again at about 0.5 s.
  Run(kBgm2 + 0.1);  // BGM_2 ended and started again; the old list does not come back
  EXPECT_EQ(Playing(m), std::vector<std::string>{"BGM_2"});
  // One routine drives a list, so a second one here would mean that the replaced list is still
  // being stepped.
  EXPECT_EQ(scene->RoutineCount(), 1u);
}

TEST_F(AudioManagerTest, TheMusicStopsWithTheManager) {
  AudioManager& m = Make();
  GameEvent::Instance().OnPlaySounds.Raise({"BGM_1", "BGM_2"});
  Run(0.1);
  m.Owner().Destroy();
  scene->Step(kDt);
  EXPECT_EQ(scene->RoutineCount(), 0u);
  // This is longer than both tracks together, so a routine that outlived its manager would have
  // had to move to the next entry in this time.
  Run(2.0);  // nothing left to step on
}

TEST_F(AudioManagerTest, AnEmptySoundSetStillAnswersAndWarns) {
  AudioManager& m = Make({});
  EXPECT_TRUE(m.soundArray.empty());
  const std::string err = StderrOf([] {
    GameEvent::Instance().OnPlaySound.Raise("Marge");
    GameEvent::Instance().OnPlaySounds.Raise({});
  });
  // Only the unknown sound warns; the empty list is ignored without a message and leaves no
  // current entry.
  EXPECT_EQ(err, "warning: Can't find Marge audio clip!\n");
  EXPECT_EQ(m.CurrentListEntry(), -1);
}

// The shipped sound set with the clips the build made.
class GameSoundSetTest : public AudioManagerTest {
 protected:
  // The base set-up must run first, because it points the asset directory at the temporary clips
  // and this replaces that with the build's assets.
  void SetUp() override {
    AudioManagerTest::SetUp();
    SetAssetDir(fs::path(HG_BINARY_DIR) / "assets");
  }
};

TEST_F(GameSoundSetTest, EveryNameTheGamePlaysHasAClipAndTheRightGroup) {
  // Loading the set and creating the manager both happen inside the capture, so the empty output
  // covers unreadable entries as well as groups the mixer lacks.
  const std::string err = StderrOf([&] { Make(AudioManager::LoadSoundSet(AudioManager::DefaultSoundSetFile())); });
  EXPECT_EQ(err, "");
  const AudioManager& m = *scene->Root().Find("Audio")->GetComponent<AudioManager>();
  struct Want {
    const char* name;
    const char* group;
  };
  const Want wants[] = {{"Touch1", "SFX"},  {"Touch2", "SFX"}, {"Marge", "SFX"}, {"Spawn", "SFX"},
                        {"Slot", "SFX"},    {"Button", "SFX"}, {"Clear", "SFX"}, {"Coin", "SFX"},
                        {"Open", "SFX"},    {"Reel", "SFX"},   {"Win", "SFX"},   {"Lose", "SFX"},
                        {"LevelUp", "SFX"}, {"BGM_1", "Music"}, {"BGM_2", "Music"}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.name);
    const Sound* s = m.Find(w.name);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->source, nullptr);
    EXPECT_EQ(s->source->group, w.group);
    EXPECT_FALSE(s->loop) << "a looping entry would never hand over to the next track";
    EXPECT_GT(s->volume, 0.0f);
    EXPECT_LE(s->volume, 1.0f);
    EXPECT_GT(ClipLength(s->clip), 0.0f);
  }
  EXPECT_GE(ClipLength("BGM_1"), 60.0f);
  EXPECT_GE(ClipLength("BGM_2"), 60.0f);
}

TEST_F(GameSoundSetTest, SilencedEffectsLeaveTheMusicAlone) {
  AudioManager& m = scene->Root().CreateChild("Audio").AddComponent<AudioManager>();  // reads data/Sounds.json
  // Stops the test here if the set was not loaded, since the lookups below dereference their
  // results without a check.
  ASSERT_NE(m.Find("Marge"), nullptr);
  GameEvent& hub = GameEvent::Instance();
  AudioMixer& mixer = AudioMixer::Instance();
  mixer.SetFloat("SFX", -80);
  hub.OnPlaySounds.Raise({"BGM_1", "BGM_1", "BGM_1", "BGM_2", "BGM_2"});
  hub.OnPlaySound.Raise("Marge");
  Run(0.1);
  const AudioPlayer& marge = *m.Find("Marge")->source;
  const AudioPlayer& music = *m.Find("BGM_1")->source;
  EXPECT_TRUE(marge.IsPlaying()) << "a silenced effect still runs";
  EXPECT_TRUE(music.IsPlaying());
  // The gain must be exactly zero: -80 is a floor that means silence, while the plain decibel
  // formula would give 10^(-80/20) = 0.0001.
  EXPECT_EQ(mixer.GroupGain(marge.group), 0.0f);
  EXPECT_EQ(mixer.GroupGain(music.group), 1.0f);
  // and the other way round
  mixer.SetFloat("SFX", 0);
  mixer.SetFloat("Music", -80);
  EXPECT_EQ(mixer.GroupGain(marge.group), 1.0f);
  EXPECT_EQ(mixer.GroupGain(music.group), 0.0f);
}

TEST(SoundSetText, BadDocumentsNeverBreakTheSet) {
  struct Case {
    const char* text;
    std::vector<std::string> names;  // sounds kept
    bool error;
  };
  // The kept names and the error flag are checked separately, because one bad entry is dropped and
  // reported while its good neighbours stay. A bare array and an object with "soundArray" are both
  // accepted, and an empty array is a valid set without an error.
  const Case cases[] = {
      {"", {}, true},
      {"{ not json", {}, true},
      {"[]", {}, false},
      {"{}", {}, true},
      {R"({"soundArray": 5})", {}, true},
      {R"({"soundArray": [42, {"name": "A"}]})", {"A"}, true},
      {R"([{"gropName": "SFX"}, {"name": "B"}])", {"B"}, true},
      {R"([{"name": ""}, {"name": "C"}])", {"C"}, true},
      {R"([{"name": 7}, {"name": "D", "volume": "loud", "loop": "yes"}])", {"D"}, true},
      {R"({"soundArray": [{"name": "E"}, {"name": "F", "clip": "f"}]})", {"E", "F"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::vector<Sound> set = AudioManager::ParseSoundSet(c.text, error);
    std::vector<std::string> names;
    for (const Sound& s : set) names.push_back(s.name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(!error.empty(), c.error) << error;
    for (const Sound& s : set) {  // what is missing or wrong keeps its default
      EXPECT_FLOAT_EQ(s.volume, 1.0f);
      EXPECT_FLOAT_EQ(s.pitch, 1.0f);
      EXPECT_FALSE(s.loop);
      EXPECT_EQ(s.gropName, "SFX");
    }
  }
  std::string error;
  // The counterpart to the defaults above: every value given here differs from its default, so a
  // field that was not read would show.
  const auto set = AudioManager::ParseSoundSet(
      R"([{"name": "G", "gropName": "Music", "volume": 0.25, "pitch": 1.5, "loop": true}])", error);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].clip, "G") << "the clip defaults to the sound's name";
  EXPECT_EQ(set[0].gropName, "Music");
  EXPECT_FLOAT_EQ(set[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(set[0].pitch, 1.5f);
  EXPECT_TRUE(set[0].loop);
}

TEST(SoundSetText, AMissingFileGivesAnEmptySet) {
  SetLogToStderr(false);
  EXPECT_TRUE(AudioManager::LoadSoundSet("/nonexistent/Sounds.json").empty());
  SetLogToStderr(true);
}

// No AudioManager takes part. A recorder sits in the play slot instead, so these tests check which
// name is asked for and need no clips.
class ButtonSfxTest : public testing::Test {
 protected:
  void SetUp() override {
    GameEvent::Instance().Reset();
    GameEvent::Instance().OnPlaySound.Add(this, [this](const std::string& name) { played.push_back(name); });
  }
  // The recorder captures the fixture, so it has to leave the hub before the fixture is destroyed.
  void TearDown() override { GameEvent::Instance().Reset(); }
  Scene scene;
  std::vector<std::string> played;
};

TEST_F(ButtonSfxTest, AClickPlaysTheButtonSoundOnceStarted) {
  SceneObject& o = scene.Root().CreateChild("OK");
  Button& button = o.AddComponent<Button>();
  ButtonSFX& sfx = o.AddComponent<ButtonSFX>();
  EXPECT_TRUE(button.Click());
  EXPECT_TRUE(played.empty()) << "attached when started";
  // The first step starts the component, and only then does it attach itself to the button.
  scene.Step(kDt);
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(played, std::vector<std::string>{"Button"});

  o.RemoveComponent(sfx);
  scene.Step(kDt);
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(played.size(), 1u) << "no sound once the component is gone";
}

TEST_F(ButtonSfxTest, WithoutAButtonNothingIsAttached) {
  SceneObject& o = scene.Root().CreateChild("Label");
  ButtonSFX& sfx = o.AddComponent<ButtonSFX>();
  scene.Step(kDt);
  EXPECT_TRUE(played.empty());
  // Without a button the component still works when called directly; only the click connection is
  // absent.
  sfx.Play();
  EXPECT_EQ(played, std::vector<std::string>{"Button"});
}

}  // namespace
}  // namespace hg

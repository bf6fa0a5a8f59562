/*
 * Tests sound from the scene's side: loading clips from files, AudioSource and AudioListener
 * components, and the choice of output. The main fixture opens an offline output and renders the
 * mixer itself, so a test can step the engine to let time and settings take effect and then listen
 * to the level on each side. Stepping the engine and rendering are separate: a source's playing
 * time follows the steps, while voices advance as blocks are rendered. The tests of outputs and
 * broken files create their own engine, since they need a different start.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioMixer;
using engine::AudioOutput;
using engine::AudioSource;
using engine::AudioSystem;
using engine::LogLevel;
using testing_support::TestEngine;

constexpr int kSystemRate = AudioSystem::kSampleRate;

// A mono clip with one constant value, made at the system's own rate. What Listen returns is
// therefore the value times the gains, with no wave shape to allow for.
std::shared_ptr<AudioClip> Tone(float seconds, float value = 0.8f) {
  const std::size_t frames = static_cast<std::size_t>(seconds * kSystemRate);
  return AudioClip::Create("tone", std::vector<float>(frames, value), 1, kSystemRate);
}

// A test engine whose mixer the test renders itself, so it can listen to what plays.
class AudioTest : public ::testing::Test {
 protected:
  // Opens the output before the test body starts. The assertion belongs in SetUp because a failed
  // one there skips the body, and a constructor cannot hold fatal assertions.
  void SetUp() override { ASSERT_TRUE(audio.OpenOutput({.offline = true})); }

  // The world owns the object and its source, so the reference is valid until the object is
  // destroyed.
  AudioSource& NewSource(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
    auto* source = t.World().CreateObject(name).AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return *source;
  }

  // Left and right of the last frame of two blocks: the first lets gain changes glide in.
  std::pair<float, float> Listen() {
    // 512 samples are 256 stereo frames. A call therefore moves every playing voice on by two
    // blocks but does not move the engine's time.
    std::vector<float> block(512);
    audio.mixer().Render(block);
    audio.mixer().Render(block);
    return {block[block.size() - 2], block.back()};
  }

  // The declaration order matters: the engine has to be running before the next member asks for
  // the current audio system.
  TestEngine t;
  AudioSystem& audio = AudioSystem::Current();
};

TEST_F(AudioTest, SoundFilesLoadFromTheAssetsFolderOnceWithTheirLength) {
  struct Case {
    const char* path;
    float seconds;  // as scripts/make-sounds makes them
    float tolerance;
  };
  // SDL_mixer's OGG decoding drops the last partial block of the stream (about 12 ms).
  for (const Case& c : {Case{"sounds/click.wav", 0.035f, 0.001f}, Case{"sounds/lose.wav", 1.2f, 0.001f},
                        Case{"sounds/win.ogg", 0.93f, 0.02f}}) {
    SCOPED_TRACE(c.path);
    std::string error;
    std::shared_ptr<AudioClip> clip = AudioClip::Load(c.path, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->length(), c.seconds, c.tolerance);
    // Whatever the file's own rate, the clip is held at the system's rate.
    EXPECT_EQ(clip->frequency(), kSystemRate);
    EXPECT_EQ(clip->path(), c.path);
    // Loading the same path again returns the same clip object and not an equal copy.
    EXPECT_EQ(AudioClip::Load(c.path), clip);
  }
  // The path is normalised first, so the extra "./" does no harm, and the name is the file name
  // without folder and extension.
  EXPECT_EQ(AudioClip::Load("sounds/./click.wav")->name(), "click");
}

TEST(AudioClipFiles, MissingBrokenOrRefusedFilesGiveNoClipAndAreLoggedOnce) {
  testing_support::TempDir assets;
  std::filesystem::create_directories(assets.Path() / "sounds");
  std::ofstream(assets.Path() / "sounds" / "broken.wav") << "RIFF, but not really";
  std::ofstream(assets.Path() / "sounds" / "notes.txt") << "la la la";
  TestEngine t(assets.Path());
  struct Case {
    const char* path;
    const char* problem;
  };
  // The cases cover a missing file, content that does not match its extension, an extension that
  // is not a sound, and two paths that are refused for their form, before any question of whether
  // the file exists.
  for (const Case& c : {Case{"sounds/none.wav", "no such file"}, Case{"sounds/broken.wav", "neither a WAV (RIFF/WAVE) nor an OGG file"},
                        Case{"sounds/notes.txt", "is not a sound file"}, Case{"../sounds/none.wav", "contains '..'"},
                        Case{"/etc/passwd.wav", "is absolute"}}) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_EQ(AudioClip::Load(c.path, error), nullptr);
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // The count is taken after the call that hands its problem back in error. The two calls
    // without that argument must then add one line between them, not one each.
    const int before = t.Log().Count(LogLevel::Error);
    EXPECT_EQ(AudioClip::Load(c.path), nullptr);
    EXPECT_EQ(AudioClip::Load(c.path), nullptr);
    EXPECT_EQ(t.Log().Count(LogLevel::Error), before + 1);
  }
}

TEST(AudioClipFiles, AWaveFileWithoutFramesLoadsAsAnEmptyClip) {
  testing_support::TempDir assets;
  std::filesystem::create_directories(assets.Path() / "sounds");
  // 16-bit mono PCM at 22050 Hz whose data chunk is empty.
  const unsigned char wav[] = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                               1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0};
  // Binary mode keeps the bytes as they are; text mode would change newline bytes on some
  // platforms.
  std::ofstream(assets.Path() / "sounds" / "silent.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav), sizeof wav);
  TestEngine t(assets.Path());
  std::string error;
  std::shared_ptr<AudioClip> clip = AudioClip::Load("sounds/silent.wav", error);
  ASSERT_NE(clip, nullptr) << error;
  // A file without sound is not a failure: the clip exists and has no frames. The mixer is the one
  // that refuses to start a voice for it.
  EXPECT_EQ(clip->frames(), 0);
}

TEST_F(AudioTest, SceneFilesGiveSourcesTheirClipAndSettingsAndPlayOnAwake) {
  // The clip is written once as an object with "asset" and once as a plain string, and both forms
  // are read as a path. The second file does not exist, which must cost that source its clip but
  // not stop the scene from loading.
  t.LoadSceneJson(R"({"objects": [
    {"id": "a", "components": [{"type": "AudioSource", "fields": {
      "clip": {"asset": "sounds/coin.wav"}, "volume": 0.5, "pitch": 1.5, "loop": true, "spatialBlend": 1,
      "rolloffMode": "Linear", "minDistance": 2, "maxDistance": 30}}]},
    {"id": "b", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/gone.wav", "playOnAwake": false}}]},
    {"id": "ears", "components": [{"type": "AudioListener"}]}
  ]})");
  auto* a = t.World().FindFirst<AudioSource>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->clip, nullptr);
  EXPECT_EQ(a->clip->path(), "sounds/coin.wav");
  EXPECT_FLOAT_EQ(a->volume, 0.5f);
  EXPECT_FLOAT_EQ(a->pitch, 1.5f);
  EXPECT_TRUE(a->loop);
  EXPECT_EQ(a->rolloffMode, engine::AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(a->maxDistance, 30.f);
  EXPECT_TRUE(a->isPlaying());  // playOnAwake is on by default
  EXPECT_NE(audio.listener(), nullptr);

  std::vector<AudioSource*> sources;
  t.World().FindAll(sources);
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[1]->clip, nullptr);
  EXPECT_FALSE(sources[1]->isPlaying());
  // The message leads to the exact field in the scene file, counted from 0, so object "b" is
  // objects[1].
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "objects[1].components[0].fields.clip:"));
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "sounds/gone.wav: no such file"));
}

// The 0.5 s tone lasts 0.5 / pitch: 0.5 s, 0.25 s and 1 s. Each case looks shortly before and
// shortly after that moment. No block is rendered here, so the end comes from the time the engine
// has stepped.
TEST_F(AudioTest, ASourcePlaysForItsClipsLengthOverItsPitchInRealTime) {
  struct Case {
    float pitch;
    double stillPlayingAt, stoppedAt;
  };
  for (const Case& c : {Case{1.f, 0.45, 0.55}, Case{2.f, 0.2, 0.3}, Case{0.5f, 0.95, 1.05}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
    AudioSource& source = NewSource(Tone(0.5f));
    source.pitch = c.pitch;
    source.Play();
    engine::Time::SetTimeScale(0.f);  // the game's pause does not hold sound
    t.StepSeconds(c.stillPlayingAt);
    EXPECT_TRUE(source.isPlaying());
    // The time is a position in the clip, not time since Play: 0.2 s at pitch 2 reads as 0.4.
    EXPECT_NEAR(source.time(), c.stillPlayingAt * c.pitch, 0.02);
    t.StepSeconds(c.stoppedAt - c.stillPlayingAt);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.f);
    // The time scale is global, so it is put back before the next case and the next test.
    engine::Time::SetTimeScale(1.f);
  }
}

TEST_F(AudioTest, ALoopingSourcePlaysOnWithItsTimeWrappingUntilStopped) {
  AudioSource& source = NewSource(Tone(0.25f));
  source.loop = true;
  source.Play();
  t.StepSeconds(1.1);
  EXPECT_TRUE(source.isPlaying());
  // 1.1 s is four passes of 0.25 s and 0.1 s into the fifth.
  EXPECT_NEAR(source.time(), 0.1, 0.02);
  EXPECT_NE(Listen().first, 0.f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  // The first of the two blocks in Listen takes up the fade-out, so the second is exactly silent.
  EXPECT_EQ(Listen(), std::make_pair(0.f, 0.f));
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndCountAsPlayingUntilTheyEnd) {
  AudioSource& source = NewSource(Tone(1.f, 0.2f));
  // The second argument scales this one sound: 0.3 x 0.5 gives the 0.15 heard below. The source's
  // own clip stays in place.
  source.PlayOneShot(Tone(0.2f, 0.3f), 0.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip->length(), 1.f);
  EXPECT_FLOAT_EQ(Listen().first, 0.15f);
  source.Play();
  // Both sound together: 0.2 from the clip plus 0.15 from the one-shot.
  EXPECT_FLOAT_EQ(Listen().first, 0.35f);
  t.StepSeconds(0.3);
  EXPECT_TRUE(source.isPlaying());  // the clip, the one-shot has ended
  // Ends the long clip, so that the last check depends on the new one-shot alone.
  source.Stop();
  source.PlayOneShot(Tone(0.2f));
  t.StepSeconds(0.3);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayNeedsAClipAndAnEnabledSourceAndDisablingStops) {
  AudioSource& source = NewSource(nullptr);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "The AudioSource of 'Speaker' has no clip to play."));
  source.PlayOneShot(nullptr);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "was given no clip"));

  source.clip = Tone(1.f);
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  // A disabled source refuses to play and says so in the log, instead of keeping the request until
  // it is enabled.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "the source is disabled or its object inactive"));

  source.playOnAwake = true;
  source.SetEnabled(true);  // enabling plays a source that plays on awake
  EXPECT_TRUE(source.isPlaying());
  // Switching off the whole object stops the sound just as disabling the component does.
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, AssigningAnotherClipWhilePlayingStopsTheSource) {
  AudioSource& source = NewSource(Tone(1.f));
  source.Play();
  // The new clip has the same content but is another object, and that alone counts as a change.
  // The source notices it during the next step, so the state is checked after one.
  source.clip = Tone(1.f);
  t.Step();
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  t.Step();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, TheMasterVolumeScalesEverySourceAndStartsAtOneInEachRun) {
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  AudioSource& source = NewSource(Tone(2.f, 0.8f));
  source.volume = 0.5f;
  source.Play();
  t.Step();
  // 0.8 from the tone times the source's volume of 0.5.
  EXPECT_FLOAT_EQ(Listen().first, 0.4f);
  AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
  // The master volume brings 0.4 down to 0.1. It is heard without a step of the engine, while the
  // mute below is given one to reach the voice.
  EXPECT_FLOAT_EQ(Listen().first, 0.1f);
  source.mute = true;
  t.Step();
  EXPECT_FLOAT_EQ(Listen().first, 0.f);

  // Values outside 0 to 1 are moved to the nearer end.
  AudioListener::SetVolume(7.f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  AudioListener::SetVolume(-1.f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
}

// The volume lives with the running engine. Without one a change is dropped and 1 is read; once an
// engine exists, the same call takes effect.
TEST(AudioListenerVolume, ReadsOneAndIgnoresChangesWithoutARunningEngine) {
  AudioListener::SetVolume(0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  TestEngine t;
  AudioListener::SetVolume(0.3f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
}

TEST_F(AudioTest, ThreeDSourcesRollOffAndPanAsHeardFromTheListener) {
  auto& ears = t.World().CreateObject("Ears");
  ears.AddComponent<AudioListener>();
  // The listener stands away from the origin, so the cases fail if distance or side is measured
  // from the world's centre. At 6 units the gain is (11 - 6) / (11 - 1) = 0.5, which turns the
  // tone of 0.8 into 0.4.
  ears.transform().SetLocalPosition({10.f, 0.f, 0.f});
  struct Case {
    glm::vec3 position;
    float blend;
    float left, right;
  };
  // A tone of 0.8, linear roll-off from 1 to 11 units.
  const Case cases[] = {
      {{10.f, 0.f, 6.f}, 1.f, 0.4f, 0.4f},    // 6 units straight ahead: half the gain, centred
      {{16.f, 0.f, 0.f}, 1.f, 0.f, 0.4f},     // 6 units to the right: in the right ear only
      {{4.f, 0.f, 0.f}, 1.f, 0.4f, 0.f},      // and to the left
      {{40.f, 0.f, 0.f}, 1.f, 0.f, 0.f},      // beyond the far distance
      {{40.f, 0.f, 0.f}, 0.f, 0.8f, 0.8f},    // 2D: placement does not matter
      {{10.f, 0.f, 0.5f}, 1.f, 0.8f, 0.8f},   // within the near distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.position.x << ", " << c.position.z << ", blend " << c.blend);
    AudioSource& source = NewSource(Tone(2.f, 0.8f));
    source.spatialBlend = c.blend;
    source.rolloffMode = engine::AudioRolloffMode::Linear;
    source.minDistance = 1.f;
    source.maxDistance = 11.f;
    source.transform().SetLocalPosition(c.position);
    source.Play();
    // The step carries position, blend and distances over to the voice, so it comes before
    // listening.
    t.Step();
    const auto [left, right] = Listen();
    EXPECT_NEAR(left, c.left, 1e-4f);
    EXPECT_NEAR(right, c.right, 1e-4f);
    // Removes the source so that the next case does not hear it as well. What is left of its voice
    // fades in the first block that Listen renders and drops.
    t.World().DestroyImmediate(source.gameObject());
  }
}

TEST_F(AudioTest, VoicesAreFreedOnceTheirSoundHasPlayedOut) {
  AudioSource& source = NewSource(Tone(0.05f));
  source.Play();
  source.PlayOneShot(Tone(0.05f));
  EXPECT_EQ(audio.mixer().voiceCount(), 2u);
  // Ten calls render 5120 frames, enough to play out both short tones.
  for (int i = 0; i < 10; ++i) Listen();
  // Played-out voices are removed during a step of the engine, not while rendering.
  t.Step();
  EXPECT_EQ(audio.mixer().voiceCount(), 0u);
  source.Play();
  // A voice whose source is destroyed must not be left behind: it fades in the next block and is
  // then freed by the step.
  t.World().DestroyImmediate(source.gameObject());
  Listen();
  t.Step();
  EXPECT_EQ(audio.mixer().voiceCount(), 0u);
}

// A scene may hold a listener and a source without opening the sound device, as long as nothing
// plays.
TEST(AudioOutputs, AnEngineThatPlaysNothingNeverOpensAnOutput) {
  TestEngine t;
  t.LoadSceneJson(R"({"objects": [{"components": [{"type": "AudioListener"}, {"type": "AudioSource"}]}]})");
  t.Step(3);
  EXPECT_EQ(AudioSystem::Current().output(), AudioOutput::Closed);
}

TEST(AudioOutputs, TheDummyDriverOfCiOpensAsTheSilentOutput) {
  TestEngine t;
  ASSERT_TRUE(AudioSystem::Current().OpenOutput({.driver = "dummy"}));
  EXPECT_EQ(AudioSystem::Current().output(), AudioOutput::Silent);
  EXPECT_EQ(AudioSystem::Current().outputDriver(), "dummy");
  EXPECT_EQ(t.Log().Count(LogLevel::Warning), 0);
}

TEST(AudioOutputs, WithoutADeviceSoundFallsBackToSilenceAndStillPlaysAndEnds) {
  TestEngine t;
  AudioSystem& audio = AudioSystem::Current();
  // Opening still succeeds, because the silent output takes the place of the missing device. The
  // warning in the log is the sign that no real one was found.
  EXPECT_TRUE(audio.OpenOutput({.driver = "no-such-driver"}));
  EXPECT_EQ(audio.output(), AudioOutput::Silent);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "Audio: no device opened on driver 'no-such-driver'"));
  EXPECT_TRUE(t.Log().Contains("sound runs silently"));

  // The silent output can still decode files. The click is about 0.035 s long, so it has ended
  // well before the 0.1 s stepped below.
  std::shared_ptr<AudioClip> click = AudioClip::Load("sounds/click.wav");
  ASSERT_NE(click, nullptr);
  auto* source = t.World().CreateObject("Speaker").AddComponent<AudioSource>();
  source->clip = click;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  t.StepSeconds(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioOutputs, WithNoOutputAtAllFilesDoNotLoadButSourcesStillKeepTime) {
  TestEngine t;
  AudioSystem& audio = AudioSystem::Current();
  // With the fallback turned off the call fails and the output is Unavailable, which is a state of
  // its own beside Closed and Silent.
  EXPECT_FALSE(audio.OpenOutput({.driver = "no-such-driver", .silentFallback = false}));
  EXPECT_EQ(audio.output(), AudioOutput::Unavailable);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, "sound files cannot be loaded"));

  std::string error;
  EXPECT_EQ(AudioClip::Load("sounds/click.wav", error), nullptr);
  EXPECT_NE(error.find("no audio output is open to decode it"), std::string::npos) << error;

  auto* source = t.World().CreateObject("Speaker").AddComponent<AudioSource>();
  // This tone is made from samples in memory and needs no decoding, so the source has a clip
  // although files cannot be loaded.
  source->clip = Tone(0.2f);
  source->Play();
  t.StepSeconds(0.1);
  EXPECT_TRUE(source->isPlaying());
  t.StepSeconds(0.15);
  EXPECT_FALSE(source->isPlaying());
  // The source kept its time without a voice in the mixer, so game code that waits for a sound to
  // end still works.
  EXPECT_EQ(audio.mixer().voiceCount(), 0u);

  // A later output decodes what the missing one could not.
  ASSERT_TRUE(audio.OpenOutput({.offline = true}));
  // The earlier failure is not held against the path: the same file is tried again and now loads.
  EXPECT_NE(AudioClip::Load("sounds/click.wav"), nullptr);
}

}  // namespace

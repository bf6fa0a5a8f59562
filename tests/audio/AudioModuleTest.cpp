/*
 * Checks how the audio module lends out pooled sources, plays button clicks, and ties the
 * listener's volume to a stored on/off switch and to timed fades. Most tests share a fixture that
 * loads the modules from a small scene, keeps them across scene loads and publishes them; they
 * then step the engine by set amounts and look at the sources and the listener. The test of the
 * stored switch builds its own engines instead, one after another on one data folder.
 */
#include "audio/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "animation/AnimationModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::Ref;
using engine::Tweens;
using nalo::AnimationModule;
using nalo::AudioModule;
using testing_support::TempDir;
using testing_support::TestEngine;
using ButtonState = AudioModule::ButtonState;

// A mono clip of constant samples at the system's own rate, so its length in samples is seconds
// times rate and it lasts that long at pitch 1.
std::shared_ptr<AudioClip> Tone(float seconds) {
  const int rate = engine::AudioSystem::kSampleRate;
  return AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(seconds * rate), 0.5f), 1, rate);
}

// The template's modules as its root carries them, the audio module with the example
// configuration of its click sounds, both kept across scene loads and published.
constexpr const char* kModules = R"({"objects": [
  {"name": "Animation", "components": [{"type": "AnimationModule"}]},
  {"name": "Audio", "components": [{"type": "AudioModule", "fields": {"ButtonClickSoundEnabled": true,
    "neutralButtonClick": "sounds/click.wav", "positiveButtonClick": "sounds/click_positive.wav",
    "negativeButtonClick": "sounds/click_negative.wav"}}]}]})";

// The engine member is built before the constructor's body uses it and destroyed after the
// destructor's body has run. The published pointers are therefore withdrawn while the modules they
// point to still exist.
class AudioModuleTest : public ::testing::Test {
 protected:
  AudioModuleTest() {
    t.LoadSceneJson(kModules);
    auto* animation = t.World().FindFirst<AnimationModule>();
    audio = t.World().FindFirst<AudioModule>();
    t.World().KeepAcrossSceneLoads(animation->gameObject());
    t.World().KeepAcrossSceneLoads(audio->gameObject());
    AnimationModule::Publish(animation);
    AudioModule::Publish(audio);
  }
  ~AudioModuleTest() override {
    AudioModule::Publish(nullptr);
    AnimationModule::Publish(nullptr);
  }

  std::vector<AudioSource*> Sources() {
    std::vector<AudioSource*> all;
    t.World().FindAll(all);
    return all;
  }
  // The names of the clips playing now.
  std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (AudioSource* s : Sources()) {
      if (s->isPlaying()) names.push_back(s->clip->name());
    }
    return names;
  }

  TestEngine t;
  AudioModule* audio = nullptr;
};

TEST_F(AudioModuleTest, OneShotsPlayOnPooledSourcesThatComeBackOnceTheirClipHasPlayed) {
  ASSERT_EQ(Sources().size(), 1u);  // the pool fills itself with one at creation
  EXPECT_EQ(Sources()[0]->gameObject().name(), "ReusableAudioSource");
  EXPECT_FALSE(Sources()[0]->playOnAwake);
  EXPECT_EQ(Sources()[0]->rolloffMode, engine::AudioRolloffMode::Linear);

  Ref<AudioSource> first = audio->Play2DClip(Tone(0.5f), false, 1.5f);
  Ref<AudioSource> second = audio->Play2DClip(Tone(0.5f), false);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(first->pitch, 1.5f);
  EXPECT_EQ(first->spatialBlend, 0.f);
  // The first call used the source made at creation; the second found the pool empty and had one
  // made.
  EXPECT_EQ(Sources().size(), 2u);
  // Changed on purpose, so that the reset can be seen when the source is fetched again.
  first->volume = 0.2f;

  engine::Time::SetTimeScale(0.f);  // the wait counts real time
  // 0.6 seconds outlast the 0.5 second clips. With the time scale at 0, a wait in game time would
  // never end and the sources would not return.
  t.StepSeconds(0.6);
  // A set, because the order in which the two come back does not matter. Fetching both also
  // empties the pool for the last check.
  std::set<AudioSource*> fetched{audio->FetchAudioSource().Get(), audio->FetchAudioSource().Get()};
  EXPECT_EQ(fetched, (std::set<AudioSource*>{first.Get(), second.Get()}));
  EXPECT_EQ(first->volume, 1.f);  // reset on the way out
  EXPECT_EQ(Sources().size(), 2u);
  EXPECT_TRUE(audio->FetchAudioSource());  // the pool is empty: a new one
  EXPECT_EQ(Sources().size(), 3u);
}

TEST_F(AudioModuleTest, ALoopingSourceStaysOutOfThePoolUntilItIsGivenBack) {
  Ref<AudioSource> loop = audio->Play3DClip(Tone(0.1f), {3.f, 0.f, 4.f}, true);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->spatialBlend, 1.f);
  EXPECT_EQ(loop->transform().position(), glm::vec3(3.f, 0.f, 4.f));
  // Ten times the clip's length, so a source returned after one pass would be back in the pool by
  // now.
  t.StepSeconds(1.0);
  EXPECT_TRUE(loop->isPlaying());
  Ref<AudioSource> other = audio->FetchAudioSource();
  EXPECT_NE(other, loop);

  // The pool is empty at this point, as the fetch above took a different source, so the next fetch
  // has to hand out this one.
  audio->Pool(loop);
  EXPECT_EQ(audio->FetchAudioSource(), loop);
}

TEST_F(AudioModuleTest, SourcesDestroyedByASceneLoadAreReplacedByNewOnes) {
  // The module outlives the load because the fixture keeps its object, but the source in flight
  // does not. Its Ref then reads as empty, and the count of one at the end shows that only the new
  // source exists.
  Ref<AudioSource> old = audio->Play2DClip(Tone(0.5f), false);
  t.LoadSceneJson(R"({"objects": []})", "Next");
  t.Step();
  EXPECT_FALSE(old);
  Ref<AudioSource> fresh = audio->Play2DClip(Tone(0.5f), false);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh->isPlaying());
  EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(AudioModuleTest, ButtonClicksPlayTheirStatesClipOnlyWhileBothSwitchesAreOn) {
  audio->PlayButtonClickAudio(ButtonState::Positive);
  EXPECT_EQ(Playing(), (std::vector<std::string>{"click_positive"}));
  t.StepSeconds(0.2);  // the clicks are short
  ASSERT_TRUE(Playing().empty());

  audio->PlayButtonClickAudio(ButtonState::Neutral);
  audio->PlayButtonClickAudio(ButtonState::Negative);
  std::vector<std::string> both = Playing();
  // Sorted because the two clicks sound at once on separate sources, whose order in the world is
  // not part of the check.
  std::ranges::sort(both);
  EXPECT_EQ(both, (std::vector<std::string>{"click", "click_negative"}));
  t.StepSeconds(0.2);

  // Three calls that must stay silent: a state cast from 3, the click switch off, and the audio
  // switch off. The click switch is turned on again before the last, so that only the audio switch
  // can silence it.
  audio->PlayButtonClickAudio(static_cast<ButtonState>(3));
  audio->ButtonClickSoundEnabled = false;
  audio->PlayButtonClickAudio(ButtonState::Positive);
  audio->ButtonClickSoundEnabled = true;
  audio->SetAudioEnabled(false);
  audio->PlayButtonClickAudio(ButtonState::Positive);
  EXPECT_TRUE(Playing().empty());
  EXPECT_FALSE(audio->Play2DClip(nullptr, false));
}

TEST_F(AudioModuleTest, TheSwitchReadsOnOnlyForAStoredOne) {
  struct Case {
    std::optional<int> stored;
    bool enabled;
  };
  // A missing key and 1 read as on; 0 and 2 read as off, so the test is for exactly 1 and not for
  // any non-zero value.
  for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
    SCOPED_TRACE(c.stored.value_or(-1));
    if (c.stored) engine::Prefs::SetInt(AudioModule::AUDIO_ENABLED_KEY, *c.stored);
    else engine::Prefs::DeleteKey(AudioModule::AUDIO_ENABLED_KEY);
    // A new module for each case, since the switch is read, and the listener's volume set, when
    // the module is created.
    auto* module = t.World().CreateObject("Audio").AddComponent<AudioModule>();
    EXPECT_EQ(module->AudioEnabled(), c.enabled);
    EXPECT_EQ(AudioListener::volume(), c.enabled ? 1.f : 0.f);
  }
}

// One engine at a time, so no fixture: each run is a new engine on the same data folder.
TEST(AudioModuleSwitch, IsStoredAndHeldByANewEngineOnTheSameDataFolder) {
  // The folder outlives the runs, while each engine is destroyed when its run returns. What a
  // later run knows of the switch can therefore only come from the stored file.
  TempDir data;
  auto run = [&](auto&& body) {
    engine::EngineSettings settings;
    settings.assetsFolder = NALO_TEST_ASSETS_DIR;
    settings.dataFolder = data.Path();
    settings.clock = std::make_unique<engine::ManualClock>();
    engine::Engine engine(std::move(settings));
    body(*engine.world().CreateObject("Audio").AddComponent<AudioModule>());
  };

  run([&](AudioModule& module) {
    EXPECT_TRUE(module.AudioEnabled());
    module.SetVolume(0.3f);
    module.SetAudioEnabled(false);
    EXPECT_EQ(AudioListener::volume(), 0.f);
    // Read from the file while the engine is still alive, so the switch must be written at once,
    // not at shutdown. The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::PreferenceStore(data.Path() / "prefs.json").GetInt("AudioEnabled", -1), 0);
  });
  run([&](AudioModule& module) {
    EXPECT_FALSE(module.AudioEnabled());
    EXPECT_EQ(AudioListener::volume(), 0.f);  // set from the switch at creation
    // While the switch is off a requested volume has no effect, and it is not remembered either:
    // switching on gives 1, not 0.3.
    module.SetVolume(0.3f);
    EXPECT_EQ(AudioListener::volume(), 0.f);
    module.SetAudioEnabled(true);
    EXPECT_EQ(AudioListener::volume(), 1.f);
  });
  run([&](AudioModule& module) { EXPECT_TRUE(module.AudioEnabled()); });
}

TEST_F(AudioModuleTest, SwitchingOffDuringAFadeStaysSilent) {
  audio->SetVolume(0.f);
  audio->SetVolume(1.f, 1.f);
  engine::Time::SetTimeScale(0.f);  // the fade runs in real time
  t.StepSeconds(0.5);
  // Halfway through the one-second fade from 0 to 1 the eased value is 0.5 * 0.5 = 0.25; the
  // tolerance allows for the size of a step.
  EXPECT_NEAR(AudioListener::volume(), 0.25f, 0.02f);  // a quadratic ease-in halfway

  audio->SetAudioEnabled(false);
  EXPECT_EQ(AudioListener::volume(), 0.f);
  // Longer than the rest of the fade, so a tween left running would have raised the volume again
  // by now.
  t.StepSeconds(1.0);
  EXPECT_EQ(AudioListener::volume(), 0.f);
  EXPECT_FALSE(Tweens::IsTweening(AudioModule::VOLUME_FADE_ID));

  audio->SetVolume(0.5f, 1.f);  // off: the target is 0, which it already is
  EXPECT_FALSE(Tweens::IsTweening(AudioModule::VOLUME_FADE_ID));
}

TEST_F(AudioModuleTest, AskingForTheCurrentVolumeLeavesAFadeRunningAndAnythingElseEndsIt) {
  audio->SetVolume(0.f);
  audio->SetVolume(1.f, 1.f);
  t.StepSeconds(0.5);
  audio->SetVolume(AudioListener::volume());  // the same volume: the fade runs on
  // 0.5 and 0.6 seconds together pass the fade's one second, so a volume of 1 shows that the call
  // in between did not stop it.
  t.StepSeconds(0.6);
  EXPECT_EQ(AudioListener::volume(), 1.f);

  audio->SetVolume(0.f, 1.f);
  t.StepSeconds(0.5);
  audio->SetVolume(0.8f);  // jumps there and stops the fade
  EXPECT_EQ(AudioListener::volume(), 0.8f);
  // The fade to 0 would have finished by now, so a volume still at 0.8 shows that the jump ended
  // it.
  t.StepSeconds(0.6);
  EXPECT_EQ(AudioListener::volume(), 0.8f);

  audio->SetAudioEnabled(true);  // switching on replaces the level SetVolume gave
  EXPECT_EQ(AudioListener::volume(), 1.f);
}

}  // namespace

/*
 * Renders the mixer by hand, with no audio device, and compares single samples with worked-out
 * values. Clips mostly hold one constant value, so an output sample is simply that value times the
 * gains, summed over the voices. A test starts voices, changes them through the returned id and
 * renders blocks of 256 stereo frames. Changes to gains are spread over one block, so some tests
 * render a block before they measure.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;

constexpr int kRate = 48000;
constexpr std::size_t kBlock = 256;  // frames

// The samples are interleaved, so the buffer holds frames times channels. Zero frames give an
// empty clip, which a test below uses.
std::shared_ptr<AudioClip> Constant(float value, std::size_t frames, int channels = 1, int frequency = kRate) {
  return AudioClip::Create("constant", std::vector<float>(frames * static_cast<std::size_t>(channels), value), channels,
                           frequency);
}

// One rendered block of left and right samples in turn. The factor of 2 in the accessors relies on
// kChannels being 2.
struct Block {
  std::vector<float> samples = std::vector<float>(kBlock * AudioMixer::kChannels);
  [[nodiscard]] float Left(std::size_t frame) const { return samples[frame * 2]; }
  [[nodiscard]] float Right(std::size_t frame) const { return samples[frame * 2 + 1]; }
};

Block Render(AudioMixer& mixer) {
  Block block;
  mixer.Render(block.samples);
  return block;
}

// Frames rendered until the voice has ended (its samples are non-zero until then).
std::size_t FramesUntilEnd(AudioMixer& mixer, AudioMixer::VoiceId voice) {
  std::size_t frames = 0;
  // The limit of ten seconds of sound ends the loop for a voice that plays on without stopping.
  while (mixer.IsPlaying(voice) && frames < 10 * kRate) {
    const Block block = Render(mixer);
    // Counting samples instead of blocks leaves out the silent rest of the last block, so the
    // result is not rounded up to a multiple of 256. It works only for clips without zero samples.
    for (std::size_t i = 0; i < kBlock; ++i) frames += block.Left(i) != 0.f ? 1 : 0;
  }
  return frames;
}

TEST(AudioMixer, AVoiceIsScaledByItsGainsAndTheMasterGain) {
  AudioMixer mixer(kRate);
  const auto voice = mixer.Start(Constant(0.5f, kRate), {.gainLeft = 1.f, .gainRight = 0.4f});
  ASSERT_NE(voice, 0u);
  mixer.SetMasterGain(0.5f);
  Render(mixer);  // the master gain glides to its new value over one block
  const Block block = Render(mixer);
  // 0.5 from the clip, 1 from the voice and 0.5 from the master make 0.25; on the right, 0.5 x 0.4
  // x 0.5 is 0.1.
  EXPECT_FLOAT_EQ(block.Left(0), 0.25f);
  EXPECT_FLOAT_EQ(block.Right(kBlock - 1), 0.1f);
}

TEST(AudioMixer, GainChangesGlideOverOneBlockInsteadOfJumping) {
  AudioMixer mixer(kRate);
  const auto voice = mixer.Start(Constant(1.f, kRate), {});
  Render(mixer);
  mixer.Set(voice, {.gainLeft = 0.f, .gainRight = 0.f});
  // The gain falls from 1 to 0 across these 256 frames, so it is about half at frame 128 and
  // exactly 0 at the last one.
  const Block block = Render(mixer);
  EXPECT_NEAR(block.Left(0), 1.f, 0.01f);
  EXPECT_NEAR(block.Left(kBlock / 2), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(block.Left(kBlock - 1), 0.f);
}

TEST(AudioMixer, AStoppedVoiceFadesOutOverOneBlockAndThenEnds) {
  AudioMixer mixer(kRate);
  const auto voice = mixer.Start(Constant(1.f, kRate), {});
  Render(mixer);
  mixer.Stop(voice);
  // A stopped voice no longer counts as playing, although it still sounds during the next block
  // while it fades.
  EXPECT_FALSE(mixer.IsPlaying(voice));
  const Block fading = Render(mixer);
  EXPECT_GT(fading.Left(0), 0.9f);
  EXPECT_FLOAT_EQ(fading.Left(kBlock - 1), 0.f);
  // Clears away the voices that have ended, so the count is read after it.
  mixer.Collect();
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_FLOAT_EQ(Render(mixer).Left(0), 0.f);
}

// A voice lasts clip frames x mixer rate / clip rate / pitch. At half the mixer's rate, 4800
// frames become 4800 x 2 = 9600; at pitch 2 they become 2400. The tolerance of two frames allows
// for rounding at the clip's end.
TEST(AudioMixer, PitchAndTheClipsRateSetHowLongAVoiceLasts) {
  struct Case {
    int clipRate;
    float pitch;
    std::size_t expectedFrames;
  };
  // A clip of 4800 frames: a tenth of a second at the mixer's rate.
  for (const Case& c : {Case{kRate, 1.f, 4800}, Case{kRate, 2.f, 2400}, Case{kRate, 0.5f, 9600},
                        Case{kRate / 2, 1.f, 9600}, Case{kRate * 2, 1.f, 2400}}) {
    SCOPED_TRACE(testing::Message() << "clip rate " << c.clipRate << ", pitch " << c.pitch);
    AudioMixer mixer(kRate);
    const auto voice = mixer.Start(Constant(0.5f, 4800, 1, c.clipRate), {.pitch = c.pitch});
    EXPECT_NEAR(static_cast<double>(FramesUntilEnd(mixer, voice)), static_cast<double>(c.expectedFrames), 2.0);
  }
}

TEST(AudioMixer, ALoopingVoicePlaysOnPastTheClipsEndAndStopsWhenLoopIsTurnedOff) {
  AudioMixer mixer(kRate);
  const auto voice = mixer.Start(Constant(0.5f, 100), {.loop = true});
  // Four blocks are 1024 frames, more than ten passes of the 100-frame clip.
  for (int i = 0; i < 4; ++i) Render(mixer);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_FLOAT_EQ(Render(mixer).Left(kBlock - 1), 0.5f);
  // Without the loop at most one pass of 100 frames is left, so the voice ends within the next
  // block of 256.
  mixer.Set(voice, {.loop = false});
  Render(mixer);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixer, InterpolatesBetweenFramesAndWrapsALoopToItsStart) {
  // Two frames, 0 then 1, played at half speed: 0, 0.5, 1, then back towards 0 as it loops.
  AudioMixer mixer(kRate);
  // The read position moves by half a frame each time: 0, 0.5, 1, 1.5, then 2, which wraps to 0.
  // At 1.5 the mixer blends the last frame with the first, hence 0.5 instead of a held 1.
  mixer.Start(AudioClip::Create("ramp", {0.f, 1.f}, 1, kRate), {.pitch = 0.5f, .loop = true});
  const Block block = Render(mixer);
  EXPECT_FLOAT_EQ(block.Left(0), 0.f);
  EXPECT_FLOAT_EQ(block.Left(1), 0.5f);
  EXPECT_FLOAT_EQ(block.Left(2), 1.f);
  EXPECT_FLOAT_EQ(block.Left(3), 0.5f);
  EXPECT_FLOAT_EQ(block.Left(4), 0.f);
}

TEST(AudioMixer, StereoClipsKeepTheirSidesAndMonoClipsFeedBoth) {
  AudioMixer mixer(kRate);
  // 2000 samples in two channels are 1000 silent frames. This voice adds nothing to the sum; the
  // 0.3 and -0.2 below are 0.2 + 0.1 and -0.3 + 0.1.
  mixer.Start(AudioClip::Create("stereo", std::vector<float>(2000, 0.f), 2, kRate), {});
  std::vector<float> samples;
  for (int i = 0; i < 1000; ++i) samples.insert(samples.end(), {0.2f, -0.3f});
  mixer.Start(AudioClip::Create("sides", samples, 2, kRate), {});
  mixer.Start(Constant(0.1f, 1000), {});
  const Block block = Render(mixer);
  EXPECT_FLOAT_EQ(block.Left(10), 0.3f);
  EXPECT_FLOAT_EQ(block.Right(10), -0.2f);
}

TEST(AudioMixer, TheSumIsClampedToTheOutputRange) {
  AudioMixer mixer(kRate);
  for (int i = 0; i < 3; ++i) mixer.Start(Constant(0.6f, kRate), {});
  // A left gain of 0 keeps the negative voices on the right, so one block goes past both ends of
  // the range.
  for (int i = 0; i < 3; ++i) mixer.Start(Constant(-1.f, kRate), {.gainLeft = 0.f});
  const Block block = Render(mixer);
  EXPECT_FLOAT_EQ(block.Left(0), 1.f);    // 1.8
  EXPECT_FLOAT_EQ(block.Right(0), -1.f);  // 1.8 - 3
}

TEST(AudioMixer, RefusesEmptyClipsAndIgnoresUnknownVoices) {
  AudioMixer mixer(kRate);
  // An id of 0 stands for no voice. It is what a refused Start returns, and asking about it is
  // allowed.
  EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
  EXPECT_EQ(mixer.Start(Constant(0.5f, 0), {}), 0u);
  mixer.Set(42, {});
  mixer.Stop(42);
  EXPECT_FALSE(mixer.IsPlaying(0));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixer, OutOfRangeSettingsAreClamped) {
  AudioMixer mixer(kRate);
  mixer.SetMasterGain(3.f);
  EXPECT_FLOAT_EQ(mixer.masterGain(), 1.f);
  // Ordered comparisons with NaN are false, so a NaN can slip through a simple range check. Here
  // the gain must still read 1 afterwards.
  mixer.SetMasterGain(NAN);
  EXPECT_FLOAT_EQ(mixer.masterGain(), 1.f);
  mixer.SetMasterGain(-1.f);
  EXPECT_FLOAT_EQ(mixer.masterGain(), 0.f);

  AudioMixer held(kRate);
  // A negative pitch holds the voice where it is rather than reading before the clip's start.
  const auto voice = held.Start(Constant(0.5f, 10), {.gainLeft = 2.f, .pitch = -1.f});
  for (int i = 0; i < 3; ++i) Render(held);
  EXPECT_TRUE(held.IsPlaying(voice));
  EXPECT_FLOAT_EQ(Render(held).Left(0), 0.5f);
}

}  // namespace

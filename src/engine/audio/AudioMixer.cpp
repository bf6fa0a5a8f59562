/*
 * Mixes the playing voices into blocks of interleaved stereo. Start adds a voice; Set and Stop
 * just change where it is heading, and the next Render ramps its gains from what the last block
 * reached to the new target. RenderVoice marks a voice as ended, and Collect later takes it out of
 * the list. The public calls that touch the voices or the master gain lock the one mutex, while
 * Find and RenderVoice rely on their caller holding it.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Comparisons with NaN are false, so std::clamp alone would pass it on into the mix.
float ClampGain(float gain) { return std::isnan(gain) ? 0.f : std::clamp(gain, 0.f, 1.f); }

AudioMixer::VoiceSettings Sanitized(AudioMixer::VoiceSettings s) {
  s.gainLeft = ClampGain(s.gainLeft);
  s.gainRight = ClampGain(s.gainRight);
  // Negative speeds would play backwards past the start; very high ones only alias.
  s.pitch = std::isnan(s.pitch) ? 0.f : std::clamp(s.pitch, 0.f, 8.f);
  return s;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate) {
  assert(sampleRate > 0);
  voices_.reserve(kVoicesKept);
  released_.reserve(kVoicesKept);
}

AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  if (!clip || clip->frames() == 0) return 0;
  std::lock_guard lock(mutex_);
  Voice voice;
  voice.id = nextId_++;
  // After id 4294967295 the counter wraps to 0, which is skipped because it means no voice.
  if (nextId_ == 0) nextId_ = 1;
  // A 22050 Hz clip on a 44100 Hz output gives 0.5: half a clip frame for each output frame. This
  // must be read before the move below empties clip.
  voice.rateRatio = static_cast<double>(clip->frequency()) / sampleRate_;
  voice.clip = std::move(clip);
  voice.settings = Sanitized(settings);
  // A new voice starts at its gain: there is nothing to fade from.
  voice.gainLeft = voice.settings.gainLeft;
  voice.gainRight = voice.settings.gainRight;
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

// Takes no lock, as the callers already hold the mutex and it is not recursive. The pointer is
// good until voices_ next changes, so it must not outlive that lock.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  if (voice == 0) return nullptr;
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const { return const_cast<AudioMixer*>(this)->Find(voice); }

void AudioMixer::Set(VoiceId voice, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  // A stopping voice is skipped, so it fades out at the pitch it had when it was stopped.
  if (Voice* v = Find(voice); v != nullptr && !v->ended && !v->stopping) v->settings = Sanitized(settings);
}

void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  // Just a flag: the next Render fades the voice to 0 and marks it ended. Until then it stays in
  // the list.
  if (Voice* v = Find(voice)) v->stopping = true;
}

void AudioMixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) v.stopping = true;
}

void AudioMixer::Clear() {
  {
    std::lock_guard lock(mutex_);
    // With the clips moved out, clearing the list destroys empty pointers, so freeing samples does
    // not keep Render waiting at the mutex.
    for (Voice& v : voices_) released_.push_back(std::move(v.clip));
    voices_.clear();  // keeps its room
  }
  released_.clear();  // the clips are dropped outside the lock
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v != nullptr && !v->ended && !v->stopping;
}

void AudioMixer::SetMasterGain(float gain) {
  if (std::isnan(gain)) return;
  std::lock_guard lock(mutex_);
  masterTarget_ = std::clamp(gain, 0.f, 1.f);
}

float AudioMixer::masterGain() const {
  std::lock_guard lock(mutex_);
  return masterTarget_;
}

void AudioMixer::Collect() {
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      // This leaves the voice without a clip, which RenderVoice would dereference; the erase below
      // therefore belongs under the same lock.
      if (v.ended) released_.push_back(std::move(v.clip));
    }
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
  }
  // The clips are dropped here, outside the lock (Collect runs on the main thread only).
  released_.clear();
}

std::size_t AudioMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void AudioMixer::Render(std::span<float> out) {
  assert(out.size() % kChannels == 0);
  // RenderVoice adds to the buffer, so it has to start from silence.
  std::fill(out.begin(), out.end(), 0.f);
  const std::size_t frames = out.size() / kChannels;
  if (frames == 0) return;
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    if (!voice.ended) RenderVoice(voice, out, frames);
  }
  const float from = masterGain_;
  const float to = masterTarget_;
  for (std::size_t i = 0; i < frames; ++i) {
    // Using i + 1 makes the last frame land on the target: from 1 to 0 over 4 frames gives 0.75,
    // 0.5, 0.25, 0.
    const float gain = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
    for (int c = 0; c < kChannels; ++c) {
      float& sample = out[i * kChannels + static_cast<std::size_t>(c)];
      // Clamping after the gain keeps loud sums whole when the master is low: 1.6 at gain 0.5
      // comes out as 0.8.
      sample = std::clamp(sample * gain, -1.f, 1.f);
    }
  }
  masterGain_ = to;
}

// The position is a fractional clip frame, and each output frame is interpolated linearly between
// the two clip frames around it. Start refuses empty clips, so length is at least 1 here.
void AudioMixer::RenderVoice(Voice& voice, std::span<float> out, std::size_t frames) const {
  const AudioClip& clip = *voice.clip;
  const std::span<const float> data = clip.samples();
  const std::int64_t length = clip.frames();
  const int channels = clip.channels();
  // At rateRatio 0.5 and pitch 2 the step is 1. Pitch 0 makes it 0, so the voice repeats one
  // position and does not reach its end.
  const double step = voice.rateRatio * voice.settings.pitch;
  const float fromLeft = voice.gainLeft;
  const float fromRight = voice.gainRight;
  const float toLeft = voice.stopping ? 0.f : voice.settings.gainLeft;
  const float toRight = voice.stopping ? 0.f : voice.settings.gainRight;

  for (std::size_t i = 0; i < frames; ++i) {
    if (voice.position >= static_cast<double>(length)) {
      if (!voice.settings.loop) {
        voice.ended = true;
        break;
      }
      // Keeps the overshoot so that the loop stays in time: in a clip of 100 frames, 100.5 goes on
      // at 0.5. It also copes with steps longer than the clip.
      voice.position = std::fmod(voice.position, static_cast<double>(length));
    }
    const auto index = static_cast<std::int64_t>(voice.position);
    const auto frac = static_cast<float>(voice.position - static_cast<double>(index));
    // Between the last frame and the first when looping; the last frame held otherwise.
    const std::int64_t next = index + 1 < length ? index + 1 : (voice.settings.loop ? 0 : index);
    // In a stereo clip, frame 3 of channel 1 is sample 7. For mono the channel is held at 0, so
    // both ears get the same sample.
    const auto at = [&](std::int64_t frame, int channel) {
      return data[static_cast<std::size_t>(frame * channels + std::min(channel, channels - 1))];
    };
    const float left = at(index, 0) + (at(next, 0) - at(index, 0)) * frac;
    const float right = at(index, 1) + (at(next, 1) - at(index, 1)) * frac;
    const float k = static_cast<float>(i + 1) / static_cast<float>(frames);
    out[i * kChannels] += left * (fromLeft + (toLeft - fromLeft) * k);
    out[i * kChannels + 1] += right * (fromRight + (toRight - fromRight) * k);
    voice.position += step;
  }
  voice.gainLeft = toLeft;
  voice.gainRight = toRight;
  // The ramp has reached 0 by now, so ending the voice here makes no click.
  if (voice.stopping) voice.ended = true;
}

}  // namespace engine

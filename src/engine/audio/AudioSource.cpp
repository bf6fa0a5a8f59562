/*
 * Plays one main clip and a limited number of overlapping one-shots as mixer voices, with a gain
 * per ear worked out from volume, distance and direction. Play and PlayOneShot start the voices
 * through the AudioSystem; Advance then moves the source's own clock and sends the voices fresh
 * settings. Because that clock does not ask the mixer, playback begins and ends on time even with
 * no system or mixer. A voice id of 0 means that nothing sounds for that entry.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Describe.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clamp01(float value) { return std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f); }

// Playing speed as the mixer takes it (it clamps the same way): 0 holds, 8 at most.
double Speed(float pitch) { return std::isnan(pitch) ? 0.0 : std::clamp(static_cast<double>(pitch), 0.0, 8.0); }

}  // namespace

void AudioSource::Describe(FieldTable& f) {
  f.Add("clip", &AudioSource::clip)
      .Add("volume", &AudioSource::volume)
      .Add("pitch", &AudioSource::pitch)
      .Add("loop", &AudioSource::loop)
      .Add("mute", &AudioSource::mute)
      .Add("playOnAwake", &AudioSource::playOnAwake)
      .Add("spatialBlend", &AudioSource::spatialBlend)
      .Add("rolloffMode", &AudioSource::rolloffMode)
      .Add("minDistance", &AudioSource::minDistance)
      .Add("maxDistance", &AudioSource::maxDistance);
}

AudioSource::~AudioSource() {
  if (system_ != nullptr) {
    // StopVoices reaches the mixer through system_, so it runs before the source gives up its
    // registration.
    StopVoices();
    system_->Unregister(*this);
  }
}

void AudioSource::OnEnable() {
  if (AudioSystem* system = AudioSystem::TryCurrent()) system->Register(*this);
  // This runs at each enabling, so a source switched off and on again starts its clip from the
  // beginning.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (system_ != nullptr) system_->Unregister(*this);
}

bool AudioSource::CanPlay(std::string_view what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning("{} on the AudioSource of '{}' does nothing: the source is disabled or its object inactive.", what,
                 gameObject().name());
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    Log::Warning("The AudioSource of '{}' has no clip to play.", gameObject().name());
    return;
  }
  // A source may be played by another component's hook before its own OnEnable has run.
  if (system_ == nullptr) {
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->Register(*this);
  }
  // The old voice fades out over the mixer's next block while the new one starts, so a restart
  // does not click.
  if (voice_ != 0 && system_ != nullptr) system_->mixer().Stop(voice_);
  voice_ = 0;
  // Remembers which clip was started, so that Advance can tell when the clip field has changed
  // since.
  playingClip_ = clip;
  playing_ = true;
  time_ = 0;
  if (system_ != nullptr) voice_ = system_->StartVoice(clip, VoiceFor(1.f, EarsOf(system_->listener())));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    Log::Warning("PlayOneShot on the AudioSource of '{}' was given no clip.", gameObject().name());
    return;
  }
  if (system_ == nullptr) {
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->Register(*this);
  }
  // One-shots are appended, so the front one is the oldest and gives way when the list is full.
  if (oneShots_.size() >= kMaxOneShots) {
    if (system_ != nullptr) system_->mixer().Stop(oneShots_.front().voice);
    oneShots_.erase(oneShots_.begin());
  }
  OneShot shot;
  shot.remaining = oneShot->length();
  // A scale above 1 is kept, as it can make up for a low volume: 0.5 times 1.5 gives 0.75. The
  // mixer limits the final gain to 1.
  shot.volumeScale = std::isnan(volumeScale) ? 0.f : std::max(volumeScale, 0.f);
  if (system_ != nullptr) {
    AudioMixer::VoiceSettings settings = VoiceFor(shot.volumeScale, EarsOf(system_->listener()));
    // VoiceFor copies the source's loop flag, and a looping one-shot would not end by itself in
    // the mixer.
    settings.loop = false;
    shot.voice = system_->StartVoice(oneShot, settings);
  }
  oneShots_.push_back(shot);
}

void AudioSource::Stop() {
  // Must come first: it needs the voice ids that the lines below throw away.
  StopVoices();
  playing_ = false;
  time_ = 0;
  playingClip_.reset();
  oneShots_.clear();
}

void AudioSource::StopVoices() {
  if (system_ == nullptr) return;
  AudioMixer& mixer = system_->mixer();
  if (voice_ != 0) mixer.Stop(voice_);
  for (const OneShot& shot : oneShots_) mixer.Stop(shot.voice);
  voice_ = 0;
}

AudioSource::Ears AudioSource::EarsOf(const AudioListener* listener) {
  Ears ears;
  if (listener != nullptr) {
    ears.position = listener->transform().position();
    ears.right = listener->transform().right();
  }
  return ears;
}

// The pan follows the listener's right axis, negative to the left. At pan 0.25 the left ear gets
// 0.75 of the gain and the right ear all of it. With a blend of 0 the position plays no part.
AudioMixer::VoiceSettings AudioSource::VoiceFor(float volumeScale, const Ears& ears) const {
  float gain = mute ? 0.f : Clamp01(volume) * volumeScale;
  float pan = 0.f;
  const float blend = Clamp01(spatialBlend);
  if (blend > 0.f) {
    const glm::vec3 offset = transform().position() - ears.position;
    const float distance = glm::length(offset);
    // Blends between no fall-off and the full one: a rolloff gain of 0.5 at blend 0.5 gives 1 +
    // (0.5 - 1) * 0.5 = 0.75.
    gain *= 1.f + (RolloffGain(rolloffMode, minDistance, maxDistance, distance) - 1.f) * blend;
    // Closer than this there is no direction to hear: the sound is inside the listener's head.
    if (distance > 1e-4f) pan = blend * glm::dot(offset / distance, ears.right);
  }
  // A balance that keeps the centre at full gain, so a 2D sound is as loud as its volume says.
  return AudioMixer::VoiceSettings{
      .gainLeft = gain * std::min(1.f, 1.f - pan),
      .gainRight = gain * std::min(1.f, 1.f + pan),
      .pitch = static_cast<float>(Speed(pitch)),
      .loop = loop,
  };
}

void AudioSource::Advance(double seconds, const Ears& ears, AudioMixer* mixer) {
  // Putting another clip in the field during playback stops the source, one-shots included; the
  // new clip waits for a Play.
  if (playing_ && clip != playingClip_) Stop();
  // Clip time, not real time: half a second at pitch 2 counts as 1 second.
  const double played = seconds * Speed(pitch);

  if (playing_) {
    time_ += played;
    const double length = playingClip_->length();
    if (time_ >= length) {
      if (loop && length > 0) {
        // A clock at 3.2 in a clip of 3 seconds goes on at 0.2. The length test keeps the divisor
        // from being 0.
        time_ = std::fmod(time_, length);
      } else {
        // The voice plays out its last samples on its own; the source is done.
        playing_ = false;
        time_ = 0;
        playingClip_.reset();
        voice_ = 0;
      }
    }
  }
  for (OneShot& shot : oneShots_) shot.remaining -= played;
  // Dropping an entry does not stop its voice, which ends in the mixer after its last sample.
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.remaining <= 0; });

  if (mixer == nullptr) return;
  // Sent on every call, so that movement of the source or listener and changed fields are heard
  // while the clip plays.
  if (voice_ != 0) mixer->Set(voice_, VoiceFor(1.f, ears));
  for (const OneShot& shot : oneShots_) {
    if (shot.voice != 0) {
      AudioMixer::VoiceSettings settings = VoiceFor(shot.volumeScale, ears);
      settings.loop = false;
      mixer->Set(shot.voice, settings);
    }
  }
}

}  // namespace engine

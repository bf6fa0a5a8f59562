/*
 * Every play goes through PlayClip, which takes a source from the pool, overwrites the settings
 * the last user left, and starts it. For a one-shot it also starts a WaitForClipAnimation job,
 * which counts up to the clip's length and then hands the source to whichever module is published
 * at that moment; a looping source gets no job. The pool exists only from OnCreate on, so before
 * that plays return an empty handle. Volume changes share one tween id, so a new one can end the
 * fade before it.
 */
#include "audio/AudioModule.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "animation/AnimationSystem.h"

namespace nalo {
namespace {

// A function-local static, so the handle is constructed on first use, whichever of Publish and
// Published comes first.
engine::Ref<AudioModule>& PublishedModule() {
  static engine::Ref<AudioModule> module;
  return module;
}

// With no current world there is nowhere to create the object, so the result is an empty handle;
// PlayClip checks for that and plays nothing.
engine::Ref<engine::AudioSource> MakeReusableAudioSource() {
  if (!engine::World::TryCurrent()) return {};
  engine::GameObject& object = engine::World::Current().CreateObject("ReusableAudioSource");
  auto* source = object.AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->rolloffMode = engine::AudioRolloffMode::Linear;
  return source;
}

}  // namespace

// ---- WaitForClipAnimation -----------------------------------------------------------------

void AudioModule::WaitForClipAnimation::Initialize(engine::AudioSource* source) {
  audioSource.Reset(source);
  // A null source or one without a clip gives a delay of 0, so the first Execute already ends the
  // job.
  delay = source != nullptr && source->clip ? source->clip->length() : 0.f;
  t = 0.f;
}

// Returns true while the job must go on. With a clip of 0.5 s and steps of 0.2 s, t reaches 0.2,
// 0.4 and then 0.6, so the third call pools the source and returns false.
bool AudioModule::WaitForClipAnimation::Execute(float deltaTime) {
  t += deltaTime;
  if (t < delay) return true;
  if (AudioModule* audio = AudioModule::Published()) audio->Pool(audioSource);
  return false;
}

// The null test keeps a job whose source is gone from matching a null `animatedObject`.
bool AudioModule::WaitForClipAnimation::CheckAnimatedObject(const engine::Object* animatedObject) const {
  return audioSource.Get() != nullptr && audioSource.Get() == animatedObject;
}

bool AudioModule::WaitForClipAnimation::IsValid() const { return static_cast<bool>(audioSource); }

void AudioModule::WaitForClipAnimation::Clear() { audioSource.Reset(); }

// ---- AudioModule --------------------------------------------------------------------------

void AudioModule::Publish(AudioModule* module) { PublishedModule().Reset(module); }

AudioModule* AudioModule::Published() { return PublishedModule().Get(); }

void AudioModule::OnCreate() {
  audioSources.emplace(1, &MakeReusableAudioSource, SimplePool<engine::Ref<engine::AudioSource>>::Callback{},
                       [](const engine::Ref<engine::AudioSource>& source) {
                         // PlayClip sets clip, loop, blend and pitch but not volume, so a level
                         // set by an earlier user is undone here. The handle may be empty when its
                         // object went with a scene.
                         if (source) source->volume = 1.f;
                       });
  engine::AudioListener::SetVolume(AudioEnabled() ? 1.f : 0.f);
}

bool AudioModule::AudioEnabled() {
  // The optional tells "not read yet" from "off", so a stored 0 is not read again on each call.
  if (!audioEnabled) audioEnabled = engine::Prefs::GetInt(AUDIO_ENABLED_KEY, 1) == 1;
  return *audioEnabled;
}

void AudioModule::SetAudioEnabled(bool value) {
  audioEnabled = value;
  // A fade still running would carry the volume away from the switch again.
  engine::Tweens::Kill(engine::TweenId(VOLUME_FADE_ID));
  engine::AudioListener::SetVolume(value ? 1.f : 0.f);
  engine::Prefs::SetInt(AUDIO_ENABLED_KEY, value ? 1 : 0);
  engine::Prefs::Save();
}

void AudioModule::SetVolume(float value, float fadeDuration) {
  const float target = AudioEnabled() ? value : 0.f;
  if (target == engine::AudioListener::volume()) return;
  // Ended before either branch, since an older fade would go on writing its own values over the
  // new level.
  engine::Tweens::Kill(engine::TweenId(VOLUME_FADE_ID));
  if (fadeDuration <= 0.f) {
    engine::AudioListener::SetVolume(target);
    return;
  }
  // The lambdas capture nothing and work on the listener's static volume, so the fade does not
  // depend on this module staying alive.
  engine::Tweens::To<float>([] { return engine::AudioListener::volume(); },
                            [](float v) { engine::AudioListener::SetVolume(v); }, target, fadeDuration)
      .SetEase(engine::Ease::InQuad)
      .SetId(engine::TweenId(VOLUME_FADE_ID))
      .SetRealTime();
}

engine::Ref<engine::AudioSource> AudioModule::Play2DClip(const std::shared_ptr<engine::AudioClip>& clip,
                                                         bool isLooping, float pitch) {
  return PlayClip(clip, isLooping, pitch, 0.f, nullptr);
}

engine::Ref<engine::AudioSource> AudioModule::Play3DClip(const std::shared_ptr<engine::AudioClip>& clip,
                                                         const glm::vec3& position, bool isLooping, float pitch) {
  return PlayClip(clip, isLooping, pitch, 1.f, &position);
}

engine::Ref<engine::AudioSource> AudioModule::PlayClip(const std::shared_ptr<engine::AudioClip>& clip,
                                                       bool isLooping, float pitch, float spatialBlend,
                                                       const glm::vec3* position) {
  if (!clip) return {};
  engine::Ref<engine::AudioSource> source = FetchAudioSource();
  if (!source) return {};
  source->clip = clip;
  source->loop = isLooping;
  source->spatialBlend = spatialBlend;
  source->pitch = pitch;
  // The source's object has no parent, so its local position is its world one.
  if (position != nullptr) source->transform().SetLocalPosition(*position);
  source->Play();
  // Must follow the assignment of the clip, because Initialize reads the length from the source.
  if (!isLooping) AnimationSystem<WaitForClipAnimation>::NewAnimation().Initialize(source.Get());
  return source;
}

void AudioModule::PlayButtonClickAudio(ButtonState buttonState) {
  ButtonClickRequested(buttonState);
  if (!AudioEnabled() || !ButtonClickSoundEnabled) return;
  switch (buttonState) {
    case ButtonState::Neutral:
      Play2DClip(neutralButtonClick, false, 1.f);
      break;
    case ButtonState::Positive:
      Play2DClip(positiveButtonClick, false, 1.f);
      break;
    case ButtonState::Negative:
      Play2DClip(negativeButtonClick, false, 1.f);
      break;
  }
}

engine::Ref<engine::AudioSource> AudioModule::FetchAudioSource() {
  // Before its creation hook the module has no pool.
  return audioSources ? audioSources->Pop() : engine::Ref<engine::AudioSource>{};
}

void AudioModule::Pool(engine::Ref<engine::AudioSource> audioSource) {
  if (audioSources) audioSources->Push(std::move(audioSource));
}

}  // namespace nalo

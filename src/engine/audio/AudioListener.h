#pragma once
// AudioListener: the ears of 3D sound, usually on the main camera's object. 3D sources are
// heard from the first enabled listener; with none, from the world's origin facing +z.
//
// It also gives the master volume, which scales every source. A fade tweens it through the two
// statics below (the audio module's "VolumeFade").

#include "engine/scene/Component.h"

#include <string_view>

namespace engine {

class AudioSystem;

class AudioListener final : public Component {
 public:
  static constexpr std::string_view TypeName = "AudioListener";

  AudioListener() = default;
  ~AudioListener() override;

  // 0..1; 1 at start-up. Values outside are clamped, NaN is ignored. Without a running engine
  // the volume reads 1 and setting it does nothing.
  [[nodiscard]] static float volume();
  static void SetVolume(float volume);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;  // set while registered with it
};

}  // namespace engine

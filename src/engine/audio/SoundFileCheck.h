#pragma once
// The checks a sound file's bytes pass before the decoder sees them: the decoder sizes its
// buffers by the header's fields, so a header that promises more than the file holds, or a
// layout no clip has, is refused first.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Clips are decoded whole: ten minutes is longer than any sound the game plays.
inline constexpr double kMaxClipSeconds = 600.0;

// False with `error` ("<field>: <problem>") when the bytes are not a WAV (RIFF) or OGG Vorbis
// file whose header fits the bytes present and describes 1..8 channels at 1000..384000 frames a
// second, at most kMaxClipSeconds long (WAV; an OGG file's length is known only by decoding).
[[nodiscard]] bool CheckSoundFile(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine

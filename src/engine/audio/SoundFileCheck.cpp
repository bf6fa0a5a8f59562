/*
 * Reads just enough of a WAV or OGG header to refuse a bad layout before decoding. CheckSoundFile
 * picks the format by its leading tag; CheckWav then walks the RIFF chunks up to 'data', while
 * CheckOgg reads fixed positions in the first page. Both hand channels and rate to CheckLayout for
 * the same limits. Sizes are tested before the fields behind them are read, and a refusal leaves
 * its reason in `error`.
 */
#include "engine/audio/SoundFileCheck.h"

#include <cstring>
#include <string_view>

namespace engine {
namespace {

// Builds the value byte by byte, so host byte order and alignment do not matter: 80 BB 00 00 gives
// 48000. The top byte is widened first because 128 or more shifted by 24 does not fit an int. The
// caller makes sure four bytes are there.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A tag that would run past the end gives false instead of being read.
bool Starts(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
  return bytes.size() >= at + tag.size() && std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

bool CheckLayout(uint32_t channels, uint32_t rate, const char* where, std::string& error) {
  if (channels < 1 || channels > 8) {
    error = std::string(where) + " channels: " + std::to_string(channels) + "; a sound has 1 to 8";
    return false;
  }
  if (rate < 1000 || rate > 384000) {
    error = std::string(where) + " sample rate: " + std::to_string(rate) + "; a sound has 1000 to 384000 a second";
    return false;
  }
  return true;
}

bool CheckWav(std::span<const uint8_t> bytes, std::string& error) {
  uint32_t channels = 0, rate = 0, bits = 0;
  bool format = false;
  // Chunks start after the 12 bytes of "RIFF", the size and "WAVE". The condition keeps a whole
  // 8-byte chunk header in range, so the subtraction for `left` cannot wrap.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string tag(reinterpret_cast<const char*>(bytes.data() + at), 4);
    const uint32_t size = Le32(bytes.data() + at + 4);
    const size_t left = bytes.size() - at - 8;
    if (size > left) {
      error = "RIFF chunk '" + tag + "': " + std::to_string(size) + " bytes, but the file holds " +
              std::to_string(left) + " after its header";
      return false;
    }
    const uint8_t* body = bytes.data() + at + 8;
    if (tag == "fmt ") {
      if (size < 16) {
        error = "RIFF chunk 'fmt ': " + std::to_string(size) + " bytes, fewer than the 16 of a sound format";
        return false;
      }
      channels = Le16(body + 2);
      rate = Le32(body + 4);
      bits = Le16(body + 14);
      if (!CheckLayout(channels, rate, "fmt", error)) return false;
      if (bits == 0 || bits > 64) {
        error = "fmt bits per sample: " + std::to_string(bits) + "; a sound has 1 to 64";
        return false;
      }
      format = true;
    } else if (tag == "data") {
      // The length below divides by values from 'fmt ', which are zero until that chunk has been
      // accepted.
      if (!format) {
        error = "RIFF chunk 'data' comes before the 'fmt ' chunk that says how to read it";
        return false;
      }
      // Bits round up to whole bytes: 16-bit stereo takes 2 * 2 = 4 bytes a frame, so 19200000
      // bytes at 48000 a second last 100 seconds.
      const double seconds = static_cast<double>(size) / (channels * ((bits + 7) / 8)) / rate;
      if (seconds > kMaxClipSeconds) {
        error = "RIFF chunk 'data': " + std::to_string(static_cast<int64_t>(seconds)) + " seconds of sound; a clip holds at most " +
                std::to_string(static_cast<int>(kMaxClipSeconds));
        return false;
      }
      return true;
    }
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1u);  // chunks are padded to an even size
  }
  error = format ? "the file has no 'data' chunk" : "the file has no 'fmt ' chunk";
  return false;
}

bool CheckOgg(std::span<const uint8_t> bytes, std::string& error) {
  // The first page holds the identification header alone: 27 bytes of page header, the
  // segment table, then "\x01vorbis", version, channels and sample rate.
  if (bytes.size() < 27) {
    error = "the first OGG page is cut short";
    return false;
  }
  // Byte 26 counts the segment table's one-byte entries, so with one entry the packet starts at
  // 28. The 16 bytes needed are type 1, "vorbis" 6, version 4, channels 1 and rate 4.
  const size_t packet = 27 + size_t{bytes[26]};
  if (bytes.size() < packet + 16 || bytes[packet] != 1 || !Starts(bytes, packet + 1, "vorbis")) {
    error = "the first OGG page holds no Vorbis identification header";
    return false;
  }
  return CheckLayout(bytes[packet + 11], Le32(bytes.data() + packet + 12), "Vorbis", error);
}

}  // namespace

bool CheckSoundFile(std::span<const uint8_t> bytes, std::string& error) {
  if (Starts(bytes, 0, "RIFF") && Starts(bytes, 8, "WAVE")) return CheckWav(bytes, error);
  if (Starts(bytes, 0, "OggS")) return CheckOgg(bytes, error);
  error = "neither a WAV (RIFF/WAVE) nor an OGG file";
  return false;
}

}  // namespace engine

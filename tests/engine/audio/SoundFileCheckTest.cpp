/*
 * Builds WAV headers in memory with a chosen layout and a claimed data size, and runs them through
 * the checker beside two inputs that are not WAV. An empty expected message means the sound has to
 * be accepted.
 */
#include "engine/audio/SoundFileCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}

// A WAV header whose data chunk claims `dataBytes` and holds `present` of them.
std::string Wav(uint16_t channels, uint32_t rate, uint32_t dataBytes, uint32_t present) {
  std::string s = "RIFF";
  // "WAVE" (4), the fmt chunk (24) and the data chunk's header (8) make 36. This size follows the
  // bytes really present, so only the data chunk's own size can claim too much.
  Put32(s, 36 + present);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, channels);
  Put32(s, rate);
  Put32(s, rate * channels * 2);
  Put16(s, static_cast<uint16_t>(channels * 2));
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  s.append(present, '\0');
  return s;
}

TEST(SoundFileCheck, HeadersThatPromiseMoreThanTheFileHoldsOrNoUsableLayoutAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;  // empty: accepted
  };
  // The clip that is too long has 1300000 bytes at 1000 mono 16-bit samples, or 2000 bytes, a
  // second: 650 seconds.
  const std::vector<Case> cases = {
      {"a short clip", Wav(2, 48000, 400, 400), ""},
      {"data past the end", Wav(1, 44100, 0x7fffffff, 16), "RIFF chunk 'data': 2147483647 bytes, but the file holds 16"},
      {"no channels", Wav(0, 44100, 4, 4), "fmt channels: 0; a sound has 1 to 8"},
      {"a rate of 1", Wav(1, 1, 4, 4), "fmt sample rate: 1"},
      {"longer than a clip may be", Wav(1, 1000, 1300000, 1300000), "650 seconds of sound; a clip holds at most 600"},
      {"not a sound", "la la la", "neither a WAV (RIFF/WAVE) nor an OGG file"},
      {"an OGG page cut short", "OggS\0\0", "the first OGG page is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    const bool ok = engine::CheckSoundFile({data, c.bytes.size()}, error);
    EXPECT_EQ(ok, std::string(c.problem).empty()) << error;
    if (!ok) {
      // The expected text may be just a part of the message, so it is searched for, not compared.
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
  }
}

}  // namespace

// `nalo record`: the bot plays a level offscreen and its frames are written at the rate asked
// for, in place of an earlier recording's; what cannot be recorded is refused with its reason.

#include "NaloProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using app_tests::Result;
using app_tests::RunNalo;

// A PNG's size from its header chunk (big-endian width and height after the signature).
std::array<uint32_t, 2> PngSize(const std::filesystem::path& file) {
  // Zeroed first, so a missing or short file yields zeros for the bytes not read and fails the
  // size check instead of comparing garbage.
  std::array<unsigned char, 24> head{};
  std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(head.data()), head.size());
  auto word = [&head](int at) {
    // Each byte is widened before its shift, because an unsigned char would be promoted to a
    // signed int. A height of 320 is stored as 0, 0, 1, 64 and read as 256 + 64.
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 | head[at + 3];
  };
  // The signature takes 8 bytes, the chunk's length and type 4 each, so the width starts at 16 and
  // the height at 20.
  return {word(16), word(20)};
}

int CountFrames(const std::filesystem::path& folder) {
  int frames = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) frames += entry.path().extension() == ".png";
  return frames;
}

TEST(RecordCommand, WritesTheBotsPlayOfTheLevelAtTheRateAskedForInPlaceOfAnEarlierRecording) {
  testing_support::TempDir out;
  // Number 99 lies beyond the 30 frames this run writes, so the file can only vanish by being
  // removed, not by being overwritten.
  std::ofstream(out.Path() / "frame_00099.png") << "an earlier recording's frame";
  std::ofstream(out.Path() / "notes.txt") << "kept";

  const Result run = RunNalo("record --level level_03 --seconds 1.5 --fps 20 --width 180 --height 320 --out '" +
                             out.Path().string() + "'");

  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(R"("event":"record")"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(R"("level":"level_03")"), std::string::npos) << run.output;
  // 1.5 seconds at 20 frames a second make 30 files. Frame 30 is read below, so the numbering has
  // to reach the count itself.
  EXPECT_EQ(CountFrames(out.Path()), 30);
  EXPECT_FALSE(std::filesystem::exists(out.Path() / "frame_00099.png"));
  EXPECT_TRUE(std::filesystem::exists(out.Path() / "notes.txt")) << "only frames are replaced";
  EXPECT_EQ(PngSize(out.Path() / "frame_00030.png"), (std::array<uint32_t, 2>{180, 320}));
}

TEST(RecordCommand, RefusesWhatCannotBeRecordedWithItsReason) {
  testing_support::TempDir out;
  // Quoted because RunNalo passes its arguments through the shell.
  const std::string to = " --out '" + out.Path().string() + "'";
  struct Case {
    std::string arguments;
    std::string reason;
  };
  // The cases are an unknown level, a rate of 25, a length of zero and a missing folder. Each must
  // exit with 2 and name its own reason, so a refusal for some other cause does not pass.
  for (const Case& c : {Case{"--seconds 0.1 --level no_such_level" + to, "'no_such_level' is not a level of the catalogue"},
                        Case{"--seconds 0.1 --fps 25" + to, "--fps"},
                        Case{"--seconds 0" + to, "--seconds"},
                        Case{"--seconds 0.1 --level level_01", "--out is required"}}) {
    SCOPED_TRACE(c.arguments);
    const Result run = RunNalo("record " + c.arguments);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
  }
}

}  // namespace

// `nalo play`'s flags: what each accepts, and what each refuses, with exit status 2 and a message
// that names the flag and the problem. {data} stands for a fresh data folder, {file} for a file.

#include "NaloProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One run of the command and what it must give; the texts may hold the {data} and {file} marks,
// which are filled in for each run.
struct FlagCase {
  const char* arguments;  // after `nalo play --headless`
  int status;
  const char* message;    // a part of the output; for a refusal it names the flag
};

// Many rows sit on both sides of a limit: 9223372036854775807 frames are accepted and one more is
// refused, and likewise for the seed and the levels. Accepted rows stay short through a small
// frame count, or through --seconds: 0.05 seconds at 60 frames a second end the run after 3
// frames, long before the huge frame limit. In the last row 700 + 600 = 1300 pixels exceed both
// sides of the 720 x 1280 screen, though each number alone is within 0 to 10000.
const FlagCase kCases[] = {
    {"--frames 2 --data-dir {data}", 0, R"("event":"end","frames":2)"},
    {"--frames 9223372036854775807 --seconds 0.05 --data-dir {data}", 0, R"("event":"end","frames":3)"},
    {"--frames 1 --seed 0 --data-dir {data}", 0, R"("event":"end")"},
    {"--frames 1 --seed 18446744073709551615 --data-dir {data}", 0, R"("event":"end")"},
    {"--frames 1 --autoplay --levels 2147483647 --level-timeout 0.5 --data-dir {data}", 0, R"("event":"end")"},
    {"--frames 1 --autoplay-no-steer --levels 1 --data-dir {data}", 0, R"("event":"end")"},
    {"--frames 1 --data-dir {data}/made/on/the/way", 0, R"("event":"end")"},

    {"--frames 0 --data-dir {data}", 2, "--frames: '0' is out of range: expected a whole number from 1 to 9223372036854775807"},
    {"--frames -3 --data-dir {data}", 2, "--frames"},
    {"--frames 9223372036854775808 --data-dir {data}", 2, "--frames: '9223372036854775808' is out of range"},
    {"--frames 99999999999999999999999 --data-dir {data}", 2, "--frames: '99999999999999999999999' is out of range"},
    {"--frames 2.5 --data-dir {data}", 2, "--frames: '2.5' is not a number"},
    {"--frames --data-dir {data}", 2, "--frames"},
    {"--seconds nan --data-dir {data}", 2, "--seconds: 'nan' is not finite"},
    {"--seconds inf --data-dir {data}", 2, "--seconds: 'inf' is not finite"},
    {"--seconds 1e400 --data-dir {data}", 2, "--seconds: '1e400' is not finite"},
    {"--seconds 0 --data-dir {data}", 2, "--seconds: '0' is out of range: expected seconds above 0"},
    {"--seconds soon --data-dir {data}", 2, "--seconds: 'soon' is not a number"},
    {"--seed -1 --data-dir {data}", 2, "--seed: '-1' is not a number: expected a whole number from 0 to 18446744073709551615"},
    {"--seed 18446744073709551616 --data-dir {data}", 2, "--seed: '18446744073709551616' is out of range"},
    {"--autoplay --levels 0 --data-dir {data}", 2, "--levels: '0' is out of range: expected a whole number from 1 to 2147483647"},
    {"--autoplay --levels 2147483648 --data-dir {data}", 2, "--levels: '2147483648' is out of range"},
    {"--levels 3 --data-dir {data}", 2, "--levels: is for the bot; add --autoplay or --autoplay-no-steer"},
    {"--level-timeout 5 --data-dir {data}", 2, "--level-timeout: is for the bot"},
    {"--autoplay --level-timeout nan --data-dir {data}", 2, "--level-timeout: 'nan' is not finite"},
    {"--autoplay --level-timeout -1 --data-dir {data}", 2, "--level-timeout"},
    {"--frames 1 --data-dir ''", 2, "--data-dir: the data folder is named by an empty text"},
    {"--frames 1 --data-dir {file}", 2, "is a file, not a folder"},
    {"--frames 1 --data-dir {file}/inside", 2, "--data-dir: the folder '{file}/inside' cannot be made"},
    {"--frames 1 --data-dir /proc", 2, "--data-dir: the folder '/proc' cannot be written to"},
    {"--frames 1 --no-such-flag", 2, "--no-such-flag"},
    {"--frames 1 --safe-area 110,60,0,0 --data-dir {data}", 0, R"("event":"end")"},
    {"--frames 1 --safe-area 0,0,0,0 --data-dir {data}", 0, R"("event":"end")"},
    {"--frames 1 --safe-area 110,60,0 --data-dir {data}", 2, "--safe-area: '110,60,0' does not have four numbers"},
    {"--frames 1 --safe-area 110,60,0,0,5 --data-dir {data}", 2, "does not have four numbers"},
    {"--frames 1 --safe-area 110,-60,0,0 --data-dir {data}", 2, "'-60' in '110,-60,0,0' is not a number of pixels"},
    {"--frames 1 --safe-area 1e2,0,0,0 --data-dir {data}", 2, "is not a number of pixels"},
    {"--frames 1 --safe-area 10001,0,0,0 --data-dir {data}", 2, "from 0 to 10000"},
    {"--frames 1 --safe-area 700,600,0,0 --data-dir {data}", 2,
     "--safe-area '700,600,0,0' leaves nothing of the 720 x 1280 pixel screen"},
};

// Replaces every {data} and {file} in the text and leaves other text as it is. A row such as
// {data}/made/on/the/way becomes a quoted folder followed by a bare rest, which the shell joins
// into one path.
std::string Filled(std::string text, const std::string& data, const std::string& file) {
  for (const auto& [mark, value] : {std::pair{std::string("{data}"), data}, std::pair{std::string("{file}"), file}}) {
    // Searches from the start again after each replacement, so a value must not contain its own
    // mark or the loop would not end.
    for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
  }
  return text;
}

// Runs the whole table in one test. The checks are EXPECTs, so a failing row does not keep later
// rows from running, and each failure prints the row's arguments to identify it.
TEST(Flags, EachIsAcceptedOrRefusedWithStatusAndMessage) {
  for (const FlagCase& c : kCases) {
    // Made anew for each row, so files left by one run cannot change the outcome of the next.
    testing_support::TempDir data;
    // The space in the name makes the rows with {file} depend on the quoting below.
    const std::string file = (data.Path() / "a file").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command starts.
    std::ofstream(file) << "not a folder";
    // The folder names are quoted for the shell; the messages show them bare.
    const std::string arguments = Filled(c.arguments, "'" + data.Path().string() + "'", "'" + file + "'");
    // Filled with the bare paths, since the shell strips the quotes before the command sees them
    // and its messages repeat what it received.
    const std::string expected = Filled(c.message, data.Path().string(), file);

    const app_tests::Result run = app_tests::RunNalo("play --headless " + arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    // Searches for a part of the output, so a row may give as little as the flag's name where the
    // exact wording does not matter.
    EXPECT_NE(run.output.find(expected), std::string::npos) << c.arguments << ": no '" << expected << "' in\n" << run.output;
  }
}

}  // namespace

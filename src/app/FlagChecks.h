#pragma once
// Checks of `nalo`'s flag values, run by CLI11 on the text as given, before it is converted:
// CLI11's own conversions wrap negative seeds, saturate numbers past 64 bits and let "nan"
// through a positive check. Each returns its problem as text; CLI11 puts the flag's name first.

#include <CLI/CLI.hpp>

#include <cstdint>

namespace nalo {

// A whole number from 1 to `max`, in decimal digits only.
[[nodiscard]] CLI::Validator PositiveCount(int64_t max);

// A whole number from 0 to 2^64 - 1.
[[nodiscard]] CLI::Validator Seed();

// A finite number of seconds above 0.
[[nodiscard]] CLI::Validator PositiveSeconds();

// A folder to keep the player's files in: named, a folder and not a file (made when missing),
// and one this process can write into.
[[nodiscard]] CLI::Validator DataFolder();

// A phone's unsafe edges: four whole numbers of pixels, top, bottom, left, right ("90,60,0,0").
[[nodiscard]] CLI::Validator SafeAreaInsetsText();

}  // namespace nalo

/*
 * Builds CLI11 validators whose returned text is the complaint, an empty one meaning the value is
 * accepted. Whole numbers and insets are handed to a reader and the parsed result is dropped,
 * while seconds and folders are tested here. The folder check also has a lasting effect: it
 * creates the folder when it is missing.
 */
#include "app/FlagChecks.h"

#include "app/SafeAreaInsets.h"

#include "app/WholeNumber.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <unistd.h>

namespace nalo {
namespace {

template <class T>
std::string CheckWhole(const std::string& text, T min, T max) {
  // `T` sets the range that can be read: a seed needs uint64_t, as int64_t cannot hold 2^64 - 1.
  T value{};
  return ReadWholeNumber(text, min, max, value);
}

}  // namespace

CLI::Validator PositiveCount(int64_t max) {
  return {[max](std::string& text) { return CheckWhole<int64_t>(text, 1, max); }, "COUNT", "PositiveCount"};
}

CLI::Validator Seed() {
  return {[](std::string& text) { return CheckWhole<uint64_t>(text, 0, std::numeric_limits<uint64_t>::max()); }, "SEED",
          "Seed"};
}

CLI::Validator PositiveSeconds() {
  return {[](std::string& text) -> std::string {
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // For "5s" from_chars stops at the "s", so `end` falls short of the text's end and the
            // value is refused.
            const bool whole = end == text.data() + text.size() && !text.empty();
            // An overflow such as "1e999" is still written as a number, so it passes here and is
            // refused as not finite below.
            if (!whole || (error != std::errc() && error != std::errc::result_out_of_range)) {
              return "'" + text + "' is not a number: expected seconds above 0";
            }
            // from_chars reads "inf" and "nan" without an error, and a NaN would pass the `value
            // <= 0` test, since comparing it gives false.
            if (error != std::errc() || !std::isfinite(value)) return "'" + text + "' is not finite: expected seconds above 0";
            if (value <= 0) return "'" + text + "' is out of range: expected seconds above 0";
            return {};
          },
          "SECONDS", "PositiveSeconds"};
}

CLI::Validator DataFolder() {
  return {[](std::string& text) -> std::string {
            if (text.empty()) return "the data folder is named by an empty text; name a folder";
            const std::filesystem::path folder(text);
            std::error_code error;
            if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
              return "'" + text + "' is a file, not a folder";
            }
            std::filesystem::create_directories(folder, error);
            if (error) return "the folder '" + text + "' cannot be made: " + error.message();
            // A file made and removed again: permission bits alone do not tell (root, read-only mounts).
            std::string probe = (folder / ".nalo-write-check-XXXXXX").string();
            // mkstemp writes the name it made over the X's in `probe`, which unlink needs; being
            // new, it cannot overwrite a player's file.
            const int fd = mkstemp(probe.data());
            if (fd < 0) return "the folder '" + text + "' cannot be written to: " + std::generic_category().message(errno);
            close(fd);
            unlink(probe.c_str());
            return {};
          },
          "FOLDER", "DataFolder"};
}

CLI::Validator SafeAreaInsetsText() {
  return {[](std::string& text) {
            SafeAreaInsets insets;
            return ReadSafeAreaInsets(text, insets);
          },
          "T,B,L,R", "SafeAreaInsets"};
}

}  // namespace nalo

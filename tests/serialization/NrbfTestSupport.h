#pragma once
// Shared by the serialization tests: the formatter's fixture streams, a builder for streams by
// hand, and the Mono helper that runs the standard formatter.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf_test {

// Stems of the fixture streams (levels_fresh, shop_typical, ...), sorted.
std::vector<std::string> FixtureNames();
std::filesystem::path FixturePath(std::string_view stem, std::string_view extension);
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
nlohmann::json FixtureJson(std::string_view stem);

// Expects `bytes` (a levels record, or a shop record when `shop`) to be read the direct way, to
// the record the object graph gives, null marks included.
void ExpectReadTheDirectWay(std::string_view bytes, bool shop);

// Appends the format's primitives, for streams the writer would never produce.
class StreamBuilder {
 public:
  StreamBuilder& U8(uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
  }
  StreamBuilder& I32(int32_t value);
  StreamBuilder& Lps(std::string_view text);
  StreamBuilder& Raw(std::string_view raw) {
    bytes_.append(raw);
    return *this;
  }
  StreamBuilder& Header(int32_t rootId = 1);
  StreamBuilder& Library(int32_t id, std::string_view name);
  [[nodiscard]] std::size_t Size() const { return bytes_.size(); }
  [[nodiscard]] const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The standard formatter through NrbfInterop.exe; Available() is false when Mono was missing
// at configure time.
struct Interop {
  static bool Available();
  // Runs the helper with `arguments`; returns its exit code and fills `output` with its stdout.
  static int Run(const std::string& arguments, std::string& output);
};

}  // namespace nrbf_test

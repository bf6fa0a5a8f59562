/*
 * Gives the serialization tests their fixture files, a check that two ways of reading a record
 * agree, the byte work behind StreamBuilder and a call to an outside program. The builder's
 * methods append to one buffer and return the builder, so a stream is laid down in call order, and
 * nothing checks that it is valid.
 */
#include "NrbfTestSupport.h"

#include "progression/GallerySaveDataSchema.h"
#include "serialization/NrbfReader.h"
#include "shop/ShopSaveDataSchema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace nrbf_test {

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(NALO_TEST_FIXTURES_DIR) / "nrbf")) {
    if (entry.path().extension() == ".dat") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the order of the tests steady.
  std::sort(names.begin(), names.end());
  return names;
}

std::filesystem::path FixturePath(std::string_view stem, std::string_view extension) {
  return std::filesystem::path(NALO_TEST_FIXTURES_DIR) / "nrbf" / (std::string(stem) + std::string(extension));
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  // A file that cannot be opened leaves the string empty and raises no error.
  contents << in.rdbuf();
  return std::move(contents).str();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

nlohmann::json FixtureJson(std::string_view stem) {
  return nlohmann::json::parse(ReadBytes(FixturePath(stem, ".json")));
}

void ExpectReadTheDirectWay(std::string_view bytes, bool shop) {
  auto compare = [&](const auto& schema, auto direct) {
    // The direct way has to succeed by itself; a stream that only the graph can read fails here.
    // ASSERT leaves just this lambda.
    ASSERT_TRUE(schema.ReadDirect(bytes, direct));
    std::string error;
    std::optional<nalo::NrbfGraph> graph = nalo::NrbfReader::Read(bytes, error);
    ASSERT_TRUE(graph) << error;
    auto viaGraph = schema.FromGraph(*graph, error);
    ASSERT_TRUE(viaGraph) << error;
    EXPECT_EQ(direct, *viaGraph);
  };
  if (shop) {
    compare(nalo::ShopSaveDataSchema(), nalo::ShopSaveData{});
  } else {
    compare(nalo::GallerySaveDataSchema(), nalo::GallerySaveData{});
  }
}

StreamBuilder& StreamBuilder::I32(int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  // Low byte first, taken from unsigned bits: -2 becomes fe ff ff ff.
  for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(bits >> (8 * i)));
  return *this;
}

StreamBuilder& StreamBuilder::Lps(std::string_view text) {
  auto length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    // Seven bits a byte, low group first, with the high bit set while more follow: 300 gives ac
    // 02.
    U8(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  U8(static_cast<uint8_t>(length));
  bytes_.append(text);
  return *this;
}

// Kind 0, root id, header id -1, then version 1.0.
StreamBuilder& StreamBuilder::Header(int32_t rootId) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }

StreamBuilder& StreamBuilder::Library(int32_t id, std::string_view name) { return U8(12).I32(id).Lps(name); }

bool Interop::Available() {
#ifdef NALO_NRBF_INTEROP_EXE
  return std::filesystem::exists(NALO_NRBF_INTEROP_EXE);
#else
  return false;
#endif
}

int Interop::Run(const std::string& arguments, std::string& output) {
  output.clear();
#ifdef NALO_NRBF_INTEROP_EXE
  // The shell splits `arguments` as given, so callers must quote any path in it.
  std::string command = std::string("'") + NALO_MONO + "' '" + NALO_NRBF_INTEROP_EXE + "' " + arguments;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  int status = ::pclose(pipe);
  // pclose gives a wait status, not an exit code. A helper ended by a signal counts as -1, like a
  // pipe that did not open.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
  (void)arguments;
  return -1;
#endif
}

}  // namespace nrbf_test

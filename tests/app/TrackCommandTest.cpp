// `nalo track` on level files: a road generated and written back with its tree, the path and the
// parts edited through later runs, the glTF written, and the refusals.

#include "NaloProcess.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace app_tests {
namespace {

// A file that cannot be opened reads as an empty string, so a search for expected text then fails.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The JSON line the command prints last on stdout.
nlohmann::json Line(const std::string& output) {
  // Takes the last match, up to its newline or the end of the output. Without a match the result
  // is a null value, on which value() throws instead of returning its default, so a missing line
  // cannot pass for a count.
  const size_t at = output.rfind("{\"generator\"");
  if (at == std::string::npos) return {};
  return nlohmann::json::parse(output.substr(at, output.find('\n', at) - at), nullptr, false);
}

// Gives each test its own folder with a level holding a road and an unrelated light. Track() names
// that same level file every time, so successive runs in one test build on what the earlier ones
// wrote.
class TrackCommand : public ::testing::Test {
 protected:
  TrackCommand() {
    std::ofstream(level) << R"({"objects": [
      {"id": "road", "name": "Road", "components": [
        {"type": "RoadGenerator", "fields": {"roadData": {"asset": "track/RunnerRoad.asset.json"}}}]},
      {"id": "sun", "name": "Sun", "components": [{"type": "Light"}]}]})";
  }
  Result Track(const std::string& arguments) {
    return RunNalo("track " + arguments + " '" + level.string() + "' --gltf '" + gltf.string() + "'");
  }
  // The order of these members matters: both paths are built from the folder, and all three are
  // ready before the constructor's body writes the level.
  testing_support::TempDir folder;
  std::filesystem::path level = folder.Path() / "track.scene.json";
  std::filesystem::path gltf = folder.Path() / "track.gltf";
};

TEST_F(TrackCommand, GenerateWritesTheRoadsTreeAndItsMeshes) {
  const Result r = Track("generate");
  ASSERT_EQ(r.status, 0) << r.output;
  const nlohmann::json line = Line(r.output);
  EXPECT_EQ(line.value("roadParts", -1), 1);
  EXPECT_EQ(line.value("meshes", -1), 2);  // the road and the rails
  const std::string written = Read(level);
  EXPECT_NE(written.find("\"road/Generator/Main Spline\""), std::string::npos);
  EXPECT_NE(written.find("\"RoadPart\""), std::string::npos);
  EXPECT_NE(written.find("\"sun\""), std::string::npos) << "the other objects stay";
  // The mesh name must be absent from the level yet present in the glTF, which shows that the two
  // outputs carry different things.
  EXPECT_EQ(written.find("Road 0"), std::string::npos) << "the meshes are made again at load, not stored";
  EXPECT_NE(Read(gltf).find("\"Road 0\""), std::string::npos);
}

TEST_F(TrackCommand, LaterRunsEditThePathAndThePartsOfTheWrittenLevel) {
  ASSERT_EQ(Track("generate").status, 0);
  Result r = Track("add --generator path");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Line(r.output).value("pathParts", -1), 1);
  EXPECT_NEAR(Line(r.output).value("splineLength", 0.f), 20.f, 0.01f);  // the first part's straight
  r = Track("add --generator path");
  EXPECT_EQ(Line(r.output).value("pathParts", -1), 2);
  // Without --generator the removal acts on the road: its one part from generate goes, 1 to 0,
  // while the path keeps its 2.
  r = Track("remove-last");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Line(r.output).value("roadParts", -1), 0);
  EXPECT_EQ(Line(r.output).value("pathParts", -1), 2);
}

TEST_F(TrackCommand, RefusesALevelWithoutARoadAndOneThatCannotBeRead) {
  // Opening the stream truncates the fixture's level, so the road is gone and only the light's
  // object is left.
  std::ofstream(level) << R"({"objects": [{"id": "sun"}]})";
  Result r = Track("generate");
  // A level that was read but has no RoadGenerator ends with 1; one whose file is gone ends with
  // 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("RoadGenerator"), std::string::npos) << r.output;
  std::filesystem::remove(level);
  r = Track("update");
  EXPECT_EQ(r.status, 2);
  r = RunNalo("track sideways '" + level.string() + "'");
  EXPECT_EQ(r.status, 2);
}

}  // namespace
}  // namespace app_tests

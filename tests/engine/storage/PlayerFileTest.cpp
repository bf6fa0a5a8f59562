// The policy every player's file shares (engine/storage/PlayerFile.h), with a file kind whose
// good contents start with "good"; the real kinds are tested with their stores.

#include "engine/storage/PlayerFile.h"

#include "engine/storage/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing with expected text also
// fails when the file is missing.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> SortedEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // directory_iterator gives entries in no particular order, so they are sorted to compare with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

class PlayerFileTest : public ::testing::Test {
 protected:
  // Describes the file at path with a bound of 64 bytes and a check that accepts only contents
  // starting with "good". The check captures this and copies accepted bytes into loaded; refused
  // bytes leave loaded as it was.
  engine::PlayerFile File() {
    return {path, "test file", 64, [this](std::string_view bytes, std::string& error) {
              if (!bytes.starts_with("good")) {
                error = "not good";
                return false;
              }
              loaded = bytes;
              return true;
            }};
  }

  testing_support::TempDir dir;
  // Declared after dir, which its initialiser uses.
  fs::path path = dir.Path() / "f";
  std::string loaded;
};

TEST_F(PlayerFileTest, OnlyTheThreeNewestDamagedCopiesAreKept) {
  for (int i = 1; i <= 5; ++i) {
    WriteText(path, "bad " + std::to_string(i));
    // Each load moves the bad file aside under the next number, so the following round starts
    // without a main file. After five rounds copies 1 and 2 have been dropped, and the numbers are
    // not reused.
    EXPECT_FALSE(engine::LoadPlayerFile(File()).found);
  }
  EXPECT_EQ(SortedEntries(dir.Path()), (std::vector<std::string>{"f.damaged-3", "f.damaged-4", "f.damaged-5"}));
  EXPECT_EQ(ReadText(dir.Path() / "f.damaged-5"), "bad 5");
}

TEST_F(PlayerFileTest, AMainFileLostAfterBeingMovedAsideStillStartsFromTheBackup) {
  std::string error;
  ASSERT_TRUE(engine::SavePlayerFile(File(), "good 1", error)) << error;
  // This save turns "good 1" into the backup, which is what the load has to fall back on once the
  // main file is bad.
  ASSERT_TRUE(engine::SavePlayerFile(File(), "good 2", error)) << error;
  WriteText(path, "bad");
  EXPECT_TRUE(engine::LoadPlayerFile(File()).found);
  EXPECT_EQ(loaded, "good 1");
  // A run killed before its first save: the main file is gone, the backup is still there.
  engine::PlayerFileLoad again = engine::LoadPlayerFile(File());
  EXPECT_TRUE(again.found);
  EXPECT_NE(again.report.find("is missing"), std::string::npos) << again.report;
  // The second load had no main file to move, so the copy from the first one is still there
  // unchanged.
  EXPECT_EQ(ReadText(dir.Path() / "f.damaged-1"), "bad");
}

TEST_F(PlayerFileTest, ASaveMovesAFileDamagedSinceTheLoadAsideInsteadOfReplacingIt) {
  WriteText(path, "bad");
  std::string error;
  ASSERT_TRUE(engine::SavePlayerFile(File(), "good", error)) << error;
  // The save checks what it is about to replace: a bad file gets a damaged name instead of
  // becoming the backup.
  EXPECT_EQ(ReadText(dir.Path() / "f.damaged-1"), "bad");
  EXPECT_FALSE(fs::exists(dir.Path() / "f.bak")) << "a damaged file is no backup";
  // 65 bytes is one over the bound. The text does not start with "good" either, but the error has
  // to name the size.
  EXPECT_FALSE(engine::SavePlayerFile(File(), std::string(65, 'g'), error));
  EXPECT_NE(error.find("more than the 64"), std::string::npos) << error;
}

struct SpecialFile {
  const char* what;
  void (*make)(const fs::path& path);
  // The end of the error text, after the quoted path.
  const char* message;
};
// GoogleTest finds this by its name and uses it to print a failing case by its label instead of
// its raw bytes.
void PrintTo(const SpecialFile& c, std::ostream* os) { *os << c.what; }

class SpecialFiles : public PlayerFileTest, public ::testing::WithParamInterface<SpecialFile> {};

TEST_P(SpecialFiles, AreRefusedWithoutHangingAndLeftWhereTheyAre) {
  GetParam().make(path);
  std::string error;
  // Opening a fifo with no writer can block, and /dev/zero never ends, so a plain read to the end
  // would not return here.
  EXPECT_FALSE(engine::ReadRegularFile(path, 64, error));
  EXPECT_EQ(error, "'" + path.string() + "' " + GetParam().message);

  engine::PlayerFileLoad load = engine::LoadPlayerFile(File());
  EXPECT_FALSE(load.found);
  EXPECT_NE(load.report.find(GetParam().message), std::string::npos) << load.report;
  // No damaged copy appears: unlike a regular file with bad contents, a special file is not moved
  // aside.
  EXPECT_EQ(SortedEntries(dir.Path()), std::vector<std::string>{"f"});
}

// The makers capture nothing, so they convert to the plain function pointer in SpecialFile. The
// last argument builds the test names from what, so those labels must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialFiles,
    ::testing::Values(
        SpecialFile{"link_to_dev_zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                    "is not a regular file"},
        SpecialFile{"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                    "is not a regular file"},
        SpecialFile{"directory", [](const fs::path& p) { fs::create_directory(p); }, "is a directory"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PlayerFileTest, ReadsALinkToARegularFileAndNoFileOverTheBound) {
  WriteText(dir.Path() / "target", std::string(64, 'x'));
  // What counts is the link's target: this link is read, while the one to /dev/zero above is
  // refused.
  fs::create_symlink(dir.Path() / "target", path);
  std::string error;
  EXPECT_EQ(engine::ReadRegularFile(path, 64, error), std::string(64, 'x')) << error;
  // The bound is inclusive: 64 bytes pass with a bound of 64 and fail with 63.
  EXPECT_FALSE(engine::ReadRegularFile(path, 63, error));
  EXPECT_EQ(error, "'" + path.string() + "' is larger than 63 bytes");
}

TEST_F(PlayerFileTest, ASaveKeepsTheFileItReplacesAtTheBackupPathItIsGiven) {
  engine::PlayerFile file = File();
  file.backup = dir.Path() / "kept elsewhere.bak";
  WriteText(path, "good 1");
  std::string error;
  ASSERT_TRUE(engine::SavePlayerFile(file, "good 2", error)) << error;
  ASSERT_TRUE(engine::SavePlayerFile(file, "good 3", error)) << error;
  EXPECT_EQ(ReadText(path), "good 3");
  // The first save put "good 1" here and the second replaced it with "good 2", so the backup is
  // one save behind. The default f.bak is not created.
  EXPECT_EQ(ReadText(file.backup), "good 2");
  EXPECT_EQ(SortedEntries(dir.Path()), (std::vector<std::string>{"f", "kept elsewhere.bak"}));
}

TEST(AtomicFile, ReplacesAFileWhereverItsPathPointsAndLeavesNoTemporary) {
  testing_support::TempDir dir;
  fs::create_directories(dir.Path() / "sub");
  const fs::path before = fs::current_path();
  // The last two targets are relative, one of them with no folder part, so they land in the
  // temporary folder only while it is the current one.
  fs::current_path(dir.Path());
  for (const fs::path& target : {dir.Path() / "a", dir.Path() / "sub" / "b", fs::path("c"), fs::path("sub/d")}) {
    SCOPED_TRACE(target.string());
    // The first write creates the file and the second replaces it.
    for (const char* text : {"first", "second"}) {
      std::string error;
      ASSERT_TRUE(engine::WriteFileAtomically(target, text, error)) << error;
      EXPECT_EQ(ReadText(target), text);
    }
  }
  fs::current_path(before);
  EXPECT_EQ(SortedEntries(dir.Path()), (std::vector<std::string>{"a", "c", "sub"}));
  EXPECT_EQ(SortedEntries(dir.Path() / "sub"), (std::vector<std::string>{"b", "d"}));
}

TEST(AtomicFile, StaleTemporariesAreRemovedAndNothingElse) {
  testing_support::TempDir dir;
  const auto now = fs::file_time_type::clock::now();
  // The two removed names start with a dot and end in six letters or digits. Of those kept, the
  // first has that form but is too new, levels.dat has no leading dot, and the other two have
  // endings of nine and two characters.
  const std::vector<std::string> kept = {".levels.dat.new123", "levels.dat", ".levels.dat.damaged-1", ".x.ab"};
  for (const std::string& name : kept) WriteText(dir.Path() / name, "x");
  WriteText(dir.Path() / ".levels.dat.Ab12Cd", "cut");
  WriteText(dir.Path() / ".prefs.json.bak.zZ09aB", "cut");
  // The files were written after now was taken, so their times are set back by hand. One second
  // before the given moment is already old enough.
  fs::last_write_time(dir.Path() / ".levels.dat.Ab12Cd", now - std::chrono::hours(1));
  fs::last_write_time(dir.Path() / ".prefs.json.bak.zZ09aB", now - std::chrono::seconds(1));
  // Written by this run, after its start.
  fs::last_write_time(dir.Path() / ".levels.dat.new123", now + std::chrono::seconds(1));

  engine::RemoveStaleTemporaries(dir.Path(), now);
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(SortedEntries(dir.Path()), expected);
}

}  // namespace

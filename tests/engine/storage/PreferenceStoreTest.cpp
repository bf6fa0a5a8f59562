/*
 * Runs a preference store against real files in a temporary folder, checking what reaches the
 * disk, what survives a reload and what happens when reading or writing fails. The usual path is
 * to set values, call Save, then build another store on the same path, since loading happens in
 * the constructor. Text helpers go around the store to plant damaged files and compare bytes.
 * Parameterized fixtures repeat one test body over lists of damage and failure cases, while a log
 * capture counts the errors.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

// Binary mode keeps the bytes as they are on disk, so results can be compared byte for byte. A
// file that cannot be opened gives an empty string.
std::string ReadPrefsText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a store opens it.
void WritePrefsText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  // Must stay below dir: members are initialized in declaration order and this one calls
  // dir.Path().
  fs::path file = dir.Path() / "prefs.json";
};

TEST_F(PreferenceStoreTest, ValuesKeepTheirKindAcrossASaveAndANewStore) {
  {
    // The inner scope ends this store before the second is built, so the values checked below have
    // to come from the file.
    PreferenceStore store(file);
    store.SetInt("Level", 12);
    store.SetInt("min", INT32_MIN);
    store.SetInt("max", INT32_MAX);
    store.SetFloat("Volume", 0.1f);
    store.SetFloat("whole", 3.f);
    store.SetFloat("tiny", -1.5e-30f);
    store.SetString("Name", "Ada");
    store.SetString("empty", "");
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("Level"), 12);
  EXPECT_EQ(store.GetInt("min"), INT32_MIN);
  EXPECT_EQ(store.GetInt("max"), INT32_MAX);
  EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(store.GetFloat("tiny"), -1.5e-30f);
  EXPECT_EQ(store.GetString("Name"), "Ada");
  EXPECT_TRUE(store.HasKey("empty"));
  // A whole float is still a float after the round trip, not an int.
  EXPECT_EQ(store.GetFloat("whole"), 3.f);
  // Getting the default back shows that 3.0 was stored as a float; GetInt does not convert, even
  // when nothing would be lost.
  EXPECT_EQ(store.GetInt("whole", -1), -1);
  EXPECT_FALSE(store.isDirty());
  // Readable by a person: the float's shortest form, not its widened double.
  EXPECT_NE(ReadPrefsText(file).find("0.1"), std::string::npos);
  // 0.1f widened to double is 0.10000000149011612, which contains the text searched for here.
  EXPECT_EQ(ReadPrefsText(file).find("0.1000000"), std::string::npos);
}

TEST_F(PreferenceStoreTest, ReadingAKeyAsAnotherKindGivesTheDefaultExceptIntAsFloat) {
  PreferenceStore store(file);
  store.SetInt("i", 7);
  store.SetFloat("f", 2.75f);
  // Digits in a string are still a string: reading this key as an int gives the default, not 7.
  store.SetString("s", "7");

  EXPECT_EQ(store.GetFloat("i"), 7.f);
  EXPECT_EQ(store.GetString("i", "none"), "none");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "none"), "none");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
  EXPECT_EQ(store.GetInt("missing", 42), 42);
  EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");

  store.SetString("i", "now a string");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now a string");
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreNotOnDisk) {
  PreferenceStore store(file);
  EXPECT_FALSE(store.isDirty());
  store.SetInt("Coins", 5);
  EXPECT_TRUE(store.isDirty());
  EXPECT_FALSE(fs::exists(file));
  ASSERT_TRUE(store.Save());

  store.SetInt("Coins", 6);
  store.SetString("Skin", "red");
  // A temporary store reads the file afresh, so it sees the saved 5 while the first store already
  // holds 6.
  EXPECT_EQ(PreferenceStore(file).GetInt("Coins"), 5);
  EXPECT_FALSE(PreferenceStore(file).HasKey("Skin"));
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeTheStoreDirty) {
  PreferenceStore store(file);
  store.SetInt("a", 1);
  store.SetString("b", "x");
  ASSERT_TRUE(store.Save());

  // Writing equal values and deleting an absent key leave the contents as they were saved, so
  // neither may mark the store dirty.
  store.SetInt("a", 1);
  store.SetString("b", "x");
  store.DeleteKey("missing");
  EXPECT_FALSE(store.isDirty());

  store.DeleteKey("a");
  EXPECT_TRUE(store.isDirty());
  EXPECT_FALSE(store.HasKey("a"));
  ASSERT_TRUE(store.Save());

  store.DeleteAll();
  EXPECT_TRUE(store.isDirty());
  EXPECT_FALSE(store.HasKey("b"));
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(PreferenceStore(file).HasKey("b"));
}

TEST_F(PreferenceStoreTest, KeysWithUnusualCharactersRoundTrip) {
  // The key with a NUL is built with an explicit length to keep its 10 characters; from a plain
  // literal it would end at "nul", the key checked at the end.
  const std::vector<std::string> keys = {
      "",
      "with space",
      "quote\" and back\\slash",
      "line\nbreak\ttab",
      std::string("nul\0inside", 10),
      "a.b/c[0]",
      "ünïcödé 日本語 🎯",
      std::string(2000, 'k'),
  };
  {
    PreferenceStore store(file);
    // The values 1 to 8 differ by key, so two keys that collapsed into one would show up as a
    // wrong number.
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 1);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 1) << i;
  EXPECT_FALSE(store.HasKey("nul"));
}

TEST_F(PreferenceStoreTest, ValuesJsonCannotHoldAreRefusedWithAnError) {
  PreferenceStore store(file);
  store.SetString("keep", "safe");
  // Opened after the good value is set. The six errors counted below are one for each refused
  // call: four strings that are not valid UTF-8 and two floats that JSON has no number for.
  LogCapture log;
  store.SetString("\xff\xfe", "bad key");
  store.SetString("overlong", "\xc0\xaf");
  store.SetString("surrogate", "\xed\xa0\x80");
  store.SetString("cut short", "\xe6\x97");
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("inf", std::numeric_limits<float>::infinity());
  EXPECT_EQ(log.Count(LogLevel::Error), 6);
  for (const char* key : {"overlong", "surrogate", "cut short", "nan", "inf"}) EXPECT_FALSE(store.HasKey(key)) << key;
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetString("keep"), "safe");
}

// One unreadable file. The name becomes the test's suffix, so it must consist of letters, digits
// and underscores; contents is a std::string because one case holds a NUL byte.
struct DamagedCase {
  const char* what;
  std::string contents;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedPreferenceFile : public PreferenceStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPreferenceFile, GivesAnEmptyStoreAndOneErrorAndIsKeptAside) {
  WritePrefsText(file, GetParam().contents);
  LogCapture log;
  PreferenceStore store(file);

  EXPECT_FALSE(store.HasKey("a"));
  // This is a valid entry in several cases. One bad neighbour makes the store drop the whole file
  // rather than load part of it.
  EXPECT_FALSE(store.HasKey("ok"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + ".damaged-1"));
  EXPECT_EQ(ReadPrefsText(file.string() + ".damaged-1"), GetParam().contents);

  ASSERT_TRUE(store.Save()) << "replaced even with nothing changed";
  EXPECT_TRUE(PreferenceStore(file).GetString("a").empty());
  store.SetInt("a", 3);
  ASSERT_TRUE(store.Save());
  // Drops the error from the first load, so the count below covers just the reload of the
  // rewritten file.
  log.Clear();
  EXPECT_EQ(PreferenceStore(file).GetInt("a"), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The number cases sit just past a limit: 2147483648 is INT32_MAX + 1 and -2147483649 is INT32_MIN
// - 1. 1e39 fits a double but not a float, whose largest value is about 3.4e38, and 1e400 is too
// large even for a double. The garbage case states its length because it starts with a NUL and
// would otherwise equal the empty case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPreferenceFile,
    ::testing::Values(DamagedCase{"empty", ""}, DamagedCase{"not_json", "{\"a\": 1,"},
                      DamagedCase{"garbage", std::string("\x00\x01\xff binary", 10)},
                      DamagedCase{"array", "[1, 2]"}, DamagedCase{"number", "42"},
                      DamagedCase{"boolean_value", R"({"ok": 1, "a": true})"},
                      DamagedCase{"null_value", R"({"ok": 1, "a": null})"},
                      DamagedCase{"array_value", R"({"ok": 1, "a": [1]})"},
                      DamagedCase{"object_value", R"({"ok": 1, "a": {"b": 1}})"},
                      DamagedCase{"int_too_large", R"({"ok": 1, "a": 2147483648})"},
                      DamagedCase{"int_too_small", R"({"ok": 1, "a": -2147483649})"},
                      DamagedCase{"float_too_large", R"({"ok": 1, "a": 1e39})"},
                      DamagedCase{"number_beyond_double", R"({"ok": 1, "a": 1e400})"},
                      DamagedCase{"bad_utf8_string", "{\"ok\": 1, \"a\": \"\xff\"}"}),
    [](const auto& info) { return std::string(info.param.what); });

struct Damage {
  const char* what;
  std::string (*apply)(std::string);
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedAfterASave : public PreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedAfterASave, IsKeptByteForByteAndTheBackupIsRestored) {
  // Two saves are needed to get a backup: the first writes 1, the second writes 2 and leaves the 1
  // in the .bak file.
  for (int volume : {1, 2}) {
    PreferenceStore store(file);
    store.SetInt("Volume", volume);
    ASSERT_TRUE(store.Save());
  }
  const std::string damaged = GetParam().apply(ReadPrefsText(file));
  WritePrefsText(file, damaged);

  LogCapture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("Volume"), 1) << "the backup, the last good file before the damaged one";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + ".damaged-1"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + ".bak"));
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("Volume"), 1);
  EXPECT_EQ(ReadPrefsText(file.string() + ".damaged-1"), damaged);
}

// Each case changes a single byte of a good save. The extra brace follows a complete document, so
// the loader has to reject trailing text. Flipping the top bit takes an ASCII byte out of ASCII:
// '{' (0x7B) would become 0xFB.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedAfterASave,
    ::testing::Values(Damage{"byte_missing", [](std::string b) { return b.erase(0, 1); }},
                      Damage{"byte_extra", [](std::string b) { return b + "}"; }},
                      Damage{"byte_flipped", [](std::string b) { return b.replace(0, 1, 1, char(b[0] ^ 0x80)); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PreferenceStoreTest, ABackupDamagedTooGivesAnEmptyStoreAndBothCopiesAreKept) {
  WritePrefsText(file, "{");
  WritePrefsText(file.string() + ".bak", "[");
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("Volume"));
  // One log line covers both damaged files; each is then kept under its own name with the suffix
  // added.
  EXPECT_EQ(log.lines().size(), 1u);
  store.SetInt("Volume", 3);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadPrefsText(file.string() + ".damaged-1"), "{");
  EXPECT_EQ(ReadPrefsText(file.string() + ".bak.damaged-1"), "[");
  EXPECT_EQ(PreferenceStore(file).GetInt("Volume"), 3);
}

TEST_F(PreferenceStoreTest, ASaveLeavesNoTemporaryFileBehind) {
  PreferenceStore store(file);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  // This save has a previous file to keep, hence the .bak in the expected list. A leftover
  // temporary would be a third entry.
  store.SetInt("a", 2);
  ASSERT_TRUE(store.Save());
  std::vector<std::string> entries = FolderEntries(dir.Path());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

// Each way of making the write fail must keep the values in memory, the old file intact and no
// temporary file behind.
struct FailingSave {
  const char* what;
  fs::path (*prepare)(const fs::path& folder);  // returns the store's file, with its old contents in place
};
void PrintTo(const FailingSave& c, std::ostream* os) { *os << c.what; }

// A file cannot be renamed over a folder. There is no old text in this case, so the test skips
// that comparison.
fs::path TargetIsAFolder(const fs::path& folder) {
  fs::create_directory(folder / "prefs.json");
  return folder / "prefs.json";
}

// The temporary name ("." + name + ".XXXXXX") exceeds the file system's name limit.
fs::path NameTooLongForTheTemporary(const fs::path& folder) {
  // 250 characters fit the usual limit of 255 bytes, while the temporary name needs 1 + 250 + 7 =
  // 258.
  fs::path target = folder / std::string(250, 'p');
  WritePrefsText(target, R"({"a": 1})");
  return target;
}

fs::path FolderNotWritable(const fs::path& folder) {
  // The file has to be written before the permissions drop. With read and execute alone the folder
  // can be listed and its files opened, but no file can be created in it.
  WritePrefsText(folder / "prefs.json", R"({"a": 1})");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  return folder / "prefs.json";
}

class FailedPreferenceSave : public PreferenceStoreTest, public ::testing::WithParamInterface<FailingSave> {};

TEST_P(FailedPreferenceSave, KeepsTheValuesAndTheOldFile) {
  if (GetParam().prepare == FolderNotWritable && ::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  fs::path target = GetParam().prepare(dir.Path());
  std::vector<std::string> entriesBefore = FolderEntries(dir.Path());
  std::string before = fs::is_regular_file(target) ? ReadPrefsText(target) : "";

  PreferenceStore store(target);
  store.SetInt("a", 2);
  // Opened after the store is built, so that anything logged while loading is not counted with the
  // error from Save.
  LogCapture log;
  // EXPECT rather than ASSERT, so a failure here still reaches the next line, which gives the
  // folder its write permission back.
  EXPECT_FALSE(store.Save());
  fs::permissions(dir.Path(), fs::perms::owner_all);

  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, target.filename().string()));
  EXPECT_TRUE(store.isDirty());
  EXPECT_EQ(store.GetInt("a"), 2);
  EXPECT_EQ(FolderEntries(dir.Path()), entriesBefore);
  if (fs::is_regular_file(target)) {
    EXPECT_EQ(ReadPrefsText(target), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedPreferenceSave,
                         ::testing::Values(FailingSave{"target_is_a_folder", TargetIsAFolder},
                                           FailingSave{"name_too_long_for_the_temporary", NameTooLongForTheTemporary},
                                           FailingSave{"folder_not_writable", FolderNotWritable}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

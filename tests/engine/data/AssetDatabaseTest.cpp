/*
 * Writes small JSON files into a temporary assets folder and loads them by path through the
 * database or by bare name through Resources, then compares the objects, the problem strings and
 * the log. The database hands a refused load back in the problem string, while a bad field in an
 * asset that still loads goes to the log. Resources takes no such string and logs its failures: at
 * Info for a missing or mistyped resource, at Error for a bad name, a broken file or an absent
 * database. The last tests use the type registry alone.
 */
#include "DataFixture.h"

#include "engine/data/Resources.h"

#include <unistd.h>

namespace data_test {
namespace {

using engine::Asset;
using engine::AssetDatabase;
using engine::LogLevel;
using engine::Prefab;
using engine::Resources;

using Assets = DataFiles;

TEST_F(Assets, AnAssetIsReadThenToldItIsLoadedAndIsSharedByLaterLoads) {
  Write("resources/Hard.asset.json", R"({"type": "Settings", "fields": {"difficulty": 3}})");
  std::string problem;
  auto settings = assets.Load<Settings>("resources/Hard.asset.json", problem);
  ASSERT_TRUE(settings) << problem;
  EXPECT_EQ(settings->difficulty, 3);
  EXPECT_EQ(settings->loadedCalls, 1);
  EXPECT_EQ(settings->difficultyWhenLoaded, 3) << "OnLoaded runs after every field is read";
  EXPECT_EQ(settings->name(), "Hard");
  EXPECT_EQ(settings->path(), "resources/Hard.asset.json");
  EXPECT_EQ(settings->type().name, "Settings");
  // Both spellings reduce to one path, so the pointer has to be the same and OnLoaded must not run
  // again.
  EXPECT_EQ(assets.Load<Settings>("./resources//Hard.asset.json", problem), settings) << "one file, one asset";
  EXPECT_EQ(settings->loadedCalls, 1);
}

TEST_F(Assets, AssetsReferToPrefabsAndToOtherAssetsButNotInACircle) {
  Write("prefabs/Ball.prefab.json", R"({"root": {}})");
  // Reading A starts reading B, which names A while A is unfinished. A reference may be an object
  // with an "asset" key, as here, or the bare path, as in B.
  Write("resources/A.asset.json", R"({"type": "Settings", "fields": {"next": {"asset": "resources/B.asset.json"},
    "prefab": {"prefab": "prefabs/Ball.prefab.json"}}})");
  Write("resources/B.asset.json", R"({"type": "Settings", "fields": {"next": "resources/A.asset.json", "difficulty": 1}})");
  std::string problem;
  auto a = assets.Load<Settings>("resources/A.asset.json", problem);
  ASSERT_TRUE(a) << problem;
  ASSERT_TRUE(a->next);
  EXPECT_EQ(a->next->difficulty, 1);
  EXPECT_EQ(a->prefab.Get(), &assets.LoadPrefab("prefabs/Ball.prefab.json", problem)->root());
  EXPECT_FALSE(a->next->next) << "B holding A while A holds B would keep both alive forever";
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{engine::DisplayPath(dir.Path() / "resources/B.asset.json") +
                                                   ": fields.next: 'resources/A.asset.json' is still being read: "
                                                   "assets cannot hold each other in a circle"});
}

TEST_F(Assets, LoadingAsAnotherClassIsRefusedWithBothNames) {
  Write("resources/Colours.asset.json", R"({"type": "Palette", "fields": {"colors": ["#ff0000", [0, 1, 0]]}})");
  std::string problem;
  // A refusal for the wrong class does not spoil the file: the later load as a Palette succeeds.
  EXPECT_FALSE(assets.Load<Settings>("resources/Colours.asset.json", problem));
  EXPECT_EQ(problem, "'resources/Colours.asset.json' is a Palette, not a Settings");
  EXPECT_FALSE(assets.LoadPrefab("resources/Colours.asset.json", problem));
  EXPECT_EQ(problem, "'resources/Colours.asset.json' is a Palette, not a Prefab");
  auto palette = assets.Load<Palette>("resources/Colours.asset.json", problem);
  ASSERT_TRUE(palette);
  // A hex string and a list of three numbers are both read as colours, and alpha becomes 1 where
  // none is given.
  EXPECT_EQ(palette->colors, (std::vector<engine::Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
}

struct PathCase {
  const char* path;
  const char* problem;
};

TEST_F(Assets, PathsThatCouldLeaveTheAssetsFolderAreRefusedBeforeAnythingIsRead) {
  Write("resources/In.asset.json", R"({"type": "Palette"})");
  // The outside file exists and holds a Palette, so its refusal comes from where the path leads,
  // not from a missing file.
  testing_support::TempDir outside;
  std::ofstream(outside.Path() / "Out.asset.json") << R"({"type": "Palette"})";
  std::filesystem::create_symlink(outside.Path() / "Out.asset.json", dir.Path() / "resources" / "Link.asset.json");
  std::filesystem::create_directory_symlink(outside.Path(), dir.Path() / "elsewhere");
  // Links are judged by where they end: this one stays inside the folder, unlike the two above.
  std::filesystem::create_symlink(dir.Path() / "resources" / "In.asset.json", dir.Path() / "resources" / "Alias.asset.json");

  // A '..' is refused even in resources/../resources/In.asset.json, which would end inside the
  // folder.
  const std::vector<PathCase> cases = {
      {"", "an empty asset path"},
      {"/etc/passwd", "'/etc/passwd' is absolute; asset paths are relative to the assets folder"},
      {"../Out.asset.json", "'../Out.asset.json' contains '..'; asset paths stay inside the assets folder"},
      {"resources/../../Out.asset.json",
       "'resources/../../Out.asset.json' contains '..'; asset paths stay inside the assets folder"},
      {"resources/../resources/In.asset.json",
       "'resources/../resources/In.asset.json' contains '..'; asset paths stay inside the assets folder"},
      {"resources\\In.asset.json", "'resources\\In.asset.json' uses '\\'; asset paths separate folders with '/'"},
      {".", "'.' names the assets folder itself, not a file in it"},
      {"resources/Link.asset.json", "'resources/Link.asset.json' leads outside the assets folder"},
      {"elsewhere/Out.asset.json", "'elsewhere/Out.asset.json' leads outside the assets folder"},
      {"resources/In.txt", "'resources/In.txt' is neither an asset (.asset.json) nor a prefab (.prefab.json) file"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    std::string problem;
    EXPECT_FALSE(assets.Load(c.path, problem));
    EXPECT_EQ(problem, c.problem);
  }
  std::string problem;
  EXPECT_TRUE(assets.Load<Palette>("resources/Alias.asset.json", problem)) << "a link that stays inside is fine";
  // The explicit length of 25 covers the 23 characters of the path, the NUL and the x. Without it
  // the view would stop at the NUL and name a real file.
  EXPECT_TRUE(assets.Load(std::string_view("resources/In.asset.json\0x", 25), problem) == nullptr);
  EXPECT_EQ(problem, "an asset path with a NUL character");
}

struct FileCase {
  const char* text;
  const char* problem;  // after the file's name
};

TEST_F(Assets, AnAssetFileThatCannotBeBuiltIsRefusedAndStaysRefused) {
  // The first text is 9 characters long, so the parser reports the end of input at column 10.
  const std::vector<FileCase> cases = {
      {"{\"type\": ", "line 1, column 10: not valid JSON: syntax error while parsing value - unexpected end of "
                      "input; expected '[', '{', or a literal"},
      {"[]", "expected an object {\"type\": ..., \"fields\": {...}}, found a list"},
      {"{\"fields\": {}}", "an asset file needs a \"type\" that names its class"},
      {"{\"type\": \"Gun\"}", "type: unknown asset type 'Gun'"},
      {"{\"type\": \"Palette\", \"fields\": []}", "fields: expected an object of field values, found a list"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    // The index gives each case a path of its own, since a refusal is remembered by path.
    const std::string path = "resources/Bad" + std::to_string(i) + ".asset.json";
    Write(path, cases[i].text);
    const std::string expected = engine::DisplayPath(dir.Path() / path) + ": " + cases[i].problem;
    std::string problem;
    EXPECT_FALSE(assets.Load(path, problem));
    EXPECT_EQ(problem, expected);
    // The file is valid from here on, yet the second load has to repeat the first message.
    Write(path, R"({"type": "Palette"})");
    EXPECT_FALSE(assets.Load(path, problem)) << "a file is read once per run";
    EXPECT_EQ(problem, expected);
  }
}

TEST_F(Assets, AnAssetWithABadFieldLoadsWithoutIt) {
  // A value of the wrong type, a misspelt field and an extra top-level key give three separate log
  // lines, and none of them stops the load.
  Write("resources/S.asset.json",
        R"({"type": "Settings", "fields": {"difficulty": "hard", "dificulty": 2}, "note": "x"})");
  std::string problem;
  auto settings = assets.Load<Settings>("resources/S.asset.json", problem);
  ASSERT_TRUE(settings) << problem;
  EXPECT_EQ(settings->difficulty, 0);
  const std::string file = engine::DisplayPath(dir.Path() / "resources/S.asset.json");
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{file + ": fields.difficulty: expected an integer, found a string",
                                                    file + ": fields.dificulty: unknown field",
                                                    file + ": note: unknown key (an asset file has type, fields)"}));
}

TEST_F(Assets, ResourcesAreFoundByNameAndTypeAndNullOtherwise) {
  // Resources adds the folder and the suffix itself, so "Marker" stands for
  // resources/Marker.prefab.json.
  Write("resources/GalleryConfiguration.asset.json", R"({"type": "Settings", "fields": {"difficulty": 2}})");
  Write("resources/Marker.prefab.json", R"({"root": {"name": "Marker"}})");
  Write("resources/Both.asset.json", R"({"type": "Palette"})");
  Write("resources/Both.prefab.json", R"({"root": {}})");

  auto settings = Resources::Load<Settings>("GalleryConfiguration");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->difficulty, 2);
  EXPECT_EQ(Resources::Load("GalleryConfiguration"), settings);
  auto marker = Resources::Load<Prefab>("Marker");
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->root().name(), "Marker");
  EXPECT_TRUE(Resources::Load<Palette>("Both")) << "the asset file comes before the prefab file";
  EXPECT_TRUE(log.lines().empty());

  EXPECT_FALSE(Resources::Load<Palette>("GalleryConfiguration"));
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "Resource 'GalleryConfiguration': 'resources/GalleryConfiguration.asset.json' is a "
                           "Settings, not a Palette."));
  EXPECT_FALSE(Resources::Load<Settings>("Missing"));
  EXPECT_FALSE(Resources::Load<Settings>("Missing"));
  // One line is the type mismatch above and the other is for "Missing", although that was asked
  // for twice.
  EXPECT_EQ(log.Count(LogLevel::Info), 2) << "a missing resource is reported once";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "There is no built-in resource 'Missing' (resources/Missing.asset.json "
                                           "or .prefab.json)."));
  // A resource name is a single plain name. A folder, a '..' or an empty name is an Error, while a
  // well-formed name without a file is only Info.
  for (const char* name : {"../resources/GalleryConfiguration", "sub/Name", "", ".."}) {
    log.Clear();
    EXPECT_FALSE(Resources::Load(name)) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a resource name")) << name;
  }
  log.Clear();
  Write("resources/Broken.asset.json", "{");
  EXPECT_FALSE(Resources::Load("Broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource 'Broken' cannot be loaded: ")) << "a broken file is an error";
}

// A plain TEST, because the DataFiles fixture would create a database and Resources would find it
// without being told.
TEST(ResourcesWithoutADatabase, AreNullWithAnError) {
  engine::LogCapture log;
  EXPECT_FALSE(Resources::Load<Settings>("GalleryConfiguration"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no asset database exists"));
}

TEST(TypeRegistryTest, FindsRegisteredClassesByTheirFileNames) {
  engine::TypeRegistry types;
  types.AddComponent<Gun>();
  types.AddComponent<Barrel>();
  types.AddComponent<Gun>();  // the same class again changes nothing
  types.AddAsset<Settings>();
  EXPECT_EQ(types.FindComponent("Gun"), &engine::TypeOf<Gun>());
  EXPECT_EQ(types.FindComponent("gun"), nullptr);
  EXPECT_EQ(types.FindComponent("Settings"), nullptr) << "components and assets are separate";
  EXPECT_EQ(types.FindAsset("Settings"), &engine::AssetTypeOf<Settings>());
  // Barrel comes first although Gun was registered before it, and the repeated Gun is listed once.
  EXPECT_EQ(types.ComponentNames(), (std::vector<std::string_view>{"Barrel", "Gun"}));
}

// Shares Gun's TypeName but is a different class, which makes it a clash and not a harmless
// repeat.
class OtherGun : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Gun";
};

TEST(TypeRegistryTest, TwoClassesUnderOneNameAreAProgrammersMistake) {
  engine::TypeRegistry types;
  types.AddComponent<Gun>();
  // In a debug build the call dies in a child process and this registry is untouched. With NDEBUG
  // it runs here and returns, so the check below then shows that the first class keeps the name.
  EXPECT_DEBUG_DEATH(types.AddComponent<OtherGun>(), "two classes registered under one name");
  EXPECT_EQ(types.FindComponent("Gun"), &engine::TypeOf<Gun>());
}

}  // namespace
}  // namespace data_test

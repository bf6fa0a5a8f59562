// "inside": a level changes fields of objects inside a prefab instance by their path in the
// prefab, not only of its root; the prefab itself and other instances keep their values.

#include "DataFixture.h"

namespace data_test {
namespace {

using engine::GameObject;

// The prefabs are written in the constructor, once the base class has made the folder, so they are
// on disk before a test loads a scene that names them.
class InsideOverrides : public DataFiles {
 protected:
  InsideOverrides() {
    // A stand whose "Rack" holds two guns and a nested instance of a barrel prefab.
    Write("prefabs/Barrel.prefab.json", R"({"root": {"name": "Barrel", "components": [{"type": "Barrel", "fields": {"length": 1}}]}})");
    // Left's speed of 2 differs from Gun's default of 1, so an untouched copy is told apart from a
    // reset one. The two Twins make one path fit two objects.
    Write("prefabs/Stand.prefab.json", R"({"root": {"name": "Stand", "components": [{"type": "Gun"}], "children": [
      {"name": "Rack", "children": [
        {"name": "Left", "components": [{"type": "Gun", "fields": {"speed": 2}}]},
        {"name": "Twin", "components": [{"type": "Gun"}]}, {"name": "Twin", "components": [{"type": "Gun"}]},
        {"prefab": "prefabs/Barrel.prefab.json", "name": "Tip"}]}]}})");
  }

  // Walks down one path segment per turn. For "Rack/Left" the first turn takes characters 0 to 3
  // and sets start to 5. The second finds no further slash, so end becomes the length 9, and start
  // at 10 ends the loop.
  GameObject& Child(GameObject& root, std::string_view path) {
    engine::Transform* at = &root.transform();
    size_t start = 0;
    while (start <= path.size()) {
      const size_t end = std::min(path.find('/', start), path.size());
      at = at->Find(path.substr(start, end - start));
      EXPECT_NE(at, nullptr) << path;
      start = end + 1;
    }
    return at->gameObject();
  }
};

TEST_F(InsideOverrides, AnInstanceChangesFieldsDeepInsideItsPrefabAndNothingElse) {
  // "fields" reaches the components of the instance's root, while "inside" maps a path below the
  // root to the same kind of table. Rack/Tip leads on into the nested Barrel instance.
  auto scene = Load(R"({"objects": [
    {"prefab": "prefabs/Stand.prefab.json", "name": "A", "fields": {"Gun": {"ammo": 5}},
     "inside": {"Rack/Left": {"Gun": {"speed": 7, "label": "left"}}, "Rack/Tip": {"Barrel": {"length": 4}}}},
    {"prefab": "prefabs/Stand.prefab.json", "name": "B"}]})");
  ASSERT_TRUE(scene) << error;
  EXPECT_TRUE(ErrorLines().empty());
  GameObject& a = Top(*scene, "A");
  EXPECT_EQ(a.GetComponent<Gun>()->ammo, 5);
  EXPECT_EQ(Child(a, "Rack/Left").GetComponent<Gun>()->speed, 7.f);
  EXPECT_EQ(Child(a, "Rack/Left").GetComponent<Gun>()->label, "left");
  EXPECT_EQ(Child(a, "Rack/Tip").GetComponent<Barrel>()->length, 4.f);

  GameObject& b = Top(*scene, "B");
  EXPECT_EQ(Child(b, "Rack/Left").GetComponent<Gun>()->speed, 2.f);
  EXPECT_EQ(Child(b, "Rack/Tip").GetComponent<Barrel>()->length, 1.f);
  // The database's own copy is checked too, since an override written into it would show up in
  // later instances.
  std::string problem;
  EXPECT_EQ(Child(assets.LoadPrefab("prefabs/Stand.prefab.json", problem)->root(), "Rack/Left").GetComponent<Gun>()->speed, 2.f);
}

TEST_F(InsideOverrides, PathsThatNameNothingOrTwoObjectsOrAMissingComponentAreLoggedAndTheRestLoads) {
  auto scene = Load(R"({"objects": [{"prefab": "prefabs/Stand.prefab.json", "name": "A", "inside": {
    "Rack/Right": {"Gun": {"speed": 1}}, "Rack/Twin": {"Gun": {"speed": 1}}, "Rack": {"Gun": {"speed": 1}},
    "Rack/Left": {"Gun": {"speed": 9}}}}]})");
  ASSERT_TRUE(scene) << error;
  // The lines follow the keys in string order, Rack before Rack/Right before Rack/Twin, not the
  // order in the scene text.
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "test.scene.json: objects[0].inside.Rack.Gun: 'Rack' has no Gun component",
                              "test.scene.json: objects[0].inside.Rack/Right: nothing inside the instance is at 'Rack/Right'",
                              "test.scene.json: objects[0].inside.Rack/Twin: 'Rack/Twin' names 2 objects inside the instance"}));
  EXPECT_EQ(Child(Top(*scene, "A"), "Rack/Left").GetComponent<Gun>()->speed, 9.f);
}

TEST_F(InsideOverrides, InsideIsForInstancesAndHoldsObjectsOfFieldValues) {
  // On an object without a prefab, "inside" is logged as an error and the scene still loads.
  auto plain = Load(R"({"objects": [{"name": "P", "inside": {"X": {"Gun": {}}}}]})");
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(ErrorLines().size(), 1u);
  EXPECT_NE(ErrorLines().front().find("objects[0].inside: \"inside\" overrides a prefab instance's fields"), std::string::npos);

  // A number where a table of fields belongs is worse than an unknown path: the whole scene is
  // refused, and the reason comes back in error.
  EXPECT_FALSE(Load(R"({"objects": [{"prefab": "prefabs/Stand.prefab.json", "inside": {"Rack/Left": {"Gun": 3}}}]})"));
  EXPECT_EQ(error, "test.scene.json: objects[0].inside.Rack/Left.Gun: expected an object of field values, found an integer");
}

}  // namespace
}  // namespace data_test

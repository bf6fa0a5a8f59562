/*
 * Exercises prefabs from their JSON files on disk to copies in a scene. The fixture writes a
 * cannon, a ball and a settings asset, and the tests load them as templates, then copy those with
 * Instantiate or place them through a scene file. Throughout, a template has to stay unchanged and
 * run no hooks, and references inside a tree must follow the copy while references out of it stay
 * put. Barrel::creations is the shared counter that tells a live component from one that only sits
 * in a template.
 */
#include "DataFixture.h"

namespace data_test {
namespace {

using engine::GameObject;
using engine::Prefab;

// A gun with a barrel child, pointing at each other, and a ball prefab it fires.
class Prefabs : public DataFiles {
 protected:
  // The files exist before any test body runs, because gtest builds a new fixture for each test.
  // The cannon names the other two by path, so loading it pulls in a prefab and an asset as well.
  Prefabs() {
    Write("prefabs/Cannon.prefab.json", R"({"root": {"id": "gun", "position": [0, 0, 5], "components": [
      {"type": "Gun", "fields": {"speed": 3, "ammo": 2, "barrel": {"ref": "barrel"},
        "ballPrefab": {"prefab": "prefabs/Ball.prefab.json"}, "settings": {"asset": "resources/S.asset.json"}}}],
      "children": [{"id": "barrel", "position": [0, 1, 0],
        "components": [{"type": "Barrel", "fields": {"gun": {"ref": "gun"}}}]}]}})");
    Write("prefabs/Ball.prefab.json", R"({"root": {"name": "Ball", "scale": [0.5, 0.5, 0.5]}})");
    Write("resources/S.asset.json", R"({"type": "Settings", "fields": {"difficulty": 4}})");
  }

  // EXPECT_TRUE records the reason for a failure but does not stop the test, so null can still be
  // returned; tests that keep the result assert on it first.
  std::shared_ptr<Prefab> Cannon() {
    std::string problem;
    auto prefab = assets.LoadPrefab("prefabs/Cannon.prefab.json", problem);
    EXPECT_TRUE(prefab) << problem;
    return prefab;
  }
};

TEST_F(Prefabs, APrefabHoldsOneTreeThatNeverRunsHooks) {
  auto prefab = Cannon();
  ASSERT_TRUE(prefab);
  EXPECT_TRUE(ErrorLines().empty());
  GameObject& root = prefab->root();
  // The root does have the id "gun", yet it takes the file's name; the child, also without a name,
  // takes its id "barrel".
  EXPECT_EQ(root.name(), "Cannon") << "a root without a name is named after its file";
  EXPECT_EQ(prefab->name(), "Cannon");
  EXPECT_EQ(prefab->path(), "prefabs/Cannon.prefab.json");
  EXPECT_EQ(prefab->type().name, "Prefab");
  EXPECT_FALSE(prefab->scene().isLive());
  EXPECT_EQ(prefab->scene().rootTransforms().size(), 1u);
  // The template already contains a Barrel, so a count of 0 shows that building one does not count
  // as creating it.
  EXPECT_EQ(Barrel::creations, 0);
  auto* gun = root.GetComponent<Gun>();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->barrel->gameObject().name(), "barrel");
  std::string problem;
  // Comparing addresses proves that a second load of the same path yields the very object the
  // field points at, not an equal copy.
  EXPECT_EQ(gun->ballPrefab.Get(), &assets.LoadPrefab("prefabs/Ball.prefab.json", problem)->root());
  EXPECT_EQ(gun->settings->difficulty, 4);
}

TEST_F(Prefabs, InstantiatingALoadedPrefabPointsItsInternalReferencesAtTheCopy) {
  auto prefab = Cannon();
  ASSERT_TRUE(prefab);
  auto* original = prefab->root().GetComponent<Gun>();

  GameObject& copy = world.Instantiate(prefab->root());
  EXPECT_EQ(&copy.scene(), &world.activeScene());
  EXPECT_EQ(Barrel::creations, 1) << "the copy is live";
  auto* gun = copy.GetComponent<Gun>();
  // The barrel is reached through the hierarchy rather than through gun->barrel, so the pointer
  // comparison below has an independent side.
  auto* barrel = copy.transform().GetChild(0).gameObject().GetComponent<Barrel>();
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(gun->barrel.Get(), barrel);
  EXPECT_EQ(barrel->gun.Get(), gun);
  EXPECT_EQ(gun->ballPrefab.Get(), original->ballPrefab.Get()) << "a reference out of the tree stays";
  EXPECT_EQ(gun->settings, original->settings);
  EXPECT_EQ(gun->speed, 3.f);
  EXPECT_EQ(original->barrel->gun.Get(), original) << "the template is untouched";
}

TEST_F(Prefabs, AnInstanceInASceneTakesOverridesAndAdditions) {
  auto scene = Load(R"({"objects": [
    {"prefab": "prefabs/Cannon.prefab.json", "id": "c1", "name": "Cannon 1", "position": [1, 2, 3],
     "fields": {"Gun": {"speed": 9, "target": {"ref": "t"}}},
     "components": [{"type": "Barrel", "fields": {"length": 4}}],
     "children": [{"name": "Flag"}]},
    {"prefab": "prefabs/Cannon.prefab.json"},
    {"id": "t", "name": "Target", "components": [{"type": "Barrel", "fields": {"gun": {"ref": "c1"}}}],
     "children": [{"prefab": "prefabs/Ball.prefab.json", "position": [0, 2, 0]}]}
  ]})");
  ASSERT_TRUE(scene) << error;
  EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();

  GameObject& first = Top(*scene, "Cannon 1");
  auto* gun = first.GetComponent<Gun>();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->speed, 9.f) << "overridden";
  EXPECT_EQ(gun->ammo, 2) << "kept from the prefab";
  EXPECT_EQ(gun->target.Get(), &Top(*scene, "Target")) << "an override refers to the scene's objects";
  // The prefab's own barrel comes first and the added Flag after it, which is why Flag is looked
  // up at index 1.
  ASSERT_EQ(first.transform().childCount(), 2);
  EXPECT_EQ(gun->barrel->gameObject().transform().parent(), &first.transform()) << "re-pointed into the instance";
  EXPECT_EQ(first.transform().GetChild(1).gameObject().name(), "Flag");
  // The entry's position replaces the prefab root's [0, 0, 5] instead of adding to it: the result
  // is [1, 2, 3], not [1, 2, 8].
  EXPECT_EQ(first.transform().localPosition(), glm::vec3(1, 2, 3));
  // The static_cast on the next line checks nothing, so the test must stop here if the last
  // component is still the prefab's Gun and not the added Barrel.
  ASSERT_NE(first.components().back()->type().name, "Gun");
  EXPECT_EQ(static_cast<Barrel&>(*first.components().back()).length, 4.f);

  GameObject& second = Top(*scene, "Cannon");
  EXPECT_EQ(second.GetComponent<Gun>()->speed, 3.f);
  EXPECT_EQ(second.transform().localPosition(), glm::vec3(0, 0, 5)) << "the prefab root's placement";
  EXPECT_EQ(Top(*scene, "Target").GetComponent<Barrel>()->gun.Get(), gun) << "a component of an instance by its id";
  GameObject& ball = Top(*scene, "Target").transform().GetChild(0).gameObject();
  EXPECT_EQ(ball.name(), "Ball");
  EXPECT_EQ(ball.transform().localScale(), glm::vec3(0.5f));
  // Only the position is given in the scene, so the scale of 0.5 checked above still comes from
  // the prefab.
  EXPECT_EQ(ball.transform().localPosition(), glm::vec3(0, 2, 0));

  EXPECT_EQ(Cannon()->root().GetComponent<Gun>()->speed, 3.f) << "overrides leave the template alone";
}

TEST_F(Prefabs, AnOverrideOfAComponentTheRootLacksIsLogged) {
  auto scene = Load(R"({"objects": [{"prefab": "prefabs/Ball.prefab.json", "fields": {"Gun": {"speed": 1}}}]})");
  ASSERT_TRUE(scene) << error;
  // The bad override costs one logged line and not the scene: Load still returned one.
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"test.scene.json: objects[0].fields.Gun: the prefab's root has "
                                                   "no Gun component"});
}

TEST_F(Prefabs, APrefabMayBeAVariantOfAnother) {
  Write("prefabs/FastCannon.prefab.json",
        R"({"root": {"prefab": "prefabs/Cannon.prefab.json", "name": "Fast", "fields": {"Gun": {"speed": 20}}}})");
  std::string problem;
  auto variant = assets.LoadPrefab("prefabs/FastCannon.prefab.json", problem);
  ASSERT_TRUE(variant) << problem;
  // The variant's root is the cannon instance itself, not a parent wrapped around it, so there is
  // still a single root.
  EXPECT_EQ(variant->scene().rootTransforms().size(), 1u);
  EXPECT_EQ(variant->root().name(), "Fast");
  EXPECT_EQ(variant->root().GetComponent<Gun>()->speed, 20.f);
  // Values pass through both levels: speed 3 is replaced by 20, while ammo 2 comes unchanged from
  // the cannon.
  EXPECT_EQ(variant->root().GetComponent<Gun>()->ammo, 2);
  EXPECT_EQ(Barrel::creations, 0);
}

TEST_F(Prefabs, APrefabThatContainsItselfIsRefused) {
  Write("prefabs/Loop.prefab.json", R"({"root": {"children": [{"prefab": "prefabs/Loop.prefab.json"}]}})");
  // A cycle through two files: building A needs B, and B's root is an instance of A, which is
  // still being built.
  Write("prefabs/A.prefab.json", R"({"root": {"children": [{"prefab": "prefabs/B.prefab.json"}]}})");
  Write("prefabs/B.prefab.json", R"({"root": {"prefab": "prefabs/A.prefab.json"}})");
  const std::string folder = engine::DisplayPath(dir.Path());
  std::string problem;
  EXPECT_FALSE(assets.LoadPrefab("prefabs/Loop.prefab.json", problem));
  EXPECT_EQ(problem, folder + "/prefabs/Loop.prefab.json: root.children[0].prefab: the prefab cannot be loaded: "
                              "'prefabs/Loop.prefab.json' is still being built: a prefab cannot contain an instance "
                              "of itself");
  EXPECT_FALSE(assets.LoadPrefab("prefabs/A.prefab.json", problem));
  EXPECT_FALSE(assets.LoadPrefab("prefabs/B.prefab.json", problem)) << "B failed inside A's load and stays failed";
}

TEST_F(Prefabs, APrefabMayReferToItsOwnRoot) {
  // Unlike an instance of itself, a field that refers to the prefab needs no copy of the tree, so
  // the same path is accepted while the file is loading.
  Write("prefabs/Spawner.prefab.json", R"({"root": {"components": [{"type": "Gun",
    "fields": {"ballPrefab": {"prefab": "prefabs/Spawner.prefab.json"}}}]}})");
  std::string problem;
  auto spawner = assets.LoadPrefab("prefabs/Spawner.prefab.json", problem);
  ASSERT_TRUE(spawner) << problem;
  EXPECT_TRUE(ErrorLines().empty());
  EXPECT_EQ(spawner->root().GetComponent<Gun>()->ballPrefab.Get(), &spawner->root());
}

}  // namespace
}  // namespace data_test

/*
 * Checks how scene JSON becomes a Scene, and what happens when the JSON is wrong. Most tests pass
 * text through the fixture's Load, then look at the objects built, the lines logged and the error
 * string. Two kinds of failure are kept apart: a bad value is logged with its place and the rest
 * still loads, while a broken structure refuses the whole file, returns null and fills the error.
 * A built scene stays dormant until the world takes it over with ReplaceActiveScene, and only then
 * do hooks run. Later tests damage a good file systematically, load a demo scene and try loading
 * without an asset database.
 */
#include "DataFixture.h"
#include "engine/runtime/EngineTypes.h"

#include <glm/gtc/epsilon.hpp>

#include <functional>

namespace data_test {
namespace {

using engine::GameObject;
using engine::Json;
using engine::Scene;
using engine::Transform;

// Compares each component on its own with a tolerance of 1e-4, since rotated and scaled positions
// carry rounding error.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
// A quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped. For unit quaternions the dot is the cosine of half the angle between them, so the limit
// of 0.99999 allows about half a degree of difference.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

using SceneLoading = DataFiles;

TEST_F(SceneLoading, ReferencesResolveWhereverTheirTargetsAreInTheFile) {
  // The references point in three directions: forward to an object not yet read, down to a child,
  // and up to a parent. Resolving them while reading from top to bottom would miss the forward
  // one.
  auto scene = Load(R"({"objects": [
    {"id": "gun", "name": "Cannon", "components": [
      {"type": "Gun", "fields": {"target": {"ref": "target"}, "barrel": {"ref": "barrel"}}}],
     "children": [{"id": "barrel", "components": [{"type": "Barrel", "fields": {"gun": {"ref": "gun"}}}]}]},
    {"id": "target", "name": "Target"}
  ]})");
  ASSERT_TRUE(scene) << error;
  EXPECT_TRUE(ErrorLines().empty());
  GameObject& cannon = Top(*scene, "Cannon");
  auto* gun = cannon.GetComponent<Gun>();
  GameObject& barrelObject = cannon.transform().GetChild(0).gameObject();
  auto* barrel = barrelObject.GetComponent<Barrel>();
  ASSERT_NE(gun, nullptr);
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(gun->target.Get(), &Top(*scene, "Target")) << "a reference to an object later in the file";
  EXPECT_EQ(gun->barrel.Get(), barrel) << "a reference to a component of a child";
  EXPECT_EQ(barrel->gun.Get(), gun) << "a reference from a child up to its parent";
  EXPECT_EQ(barrelObject.name(), "barrel") << "without a name, an object is named after its id";
}

TEST_F(SceneLoading, AComponentReferenceTakesTheNamedClassOrElseTheObjectsFirstComponent) {
  auto scene = Load(R"({"objects": [
    {"id": "a", "components": [{"type": "Barrel"}, {"type": "Gun", "fields": {"handler": {"ref": "a"}}}]},
    {"id": "b", "components": [{"type": "Gun", "fields": {"handler": {"ref": "a", "component": "Gun"},
                                                          "barrel": {"ref": "a", "component": "Barrel"}}}]}
  ]})");
  ASSERT_TRUE(scene) << error;
  EXPECT_TRUE(ErrorLines().empty());
  GameObject& a = Top(*scene, "a");
  const Gun& plain = *a.GetComponent<Gun>();
  const Gun& named = *Top(*scene, "b").GetComponent<Gun>();
  // The field accepts any Component, so without a class name the first one on the object wins.
  // That is the Transform, ahead of the listed Barrel and Gun.
  EXPECT_EQ(plain.handler.Get(), &a.transform());
  EXPECT_EQ(named.handler.Get(), a.GetComponent<Gun>());
  EXPECT_EQ(named.barrel.Get(), a.GetComponent<Barrel>());

  using Codec = engine::FieldCodec<engine::Ref<engine::Component>>;
  EXPECT_EQ(Codec::Write(plain.handler), Json({{"ref", "a"}})) << "a plain reference is written as it was read";
  // Here the class name has to be written, because {"ref": "a"} alone would read back as the
  // Transform instead of the Gun.
  EXPECT_EQ(Codec::Write(named.handler), Json({{"ref", "a"}, {"component", "Gun"}}));
  EXPECT_EQ(engine::FieldCodec<engine::Ref<Barrel>>::Write(named.barrel), Json({{"ref", "a"}}))
      << "the name is left out where the field's class finds the same component";
}

TEST_F(SceneLoading, ObjectsKeepTheirPlacementHierarchyAndFlags) {
  // Tag, layer, placement and the two off switches are set to values other than the defaults, so a
  // key that was ignored would show. "Second" sets none of them and stands for the defaults.
  auto scene = Load(R"({"objects": [
    {"name": "Root", "tag": "Player", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "children": [{"name": "A", "position": [0, 0, 1]}, {"name": "B", "active": false,
       "components": [{"type": "Gun", "enabled": false}]}]},
    {"name": "Second"}
  ]})");
  ASSERT_TRUE(scene) << error;
  EXPECT_TRUE(ErrorLines().empty());
  ASSERT_EQ(scene->rootTransforms().size(), 2u);
  EXPECT_EQ(scene->rootTransforms()[1]->gameObject().name(), "Second");
  GameObject& root = Top(*scene, "Root");
  EXPECT_EQ(root.tag(), "Player");
  EXPECT_EQ(root.layer(), 5);
  EXPECT_TRUE(Near(root.transform().localScale(), {2, 2, 2}));
  ASSERT_EQ(root.transform().childCount(), 2);
  GameObject& a = root.transform().GetChild(0).gameObject();
  GameObject& b = root.transform().GetChild(1).gameObject();
  EXPECT_EQ(a.name(), "A");
  // Turned 90 degrees about y and scaled by 2, the parent puts the child's +z at world +x.
  EXPECT_TRUE(Near(a.transform().position(), {3, 2, 3})) << a.transform().position().x;
  // The object's own active flag and the component's enabled flag are separate keys, and each must
  // arrive in its own place.
  EXPECT_FALSE(b.activeSelf());
  EXPECT_FALSE(b.GetComponent<Gun>()->enabled());
  EXPECT_EQ(Top(*scene, "Second").tag(), "Untagged");
  EXPECT_FALSE(scene->isLive());
}

TEST_F(SceneLoading, AFlatListPlacesObjectsUnderTheParentsTheyNameInFileOrder) {
  Write("prefabs/Ball.prefab.json", R"({"root": {}})");
  // "Wheel" names its parent before "car" appears in the file, so parents can only be attached
  // once the ids are known. The children still end up in file order: Wheel, Seat, Ball.
  auto scene = Load(R"({"objects": [
    {"name": "Wheel", "parent": "car", "position": [1, 0, 0]},
    {"id": "car", "name": "Car", "position": [0, 0, 10]},
    {"name": "Seat", "parent": "car"},
    {"name": "Ball", "prefab": "prefabs/Ball.prefab.json", "parent": "car"}
  ]})");
  ASSERT_TRUE(scene) << error;
  EXPECT_TRUE(ErrorLines().empty());
  // Objects with a "parent" must leave the top level, so of the four entries only the car remains
  // a root.
  ASSERT_EQ(scene->rootTransforms().size(), 1u);
  Transform& car = Top(*scene, "Car").transform();
  ASSERT_EQ(car.childCount(), 3);
  EXPECT_EQ(car.GetChild(0).gameObject().name(), "Wheel");
  EXPECT_EQ(car.GetChild(1).gameObject().name(), "Seat");
  EXPECT_EQ(car.GetChild(2).gameObject().name(), "Ball");
  EXPECT_TRUE(Near(car.GetChild(0).position(), {1, 0, 10})) << "positions are relative to the parent";
}

// Each row sets one Gun field and checks what the component holds.
struct ValueCase {
  // The inside of a "fields" object without its braces; the loop adds them, so a row may list
  // several fields separated by commas.
  const char* fields;
  std::function<bool(const Gun&)> holds;
};

TEST_F(SceneLoading, FieldValuesAreReadInEachOfTheirForms) {
  // Rows cover each accepted spelling of a value. An enum may be given by name or by number, where
  // 7 is Reload. A colour may leave out alpha, which then is 1, and in "#FF000080" the last pair
  // is hex 80, so alpha is 128/255, about 0.502. A partial object such as {"max": 9} leaves the
  // other member at its default, and null gives an empty reference or string.
  const std::vector<ValueCase> cases = {
      {R"("speed": 2.5, "ammo": -3, "armed": true, "label": "big")",
       [](const Gun& g) { return g.speed == 2.5f && g.ammo == -3 && g.armed && g.label == "big"; }},
      {R"("speed": 4)", [](const Gun& g) { return g.speed == 4.f; }},
      {R"("mode": "Fire")", [](const Gun& g) { return g.mode == Mode::Fire; }},
      {R"("mode": 7)", [](const Gun& g) { return g.mode == Mode::Reload; }},
      {R"("offset": [1, -2, 0.5])", [](const Gun& g) { return g.offset == glm::vec3(1, -2, 0.5f); }},
      {R"("aim": [0, 90, 0])",
       [](const Gun& g) { return SameRotation(g.aim, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0))); }},
      {R"("aim": [90, 0, 90])",  // z first, then x, then y: the x turn acts on the z-turned frame
       [](const Gun& g) {
         // The right-hand factor acts first, so this is the z turn followed by the x turn; the y
         // angle is 0 and drops out. It takes +x to +y and then to +z. In the opposite order +x
         // would end at +y, so the row does tell the two orders apart.
         const glm::quat expected = glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0)) *
                                    glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
         return SameRotation(g.aim, expected);
       }},
      {R"("aim": {"x": 0, "y": 0, "z": 2, "w": 0})",
       [](const Gun& g) { return SameRotation(g.aim, glm::quat(0, 0, 0, 1)); }},
      {R"("tint": "#FF000080")",
       [](const Gun& g) { return g.tint.r == 1.f && g.tint.g == 0.f && std::abs(g.tint.a - 128 / 255.f) < 1e-6f; }},
      {R"("tint": "#00ff00")", [](const Gun& g) { return g.tint == engine::Color(0, 1, 0, 1); }},
      {R"("tint": [0, 0, 1])", [](const Gun& g) { return g.tint == engine::Color(0, 0, 1, 1); }},
      {R"("tint": [0.5, 0.5, 0.5, 0.25])", [](const Gun& g) { return g.tint == engine::Color(0.5f, 0.5f, 0.5f, 0.25f); }},
      {R"("clips": [3, 1, 2])", [](const Gun& g) { return g.clips == std::vector<int>{3, 1, 2}; }},
      {R"("clips": [])", [](const Gun& g) { return g.clips.empty(); }},
      {R"("range": {"max": 9})", [](const Gun& g) { return g.range.min == 0.f && g.range.max == 9.f; }},
      {R"("target": null, "label": null)", [](const Gun& g) { return !g.target && g.label.empty(); }},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.fields);
    // A fresh scene is built for each row, so a field set by one row cannot leak into the next.
    auto scene = Load(std::string(R"({"objects": [{"name": "g", "components": [{"type": "Gun", "fields": {)") +
                      c.fields + "}}]}]}");
    ASSERT_TRUE(scene) << error;
    EXPECT_TRUE(ErrorLines().empty()) << (ErrorLines().empty() ? "" : ErrorLines()[0]);
    EXPECT_TRUE(c.holds(*Top(*scene, "g").GetComponent<Gun>()));
    // The log outlives the row; without clearing it, one row's error would make the rows after it
    // fail too.
    log.Clear();
  }
}

// A row: one object (first in the file, beside an object "plain" with no components) and the
// one line it logs. Objects with a Gun also set "ammo": 5, which must still load.
struct ProblemCase {
  // A piece of JSON text. In the first table below it is the tail of an object that has been
  // started already, in the second a whole object.
  const char* object;
  // The message without the leading file name, which the loops put in front.
  const char* line;
};

TEST_F(SceneLoading, AValueProblemIsLoggedWithItsPlaceAndTheRestOfTheObjectLoads) {
  // Deliberately left open inside "fields", so each row has to close the fields, the component,
  // the list and the object itself. That lets a row end "fields" early and add a key to the
  // component, as the "enabled" and "colour" rows do.
  const std::string gun = R"({"name": "g", "components": [{"type": "Gun", "fields": {"ammo": 5, )";
  // The place in each message is the path of keys and list indexes from the top of the file, down
  // to the element: "clips": [1, "two", 3] is reported at clips[1]. References have their own
  // checks, which tell a missing id from an object without the wanted component and from a named
  // component of the wrong class.
  const std::vector<ProblemCase> cases = {
      {R"("speed": "fast"}}]})", "objects[0].components[0].fields.speed: expected a number, found a string"},
      {R"("speed": 1e300}}]})", "objects[0].components[0].fields.speed: number out of range"},
      {R"("ammo2": 1}}]})", "objects[0].components[0].fields.ammo2: unknown field"},
      {R"("clips": [2.5]}}]})", "objects[0].components[0].fields.clips[0]: expected an integer, found a number"},
      {R"("armed": 1}}]})", "objects[0].components[0].fields.armed: expected true or false, found an integer"},
      {R"("mode": "Sleep"}}]})",
       "objects[0].components[0].fields.mode: unknown value \"Sleep\" (one of Idle, Fire, Reload)"},
      {R"("mode": 3}}]})", "objects[0].components[0].fields.mode: no value of this list is numbered 3"},
      {R"("offset": [1, 2]}}]})",
       "objects[0].components[0].fields.offset: expected a list of 3 numbers, found a list"},
      {R"("aim": {"x": 0, "y": 0, "z": 0, "w": 0}}}]})",
       "objects[0].components[0].fields.aim: the quaternion has zero or unbounded length"},
      {R"("tint": "#GG0000"}}]})",
       "objects[0].components[0].fields.tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"#GG0000\""},
      {R"("clips": [1, "two", 3]}}]})",
       "objects[0].components[0].fields.clips[1]: expected an integer, found a string"},
      {R"("range": {"mid": 1}}}]})", "objects[0].components[0].fields.range.mid: unknown field"},
      {R"("target": {"ref": "nobody"}}}]})",
       "objects[0].components[0].fields.target: no object with id 'nobody' in this file"},
      {R"("target": "plain"}}]})",
       "objects[0].components[0].fields.target: expected a reference {\"ref\": \"id\"} or {\"prefab\": \"path\"}, "
       "found a string"},
      {R"("target": {"ref": 5}}}]})", "objects[0].components[0].fields.target: \"ref\" takes a string, found an integer"},
      {R"("barrel": {"ref": "plain"}}}]})", "objects[0].components[0].fields.barrel: object 'plain' has no Barrel"},
      {R"("barrel": {"ref": "plain", "component": "Barrel"}}}]})",
       "objects[0].components[0].fields.barrel: object 'plain' has no Barrel"},
      {R"("barrel": {"ref": "plain", "component": "Transform"}}}]})",
       "objects[0].components[0].fields.barrel: the Transform of object 'plain' is not a Barrel"},
      {R"("barrel": {"ref": "plain", "component": 3}}}]})",
       "objects[0].components[0].fields.barrel: \"component\" takes the name of a component class, found an integer"},
      {R"("target": {"ref": "plain", "component": "Transform"}}}]})",
       "objects[0].components[0].fields.target: \"component\" names a component, and this field references an object"},
      {R"("settings": {"asset": "/etc/passwd"}}}]})",
       "objects[0].components[0].fields.settings: '/etc/passwd' is absolute; asset paths are relative to the "
       "assets folder"},
      {R"("ballPrefab": {"prefab": "../Ball.prefab.json"}}}]})",
       "objects[0].components[0].fields.ballPrefab: '../Ball.prefab.json' contains '..'; asset paths stay inside "
       "the assets folder"},
      {R"("speed": 2}, "enabled": "yes"}]})",
       "objects[0].components[0].enabled: expected true or false, found a string"},
      {R"("speed": 2}, "colour": 1}]})", "objects[0].components[0].colour: unknown key (a component has type, "
                                          "enabled, fields)"},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.object);
    // The Gun object comes first so that its messages start with objects[0]. "plain" has no name
    // and no components, which makes it the target for references that are found but do not fit.
    auto scene = Load(R"({"objects": [)" + gun + c.object + R"(, {"id": "plain"}]})");
    ASSERT_TRUE(scene) << error;
    // Comparing the whole list also fails on an additional line, so one mistake must give exactly
    // one message.
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{std::string("test.scene.json: ") + c.line});
    auto* loaded = Top(*scene, "g").GetComponent<Gun>();
    ASSERT_NE(loaded, nullptr);
    // "ammo" stands before the bad entry in the same component, so the 5 shows that a problem does
    // not throw away the values around it.
    EXPECT_EQ(loaded->ammo, 5);
    log.Clear();
  }

  // Problems of the object itself rather than of a Gun field, so these rows are complete objects
  // and do not use the prefix above.
  const std::vector<ProblemCase> objectCases = {
      {R"({"name": "g", "components": [{"type": "Gunn"}]})", "objects[0].components[0].type: unknown component type 'Gunn'"},
      {R"({"name": "g", "components": [{"type": "Transform"}]})",
       "objects[0].components[0].type: the Transform is not listed: use the object's position, rotation and scale"},
      {R"({"name": "g", "layer": 40})", "objects[0].layer: layer 40 is outside 0..31"},
      {R"({"name": "g", "positon": [0, 0, 0]})",
       "objects[0].positon: unknown key (an object has id, name, tag, layer, active, parent, position, rotation, "
       "scale, components, children, prefab, fields, inside)"},
      {R"({"name": "g", "parent": "nobody"})", "objects[0].parent: no object with id 'nobody' in this file"},
      {R"({"id": "g", "children": [{"id": "c"}], "parent": "c"})",
       "objects[0].parent: 'c' is this object or one of its children"},
      {R"({"name": "g", "rotation": "up"})",
       "objects[0].rotation: expected Euler angles [x, y, z] in degrees or a quaternion {x, y, z, w}, found a string"},
      {R"({"name": "g", "fields": {"Gun": {}}})",
       "objects[0].fields: \"fields\" overrides a prefab instance's fields; a component's own fields go in its entry"},
      {R"({"name": 7})", "objects[0].name: expected a string, found an integer"},
  };
  for (const ProblemCase& c : objectCases) {
    SCOPED_TRACE(c.object);
    auto scene = Load(std::string(R"({"objects": [)") + c.object + R"(, {"id": "plain"}]})");
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{std::string("test.scene.json: ") + c.line});
    // The faulty object is kept beside "plain". With a bad parent it stays at the top level: in
    // the row where "g" names its own child "c" as parent, the roots are still "g" and "plain".
    EXPECT_EQ(scene->rootTransforms().size(), 2u);
    log.Clear();
  }
}

struct RefusalCase {
  // A std::string and not a literal pointer, because the row for deep nesting is put together at
  // run time.
  std::string json;
  std::string error;  // after "test.scene.json: "
};

TEST_F(SceneLoading, AFileThatIsNotJsonOrCannotBuildASceneIsRefusedWithItsPlace) {
  // One leaf wrapped 70 times gives 71 levels, safely past the limit of 64.
  std::string deep = R"({"name": "leaf"})";
  for (int i = 0; i < 70; ++i) deep = R"({"children": [)" + deep + "]}";
  // These are faults of structure: text that does not parse, a container of the wrong kind, an
  // unusable or repeated id, a component without a type, or a prefab that cannot be loaded. Syntax
  // errors are placed by line and column, the others by path. In the second row the stray brace
  // follows four spaces and the eleven characters {"id": "a", so it is at column 16.
  const std::vector<RefusalCase> cases = {
      {"", "line 1, column 1: not valid JSON: syntax error while parsing value - unexpected end of input; "
           "expected '[', '{', or a literal"},
      {"{\n  \"objects\": [\n    {\"id\": \"a\",}\n  ]\n}",
       "line 3, column 16: not valid JSON: syntax error while parsing object key - unexpected '}'; expected string "
       "literal"},
      {R"([])", "expected an object {\"objects\": [...]}, found a list"},
      {R"({"object": []})", "there is no \"objects\" list"},
      {R"({"objects": {"a": {}}})", "objects: expected a list of objects, found an object"},
      {R"({"objects": [{}, 1]})", "objects[1]: expected an object, found an integer"},
      {R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})",
       "objects[1].children[0].id: the id 'a' is already used at objects[0].id"},
      {R"({"objects": [{"id": 3}]})", "objects[0].id: an id is a non-empty string, found an integer"},
      {R"({"objects": [{"id": ""}]})", "objects[0].id: an id is a non-empty string, found a string"},
      {R"({"objects": [{"parent": ["a"]}]})", "objects[0].parent: an id is a non-empty string, found a list"},
      {R"({"objects": [{"components": {"type": "Gun"}}]})", "objects[0].components: expected a list, found an object"},
      {R"({"objects": [{"components": ["Gun"]}]})",
       "objects[0].components[0]: expected a component {\"type\": ...}, found a string"},
      {R"({"objects": [{"components": [{"fields": {}}]}]})",
       "objects[0].components[0]: a component needs a \"type\" that names its class"},
      {R"({"objects": [{"components": [{"type": "Gun", "fields": [1]}]}]})",
       "objects[0].components[0].fields: expected an object of field values, found a list"},
      {R"({"objects": [{"children": [{}, "x"]}]})", "objects[0].children[1]: expected an object, found a string"},
      {R"({"objects": [{"prefab": 1}]})", "objects[0].prefab: expected the path of a prefab file, found an integer"},
      {R"({"objects": [{"prefab": "../Ball.prefab.json"}]})",
       "objects[0].prefab: the prefab cannot be loaded: '../Ball.prefab.json' contains '..'; asset paths stay "
       "inside the assets folder"},
      {R"({"objects": [{"prefab": "scenes/x.scene.json"}]})",
       "objects[0].prefab: the prefab cannot be loaded: 'scenes/x.scene.json' is neither an asset (.asset.json) nor "
       "a prefab (.prefab.json) file"},
      {R"({"objects": [{"prefab": "prefabs/Ball.prefab.json", "fields": {"Gun": 3}}]})",
       "objects[0].fields.Gun: expected an object of field values, found an integer"},
      {R"({"objects": [)" + deep + "]}", "objects[0]" + [] {
         // The path of the first object that is too deep. objects[0] is level 1, so 64 steps into
         // children reach level 65.
         std::string path;
         for (int i = 0; i < 64; ++i) path += ".children[0]";
         return path;
       }() + ": objects are nested more than 64 deep"},
  };
  for (const RefusalCase& c : cases) {
    // The trace is cut to 120 characters because the nested row is far longer than is useful in a
    // failure message.
    SCOPED_TRACE(c.json.substr(0, 120));
    EXPECT_EQ(Load(c.json), nullptr);
    EXPECT_EQ(error, "test.scene.json: " + c.error);
    EXPECT_TRUE(ErrorLines().empty()) << "a refused file logs nothing of its own; the caller reports the refusal";
    log.Clear();
  }
}

TEST_F(SceneLoading, AMissingOrBrokenPrefabRefusesTheSceneThatPlacesIt) {
  // The text stops after nine characters, so the parser meets the end of input at column 10, as
  // expected below.
  Write("prefabs/Broken.prefab.json", R"({"root": )");
  const std::string folder = engine::DisplayPath(dir.Path());
  EXPECT_EQ(Load(R"({"objects": [{"prefab": "prefabs/None.prefab.json"}]})"), nullptr);
  // The message is a chain: the scene file and the place of the instance first, then the prefab's
  // own file and what was wrong there.
  EXPECT_EQ(error, "test.scene.json: objects[0].prefab: the prefab cannot be loaded: " + folder +
                       "/prefabs/None.prefab.json: no such file");
  EXPECT_EQ(Load(R"({"objects": [{"prefab": "prefabs/Broken.prefab.json"}]})"), nullptr);
  EXPECT_EQ(error, "test.scene.json: objects[0].prefab: the prefab cannot be loaded: " + folder +
                       "/prefabs/Broken.prefab.json: line 1, column 10: not valid JSON: syntax error while parsing "
                       "value - unexpected end of input; expected '[', '{', or a literal");
}

TEST_F(SceneLoading, ASceneFileIsReadFromDiskAndNamedInItsMessages) {
  // The numeric tag is a value problem, not a structural one, so the scene loads and the line in
  // the log can be checked for the file's path.
  Write("scenes/Level 1.scene.json", R"({"objects": [{"name": "A", "tag": 3}]})");
  const std::filesystem::path file = dir.Path() / "scenes" / "Level 1.scene.json";
  auto scene = engine::LoadSceneFile(file, "Level 1", 4, error);
  ASSERT_TRUE(scene) << error;
  EXPECT_EQ(scene->name(), "Level 1");
  EXPECT_EQ(scene->buildIndex(), 4);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{engine::DisplayPath(file) +
                                                    ": objects[0].tag: expected a string, found an integer"});

  EXPECT_EQ(engine::LoadSceneFile(dir.Path() / "scenes" / "Nope.scene.json", "Nope", 0, error), nullptr);
  EXPECT_EQ(error, engine::DisplayPath(dir.Path() / "scenes" / "Nope.scene.json") + ": no such file");
  // The folder exists, so this reaches a different check from the missing file above and must not
  // be reported as "no such file".
  EXPECT_EQ(engine::LoadSceneFile(dir.Path() / "scenes", "scenes", 0, error), nullptr);
  EXPECT_EQ(error, engine::DisplayPath(dir.Path() / "scenes") + ": not a file");
}

TEST_F(SceneLoading, ALoadedSceneGoesLiveWithItsObjectsOnly) {
  Write("prefabs/Ball.prefab.json", R"({"root": {"components": [{"type": "Barrel"}]}})");
  auto scene = Load(R"({"objects": [{"prefab": "prefabs/Ball.prefab.json"}, {"name": "B",
    "components": [{"type": "Barrel"}]}]})");
  ASSERT_TRUE(scene) << error;
  EXPECT_EQ(Barrel::creations, 0) << "no hook runs while a scene is built";
  // Taken before the move, since the local pointer cannot be used to reach the scene once the
  // world has it.
  Scene& built = *scene;
  world.ReplaceActiveScene(std::move(scene));
  // One Barrel comes from the prefab instance and one from "B". The template's own Barrel would
  // make it three if templates ran hooks.
  EXPECT_EQ(Barrel::creations, 2);
  ASSERT_EQ(built.rootTransforms().size(), 2u) << "the placeholder that instances are copied under is gone";
  EXPECT_EQ(built.rootTransforms()[0]->gameObject().name(), "Ball");
  EXPECT_EQ(built.objectCount(), 2);
}

// Every way of cutting a file short, and every value of it replaced by a value of each other
// kind, loads or is refused: nothing crashes and nothing is refused without a message.
TEST_F(SceneLoading, NoDamageToAFileCrashesTheLoader) {
  // This prefab has an internal reference of its own, so damaged scenes also go through copying a
  // tree and pointing its references at the copy.
  Write("prefabs/Ball.prefab.json", R"({"root": {"id": "r", "components": [{"type": "Gun",
    "fields": {"barrel": {"ref": "b"}}}], "children": [{"id": "b", "components": [{"type": "Barrel"}]}]}})");
  Write("resources/S.asset.json", R"({"type": "Settings", "fields": {"difficulty": 2}})");
  // Uses nearly every kind of key and value at least once, since the damage below can only reach
  // what is present here.
  const std::string good = R"({"objects": [
    {"id": "g", "name": "G", "tag": "T", "layer": 1, "active": true, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "scale": [1, 1, 1], "components": [{"type": "Gun", "enabled": true, "fields": {"speed": 2, "mode": "Fire",
       "tint": "#ff0000", "clips": [1, 2], "range": {"min": 1}, "target": {"ref": "p"}, "barrel": {"ref": "c"},
       "ballPrefab": {"prefab": "prefabs/Ball.prefab.json"}, "settings": {"asset": "resources/S.asset.json"},
       "aim": {"x": 0, "y": 0, "z": 0, "w": 1}}}],
     "children": [{"id": "c", "components": [{"type": "Barrel", "fields": {"gun": {"ref": "g"}}}]}]},
    {"id": "p", "prefab": "prefabs/Ball.prefab.json", "position": [0, 0, 1], "fields": {"Gun": {"speed": 3}}}
  ]})";
  // The undamaged text must load without a single error first; otherwise the variations would be
  // testing some other fault.
  ASSERT_TRUE(Load(good)) << error;
  ASSERT_TRUE(ErrorLines().empty());

  // Thousands of damaged files log thousands of lines: keep them off the console.
  struct Quiet {
    // Tying the level to a local object means it is set back to Info however the test leaves this
    // scope.
    Quiet() { engine::Log::SetConsoleLevel(engine::LogLevel::Exception); }
    ~Quiet() { engine::Log::SetConsoleLevel(engine::LogLevel::Info); }
  } quiet;
  // Whether a damaged file loads does not matter here, only that a null scene comes with a
  // message.
  auto check = [&](const std::string& text) {
    auto scene = Load(text);
    EXPECT_TRUE(scene || !error.empty()) << text;
    world.FlushDestroyed();  // placeholders of abandoned builds
  };
  // Starts with the empty text and ends one character short of the full file.
  for (size_t cut = 0; cut < good.size(); ++cut) check(good.substr(0, cut));

  const Json document = Json::parse(good);
  // One value for each JSON kind, plus some that are well formed but awkward: -1, a number too
  // large for a float, a list that passes as a vector and an object that passes as a reference.
  // Putting these in unsuitable places reaches checks behind the plain test of the kind.
  const std::vector<Json> replacements = {nullptr, true, -1, 1e300, "ref", Json::array(), Json::object(),
                                          Json::array({1, 2, 3}), Json{{"ref", "g"}}};
  std::vector<Json::json_pointer> places;
  // A std::function, because the lambda has to call itself by name while it walks the tree.
  std::function<void(const Json&, const Json::json_pointer&)> collect = [&](const Json& node, const Json::json_pointer& at) {
    // Containers are recorded as well as leaves, beginning with the empty pointer for the root, so
    // whole lists, objects and even the entire document get replaced.
    places.push_back(at);
    if (node.is_object()) {
      for (const auto& [key, value] : node.items()) collect(value, at / key);
    } else if (node.is_array()) {
      for (size_t i = 0; i < node.size(); ++i) collect(node[i], at / i);
    }
  };
  collect(document, Json::json_pointer());
  for (const Json::json_pointer& place : places) {
    for (const Json& replacement : replacements) {
      // Each replacement starts from a fresh copy, so a file has one damaged place at a time.
      Json damaged = document;
      damaged[place] = replacement;
      check(damaged.dump());
    }
  }
}

TEST(DemoScenes, TheDataFilesDemoLoadsCleanlyWithTheEngineTypes) {
  engine::TypeRegistry types;
  // Only the engine's own types are registered, so a demo scene that used any other component
  // class would log an error and fail below. The locals are destroyed in reverse order, which
  // takes the world down before the database and the registry.
  engine::RegisterEngineTypes(types);
  engine::AssetDatabase assets(NALO_TEST_ASSETS_DIR, types);
  engine::World world;
  engine::LogCapture log;
  std::string error;
  auto scene = engine::LoadSceneFile(std::filesystem::path(NALO_TEST_ASSETS_DIR) / "scenes/demo_data_files.scene.json",
                                     "demo_data_files", 0, error);
  ASSERT_TRUE(scene) << error;
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.lines().front().text;
  GameObject* track = scene->FindObject("Track");
  ASSERT_NE(track, nullptr);
  ASSERT_EQ(track->transform().childCount(), 3);
  GameObject& far = track->transform().GetChild(2).gameObject();
  EXPECT_EQ(far.name(), "Post Far");
  EXPECT_EQ(far.tag(), "Obstacle");
  EXPECT_EQ(far.transform().localScale(), glm::vec3(0.4f, 4, 0.4f));
  EXPECT_EQ(far.transform().GetChild(0).gameObject().name(), "Lamp");
  GameObject* gate = scene->FindObject("Gate");
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(SameRotation(gate->transform().localRotation(), engine::EulerToQuat({0, 90, 0})));
  world.ReplaceActiveScene(std::move(scene));
  // Checked after the scene has gone live, so the object must still be inactive then, and
  // FindObject must find it although it is inactive.
  EXPECT_FALSE(world.activeScene().FindObject("Hidden Until Reached")->activeInHierarchy());
}

// A plain TEST without the fixture, because the fixture brings a database along. The loader is not
// handed one as an argument, so it has to notice that none exists. The list of objects is empty,
// which shows that the refusal does not depend on a component or asset being looked up.
TEST(SceneLoadingWithoutADatabase, IsRefusedWithAMessage) {
  std::string error;
  EXPECT_EQ(engine::LoadSceneJson(R"({"objects": []})", "x.scene.json", "x", 0, error), nullptr);
  EXPECT_EQ(error, "x.scene.json: no asset database exists to find component classes and assets");
}

}  // namespace
}  // namespace data_test

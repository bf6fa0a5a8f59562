/*
 * Test cases write JSON into the temporary folder and load it as assets through the database, or
 * pass scene text to the scene loader, then inspect the objects, the error string and the captured
 * log. The sample classes list their members in Describe, and the names given there are the JSON
 * keys and appear in error messages.
 */
#pragma once
// A temporary assets folder with a type registry, an asset database and a World, plus the
// component and asset classes the data tests read.

#include "engine/data/AssetDatabase.h"
#include "engine/data/Describe.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Prefab.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data_test {

// Reload's value of 7 differs from its position 2 in the name table, so a mix-up of the two would
// show.
enum class Mode { Idle, Fire, Reload = 7 };

}  // namespace data_test

// Before any field table uses Mode, so that its codec sees the names.
template <>
struct engine::EnumNames<data_test::Mode> {
  static constexpr std::array<std::pair<data_test::Mode, std::string_view>, 3> entries{
      {{data_test::Mode::Idle, "Idle"}, {data_test::Mode::Fire, "Fire"}, {data_test::Mode::Reload, "Reload"}}};
};

namespace data_test {

// A plain struct with its own Describe can be a field of a component, as Gun::range is.
struct Range {
  float min = 0.f;
  float max = 1.f;
  static void Describe(engine::FieldTable& f) { f.Add("min", &Range::min).Add("max", &Range::max); }
};

class Settings;
class Barrel;

class Gun : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Gun";
  static void Describe(engine::FieldTable& f) {
    f.Add("speed", &Gun::speed)
        .Add("ammo", &Gun::ammo)
        .Add("armed", &Gun::armed)
        .Add("label", &Gun::label)
        .Add("mode", &Gun::mode)
        .Add("offset", &Gun::offset)
        .Add("aim", &Gun::aim)
        .Add("tint", &Gun::tint)
        .Add("clips", &Gun::clips)
        .Add("range", &Gun::range)
        .Add("target", &Gun::target)
        .Add("barrel", &Gun::barrel)
        .Add("handler", &Gun::handler)
        .Add("ballPrefab", &Gun::ballPrefab)
        .Add("settings", &Gun::settings);
  }
  float speed = 1.f;
  int ammo = 0;
  bool armed = false;
  std::string label;
  Mode mode = Mode::Idle;
  glm::vec3 offset{0.f};
  // The constructor takes w first, so this is the identity rotation.
  glm::quat aim{1.f, 0.f, 0.f, 0.f};
  engine::Color tint;
  std::vector<int> clips;
  Range range;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Barrel> barrel;
  engine::Ref<engine::Component> handler;
  engine::Ref<engine::GameObject> ballPrefab;
  std::shared_ptr<Settings> settings;
};

class Barrel : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Barrel";
  static void Describe(engine::FieldTable& f) { f.Add("length", &Barrel::length).Add("gun", &Barrel::gun); }
  float length = 1.f;
  engine::Ref<Gun> gun;
  static inline int creations = 0;  // hooks run only for live copies, never for templates

 protected:
  void OnCreate() override { ++creations; }
};

class Settings : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "Settings";
  static void Describe(engine::FieldTable& f) {
    f.Add("difficulty", &Settings::difficulty).Add("prefab", &Settings::prefab).Add("next", &Settings::next);
  }
  int difficulty = 0;
  engine::Ref<engine::GameObject> prefab;
  std::shared_ptr<Settings> next;
  int loadedCalls = 0;
  // Starts at -1, not at difficulty's initial 0, so an OnLoaded that never ran is told apart from
  // one that ran too early.
  int difficultyWhenLoaded = -1;

  void OnLoaded() override {
    ++loadedCalls;
    difficultyWhenLoaded = difficulty;
  }
};

class Palette : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "Palette";
  static void Describe(engine::FieldTable& f) { f.Add("colors", &Palette::colors); }
  std::vector<engine::Color> colors;
};

class DataFiles : public ::testing::Test {
 protected:
  // The database takes the folder and the registry, so both are declared before it. The registry
  // is filled here, before a test can load anything.
  DataFiles() : assets(dir.Path(), types) {
    // The counter is static and would carry over from an earlier test in the same process.
    Barrel::creations = 0;
    types.AddComponent<Gun>();
    types.AddComponent<Barrel>();
    types.AddAsset<Settings>();
    types.AddAsset<Palette>();
  }

  void Write(const std::filesystem::path& relative, std::string_view text) const {
    const std::filesystem::path file = dir.Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next load. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
  }

  // Returns null when the scene is refused, with the reason in error. Clearing that first keeps an
  // earlier failure from being taken for this one.
  std::unique_ptr<engine::Scene> Load(std::string_view json) {
    error.clear();
    return engine::LoadSceneJson(json, "test.scene.json", "Test", 0, error);
  }

  // The top-level object of the loaded scene with that name.
  static engine::GameObject& Top(const engine::Scene& scene, std::string_view name) {
    engine::GameObject* object = scene.FindObject(name);
    // There is no object to refer to, so a throw ends the test and names what was missing.
    if (object == nullptr) throw std::runtime_error("no top-level object " + std::string(name));
    return *object;
  }

  [[nodiscard]] std::vector<std::string> ErrorLines() const {
    std::vector<std::string> lines;
    // Other levels are left out, and the errors keep the order they were logged in.
    for (const engine::LogLine& line : log.lines()) {
      if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
    }
    return lines;
  }

  // Members are destroyed in reverse order: the world goes before the database, and the folder
  // goes last.
  testing_support::TempDir dir;
  engine::TypeRegistry types;
  engine::AssetDatabase assets;
  engine::World world;
  engine::LogCapture log;
  std::string error;
};

}  // namespace data_test

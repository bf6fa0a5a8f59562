/*
 * Builds the levels on which the game tests run and gives them short ways to the parts they touch.
 * LevelJson assembles a scene as text, and the GameLevel constructor loads it into a fresh
 * headless engine, with or without the template, and steps one frame. The accessors look their
 * target up on each call and throw when it is missing, which fails the test with a message.
 * AddBall and OutcomeRecorder go through the game's own functions, so what they create takes part
 * in the level like the real thing.
 */
#include "GameFixture.h"

#include "lifecycle/GameManager.h"
#include "assembly/TemplateRoot.h"
#include "engine/physics/Rigidbody.h"
#include "engine/base/Screen.h"
#include "engine/scene/World.h"
#include "game/BallLimiter.h"
#include "game/BallSpawn.h"
#include "game/CannonController.h"
#include "game/ColorSelection.h"
#include "game/FireData.h"
#include "game/ShieldController.h"
#include "game/StateManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace game_testing {

// The track is placed by its centre and length: with trackEnd = 50 the centre is (-10 + 50) / 2 =
// 20 and the length 60. Both string arguments are pasted in as they are, so cannonFields must be a
// complete JSON object, "{}" when there is nothing to override.
std::string LevelJson(std::string_view objects, std::string_view cannonFields, float trackEnd) {
  constexpr float kTrackStart = -10.f;
  std::string json = R"({"objects": [
    { "prefab": "prefabs/game/GameSystems.prefab.json", "id": "systems" },
    { "prefab": "prefabs/game/Track.prefab.json", "id": "track", "position": [0, -0.5, )" +
                     std::to_string((kTrackStart + trackEnd) / 2) + R"(], "scale": [8, 1, )" +
                     std::to_string(trackEnd - kTrackStart) + R"(] },
    { "prefab": "prefabs/game/KillZone.prefab.json", "name": "Kill Zone Below", "position": [0, -6, 20], "scale": [60, 4, 120] },
    { "prefab": "prefabs/game/Cannon.prefab.json", "id": "cannon", "fields": )";
  json += cannonFields;
  json += " }";
  // JSON allows no trailing comma, so the separator is written only when objects follow.
  if (!objects.empty()) {
    json += ",\n";
    json += objects;
  }
  json += "]}";
  return json;
}

GameLevel::GameLevel(std::string_view objects, std::string_view cannonFields, Template withTemplate, float trackEnd) {
  // The screen size is static and a test may have changed it, so each level sets it anew.
  engine::Screen::SetSize(720, 1280);
  if (withTemplate == Template::Without) {
    engine_ = std::make_unique<testing_support::TestEngine>();
  } else {
    // The template boots into the first scene of the list: an empty one, replaced by the level.
    namespace fs = std::filesystem;
    // The scene list is overwritten below, so this happens in a copy and the real assets stay as
    // they are. The member is declared before engine_ and is therefore destroyed after it, which
    // keeps the directory in place for the engine's whole life.
    assetsCopy_ = std::make_unique<testing_support::TempDir>();
    const fs::path copy = assetsCopy_->Path();
    fs::copy(NALO_TEST_ASSETS_DIR, copy, fs::copy_options::recursive);
    // The temporary stream closes at the end of the statement, so the file is complete before Boot
    // reads it.
    std::ofstream(copy / "scenes" / "scenes.json") << R"({"scenes": ["Boot"]})";
    std::ofstream(copy / "scenes" / "Boot.scene.json") << R"({"objects": []})";
    engine_ = std::make_unique<testing_support::TestEngine>(copy);
    nalo::InstallTemplate(engine_->Engine());
    std::string error;
    // A constructor cannot use gtest's ASSERT macros, which return from the function; this records
    // the failure and carries on.
    if (!engine_->Engine().Boot(error)) ADD_FAILURE() << error;
  }
  engine_->LoadSceneJson(LevelJson(objects, cannonFields, trackEnd));
  engine_->Step();
}

void GameLevel::Tap(glm::vec2 at) {
  engine_->Press(at);
  // Press and release each get their own frame, so the game sees them one after the other.
  engine_->Step();
  engine_->Release(at);
  engine_->Step();
}

void GameLevel::PressAndDrag(glm::vec2 from, glm::vec2 to, int frames) {
  engine_->Press(from);
  engine_->Step();
  engine_->Drag(from, to, frames);
}

void GameLevel::PlayWithoutFiring() { State()._state = nalo::States::Play; }

namespace {

template <class T>
T& Required(T* found, const char* what) {
  if (found == nullptr) throw std::runtime_error(std::string("the test level has no ") + what);
  return *found;
}

}  // namespace

nalo::StateManager& GameLevel::State() { return Required(nalo::StateManager::Instance(), "StateManager"); }
nalo::CannonController& GameLevel::Cannon() {
  return Required(engine_->World().FindFirst<nalo::CannonController>(), "CannonController");
}
nalo::ShieldController& GameLevel::Shield() { return Required(nalo::ShieldController::Instance(), "ShieldController"); }
nalo::ColorSelection& GameLevel::Balls() { return Required(nalo::ColorSelection::Instance(), "ColorSelection"); }
nalo::BallLimiter& GameLevel::Limiter() { return Required(nalo::BallLimiter::Instance(), "BallLimiter"); }

namespace {

// Depth first, parent before children: where names repeat, the first match in this order wins.
engine::GameObject* FindNamed(const engine::Transform& t, std::string_view name) {
  if (t.gameObject().name() == name) return &t.gameObject();
  for (const engine::Transform* child : t.children()) {
    if (engine::GameObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

engine::GameObject& GameLevel::Object(std::string_view name) {
  for (const engine::Transform* root : engine_->World().activeScene().rootTransforms()) {
    if (engine::GameObject* found = FindNamed(*root, name)) return *found;
  }
  throw std::runtime_error("the test level has no object named " + std::string(name));
}

engine::GameObject& GameLevel::AddBall(glm::vec3 position, glm::vec3 velocity) {
  std::string error;
  auto data = engine_->Engine().assets().Load<nalo::FireData>("resources/game/FireData.asset.json", error);
  if (!data) throw std::runtime_error(error);
  bool reported = false;
  engine::GameObject* ball = nalo::ballspawn::CreateBall(data.get(), position, "test", reported);
  if (ball == nullptr) throw std::runtime_error("the ball template cannot be copied");
  ball->GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
  // Counting and listing come after the copy has succeeded, so a throw above leaves the counter
  // and the list unchanged.
  nalo::ballspawn::CountBall();
  nalo::ballspawn::ListBall(*ball);
  return *ball;
}

OutcomeRecorder::OutcomeRecorder(engine::World& world) {
  auto& object = world.CreateObject("Game Manager");
  auto* manager = object.AddComponent<nalo::GameManager>();
  // Subscribed before StartLevel, so an outcome reported from its very start is noted. The handler
  // holds a pointer to the recorder, which must stay in place as long as the manager can raise the
  // event.
  manager->GameOverEvent.Add([this](bool won) { outcomes_.push_back(won); });
  manager->StartLevel();
}

}  // namespace game_testing

#include "editor/LevelCheck.h"

#include "editor/SceneLink.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/DoorDowngrade.h"
#include "game/DoorInteraction.h"
#include "game/GateBehaviour.h"
#include "game/InvaderBehaviour.h"

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace nalo::editor {
namespace {

struct Box {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
};

// The collider's box in world space (the box around its eight corners).
Box WorldBox(const engine::BoxCollider& collider) {
  const glm::mat4 toWorld = collider.transform().localToWorldMatrix();
  Box box;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
    const glm::vec3 point = glm::vec3(toWorld * glm::vec4(collider.center() + sign * collider.size(), 1.f));
    box.min = glm::min(box.min, point);
    box.max = glm::max(box.max, point);
  }
  return box;
}

// Boxes that share more than a sliver across the road (x) and along it (z).
bool OverlapOnRoad(const Box& a, const Box& b) {
  constexpr float kSliver = 1e-3f;
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSliver &&
         std::min(a.max.z, b.max.z) - std::max(a.min.z, b.min.z) > kSliver;
}

bool OnRoad(const glm::vec3& point, const std::vector<Box>& road) {
  constexpr float kEdge = 1e-3f;
  return std::any_of(road.begin(), road.end(), [&](const Box& piece) {
    return point.x >= piece.min.x - kEdge && point.x <= piece.max.x + kEdge && point.z >= piece.min.z - kEdge &&
           point.z <= piece.max.z + kEdge;
  });
}

bool IsDoor(const engine::GameObject& object) {
  return object.GetComponent<DoorInteraction>() != nullptr || object.GetComponent<DoorDowngrade>() != nullptr;
}

void CollectDoors(engine::Transform& at, std::vector<const engine::BoxCollider*>& doors) {
  for (int i = 0; i < at.childCount(); ++i) {
    engine::Transform& child = at.GetChild(i);
    if (IsDoor(child.gameObject())) {
      if (const auto* box = child.gameObject().GetComponent<engine::BoxCollider>()) doors.push_back(box);
    }
    CollectDoors(child, doors);
  }
}

// What designers place on the road, by the component that makes it what it is, in the cannon
// game and in the runner levels.
constexpr std::pair<std::string_view, std::string_view> kThingsOnRoad[] = {
    {"GateBehaviour", "gate"},         {"DoorInteraction", "door"},     {"DoorDowngrade", "door"},
    {"ObstacleInteraction", "obstacle"}, {"InvaderBehaviour", "invader"}, {"EndBehaviour", "end line"},
    {"ApplyMultiplier", "multiplier gate"}, {"AddGoldOnCollision", "pick-up"}, {"PowerUpPickup", "power-up"},
    {"DamageOnCollision", "hazard"},   {"EndGameOnCollision", "finish line"},
};

// Each kind of level and what ends it: the player's component, the end's, and the prefab to place.
struct LevelKind {
  std::string_view player;
  std::string_view end;
  std::string_view missing;
};
// A generated track makes its rows of objects (the finish among them) when the level goes live,
// which the check's scene never does: what such a level places is not asked of it.
constexpr std::string_view kGenerators[] = {"RoadGenerator", "ObjectGenerator"};

constexpr LevelKind kLevelKinds[] = {
    {"CannonController", "EndBehaviour", "there is no end line (place prefabs/game/EndLine.prefab.json)"},
    {"RunnerController", "EndGameOnCollision", "there is no finish line (place prefabs/runner/FinishLine.prefab.json)"},
};

bool Has(const engine::GameObject& object, std::string_view type) {
  const auto components = object.components();
  return std::any_of(components.begin(), components.end(), [&](const auto& c) { return c->type().name == type; });
}

std::optional<std::string_view> ThingOnRoad(const engine::GameObject& object) {
  for (const auto& [type, thing] : kThingsOnRoad) {
    if (Has(object, type)) return thing;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> CheckLevel(const LevelDocument& level, const std::string& shownAs) {
  std::vector<std::string> problems;
  for (const PrefabReference& reference : PrefabReferences(level)) {
    std::string error;
    if (!engine::AssetDatabase::Current().LoadPrefab(reference.path, error)) {
      problems.push_back(reference.where + ": no prefab '" + reference.path + "' (" + error + ")");
    }
  }

  SceneLink link;
  std::string error;
  if (!link.Build(level, shownAs, error)) {
    if (problems.empty()) problems.push_back(error);
    return problems;
  }

  std::vector<Box> road;
  for (size_t i = 0; i < level.objects().size(); ++i) {
    if (level.objects()[i].value("prefab", "") != kRoadPrefab) continue;
    if (const auto* box = link.entry(i) ? link.entry(i)->GetComponent<engine::BoxCollider>() : nullptr) {
      road.push_back(WorldBox(*box));
    }
  }

  std::vector<std::string_view> present;  // the players' and ends' types the level holds
  bool generated = false;
  link.ForEachObject([&](engine::GameObject& object, size_t entry) {
    const std::string where = link.Where(level, entry);
    for (std::string_view type : kGenerators) generated = generated || Has(object, type);
    for (const LevelKind& kind : kLevelKinds) {
      for (std::string_view type : {kind.player, kind.end}) {
        if (Has(object, type)) present.push_back(type);
      }
    }
    if (const auto* invader = object.GetComponent<InvaderBehaviour>(); invader != nullptr && invader->invaderHealth <= 0) {
      problems.push_back(where + ": an invader with " + std::to_string(invader->invaderHealth) +
                         " health can never be shot down");
    }
    if (object.GetComponent<GateBehaviour>() != nullptr) {
      std::vector<const engine::BoxCollider*> doors;
      CollectDoors(object.transform(), doors);
      for (size_t a = 0; a < doors.size(); ++a) {
        for (size_t b = a + 1; b < doors.size(); ++b) {
          if (!OverlapOnRoad(WorldBox(*doors[a]), WorldBox(*doors[b]))) continue;
          problems.push_back(where + ": the gate's doors '" + doors[a]->gameObject().name() + "' and '" +
                             doors[b]->gameObject().name() + "' overlap");
        }
      }
    }
    // Only the things the designer placed: a door inside a gate goes with its gate.
    const std::optional<std::string_view> thing = ThingOnRoad(object);
    if (thing && !road.empty() && &object == link.entry(entry) && !OnRoad(object.transform().position(), road)) {
      problems.push_back(where + ": the " + std::string(*thing) + " is off the road");
    }
  });
  const auto holds = [&](std::string_view type) { return std::find(present.begin(), present.end(), type) != present.end(); };
  for (const LevelKind& kind : kLevelKinds) {
    if (holds(kind.player) && !holds(kind.end) && !generated) problems.push_back(shownAs + ": " + std::string(kind.missing));
  }
  return problems;
}

}  // namespace nalo::editor

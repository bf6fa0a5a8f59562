#pragma once
// A headless engine with an empty road generator, its RoadData, and the track's test prefabs.

#include "engine/data/AssetDatabase.h"
#include "engine/data/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineGenerator.h"
#include "support/TestEngine.h"
#include "track/RoadData.h"
#include "track/RoadGenerator.h"
#include "track/RoadPart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace track_test {

class TrackTest : public ::testing::Test {
 protected:
  TrackTest() {
    road = t.World().CreateObject("Road").AddComponent<nalo::RoadGenerator>();
    road->roadData = data;
  }

  static std::shared_ptr<engine::Prefab> Prefab(const std::string& path) {
    std::string error;
    auto prefab = engine::AssetDatabase::Current().LoadPrefab(path, error);
    EXPECT_TRUE(prefab) << error;
    return prefab;
  }
  // Moves the main spline's end so that it is `length` long.
  void SetStraightLength(float length) {
    engine::Spline& s = *road->mainSpline();
    s.SetPosition(s.controlPoints().back().id, {0, 0, length});
  }
  template <class M>
  [[nodiscard]] int ModulesOfKind() const {
    int count = 0;
    for (engine::GeneratorModule* m : road->generator->modules()) count += dynamic_cast<M*>(m) != nullptr ? 1 : 0;
    return count;
  }

  testing_support::TestEngine t;
  std::shared_ptr<nalo::RoadData> data = std::make_shared<nalo::RoadData>();
  nalo::RoadGenerator* road;
};

}  // namespace track_test

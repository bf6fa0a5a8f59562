#pragma once
// PathPart: one part of a PathGenerator's chain (see PathGenerator.h), owning its two control
// points of the main spline by id.

#include "engine/scene/Ref.h"
#include "track/GeneratorBase.h"
#include "track/PathTypes.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace engine {
class Spline;
}

namespace nalo {

class PathGenerator;

class PathPart : public GeneratorPartBase {
 public:
  static constexpr std::string_view TypeName = "PathPart";
  static void Describe(engine::FieldTable& f);

  PathPartData pathData;
  engine::Ref<PathGenerator> pathGenerator;
  engine::Ref<engine::Spline> spline;
  std::array<int, 2> controlPoints{0, 0};  // ids of the start and end points on the spline; 0: none
  int index = 0;

  [[nodiscard]] const PathPartData& Data() const { return pathData; }

  void Init(engine::Spline& mainSpline, int indexOfPart, const PathPartData& pathPartData, PathGenerator& generator,
            glm::vec3& currentDirection);
  void UpdatePart(glm::vec3& currentDirection, int indexOf);
  // Deletes both control points and this component at once.
  void Delete();
  void DeletePart() override;
  // Distance along the spline of control point 0 or 1.
  [[nodiscard]] float GetDistance(int which) const;

  // The heading after a part that turns `direction` from heading h, exact on the axes.
  [[nodiscard]] static glm::vec3 HeadingAfter(const glm::vec3& h, PathDirection direction);

 private:
  [[nodiscard]] bool HasPoints() const;
};

}  // namespace nalo

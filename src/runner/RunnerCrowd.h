#pragma once
// RunnerCrowd: the crowd that runs behind the runner, changed by the multiplier gates. Its Size
// is the crowd's count (never below 0, shown on `countLabel`); up to `shownLimit` members are
// drawn, copies of `memberTemplate` under `container`, which the formation strategy places.
//
//   {"type": "RunnerCrowd", "fields": {"memberTemplate": {"prefab": "prefabs/runner/CrowdMember.prefab.json"},
//    "container": {"ref": "crowd"}, "formationStrategy": "resources/runner/RunnerFormation.asset.json"}}

#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "kit/CrowdController.h"
#include "kit/Multiplier.h"

#include <string_view>

namespace nalo {

class RunnerCrowd : public CrowdController, public IMultipliable {
 public:
  static constexpr std::string_view TypeName = "RunnerCrowd";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::GameObject> memberTemplate;  // an object with a CrowdMember
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::WorldText> countLabel;
  int shownLimit = 30;

  void SetSize(int size) override;
  void ApplyMultiplier(const Multiplier& multiplier) override;

 protected:
  void OnStart() override;

 private:
  void ShowMembers();
};

// One drawn member of a RunnerCrowd.
class CrowdMember : public engine::Component, public ICrowdMember {
 public:
  static constexpr std::string_view TypeName = "CrowdMember";
};

// Rows of `perRow` members round the crowd's container, `spacing` apart, taking turns ahead and
// behind; a member moves to its place over `moveSeconds`.
class RunnerFormation : public CrowdFormationStrategy {
 public:
  static constexpr std::string_view TypeName = "RunnerFormation";
  static void Describe(engine::FieldTable& f);

  int perRow = 5;
  float spacing = 0.55f;  // units between members, across and along
  float moveSeconds = 0.2f;

  void HandleFormation(const std::vector<engine::Ref<engine::Component>>& members) override;
};

}  // namespace nalo

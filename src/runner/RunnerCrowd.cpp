/*
 * Keeps a crowd's count and the smaller set of copies drawn for it in step. The start, a direct
 * resize and a multiplier all go through SetSize, which stores the clamped count, updates the
 * label and has ShowMembers add or remove copies; the formation then places the whole list anew.
 * The count can exceed `shownLimit`, so read Size() and not the member list for the crowd's
 * strength.
 */
#include "runner/RunnerCrowd.h"

#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>

namespace nalo {

void RunnerCrowd::Describe(engine::FieldTable& f) {
  CrowdController::Describe(f);
  f.Add("memberTemplate", &RunnerCrowd::memberTemplate)
      .Add("container", &RunnerCrowd::container)
      .Add("countLabel", &RunnerCrowd::countLabel)
      .Add("shownLimit", &RunnerCrowd::shownLimit);
}

void RunnerCrowd::OnStart() { SetSize(Size()); }

void RunnerCrowd::SetSize(int size) {
  CrowdController::SetSize(std::max(0, size));
  if (engine::WorldText* label = countLabel.Get()) {
    label->text = std::to_string(Size());
    label->gameObject().SetActive(Size() > 0);  // a runner alone carries no count
  }
  ShowMembers();
}

void RunnerCrowd::ApplyMultiplier(const Multiplier& multiplier) { SetSize(multiplier.GetValue(Size())); }

void RunnerCrowd::ShowMembers() {
  // Members destroyed elsewhere leave empty Refs; dropping them first makes size() count live
  // members and lets back() below be dereferenced.
  std::erase_if(members, [](const engine::Ref<engine::Component>& member) { return !member; });
  // With a limit of 30, a size of 45 draws 30 and a size of 12 draws 12; a negative limit counts
  // as 0, since clamp needs its bounds in order.
  const size_t wanted = static_cast<size_t>(std::clamp(Size(), 0, std::max(0, shownLimit)));
  engine::World& world = engine::World::Current();
  while (members.size() > wanted) {
    world.Destroy(members.back()->gameObject());
    members.pop_back();
  }
  const engine::GameObject* original = memberTemplate.Get();
  while (original != nullptr && members.size() < wanted) {
    engine::GameObject& copy = world.Instantiate(*original, container ? &container->transform() : &transform());
    copy.SetActive(true);
    CrowdMember* member = copy.GetComponent<CrowdMember>();
    if (member == nullptr) break;
    members.emplace_back(member);
  }
  if (formationStrategy) formationStrategy->HandleFormation(members);
}

void RunnerFormation::Describe(engine::FieldTable& f) {
  f.Add("perRow", &RunnerFormation::perRow).Add("spacing", &RunnerFormation::spacing).Add("moveSeconds", &RunnerFormation::moveSeconds);
}

void RunnerFormation::HandleFormation(const std::vector<engine::Ref<engine::Component>>& members) {
  const int across = std::max(1, perRow);
  for (size_t i = 0; i < members.size(); ++i) {
    engine::Component* member = members[i].Get();
    if (member == nullptr) continue;
    const int row = static_cast<int>(i) / across;
    const int column = static_cast<int>(i) % across;
    // Centred rows, each shifted half a place from the one before, as a crowd stands; the rows
    // take turns ahead of the runner and behind it, so the crowd gathers round it.
    const float x = (static_cast<float>(column) - static_cast<float>(across - 1) / 2.f + (row % 2 == 0 ? 0.f : 0.5f)) * spacing;
    // With 5 per row and spacing 0.55, member 7 is in row 1, column 2: x = (2 - 2 + 0.5) * 0.55 =
    // 0.275 and z = -0.55. Row 2 then stands at z = 1.1.
    const float rank = static_cast<float>(row / 2 + 1) * spacing;
    const glm::vec3 place{x, 0.f, row % 2 == 0 ? rank : -rank};
    // The formation runs again on each resize, so a move still under way is dropped before it can
    // compete with the new one.
    engine::Tweens::KillTarget(member->transform());
    engine::Tweens::LocalMove(member->transform(), place, moveSeconds);
  }
}

}  // namespace nalo

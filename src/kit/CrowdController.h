#pragma once
// CrowdController: counts a crowd. Add and Remove change its Size (Remove never below 0; both
// saturate at the ends of int); the member list and the formation strategy are for subclasses,
// which fill the one and call the other.

#include "engine/data/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace nalo {

// A member of a crowd (a component); it has no operations of its own.
class ICrowdMember {
 public:
  virtual ~ICrowdMember() = default;
};

// How a crowd's members stand; the base leaves them where they are.
class CrowdFormationStrategy : public engine::Asset {
 public:
  static constexpr std::string_view TypeName = "CrowdFormationStrategy";
  virtual void HandleFormation(const std::vector<engine::Ref<engine::Component>>& /*members*/) {}
};

class CrowdController : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "CrowdController";
  static void Describe(engine::FieldTable& f);

  std::shared_ptr<CrowdFormationStrategy> formationStrategy;
  // The crowd's members, each an ICrowdMember; handles, so a destroyed member reads empty.
  std::vector<engine::Ref<engine::Component>> members;

  [[nodiscard]] virtual int Size() const { return size_; }
  virtual void SetSize(int size) { size_ = size; }
  virtual void Add(int amount);
  virtual void Remove(int amount);

 private:
  int size_ = 0;
};

}  // namespace nalo

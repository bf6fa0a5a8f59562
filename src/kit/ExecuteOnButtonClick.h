#pragma once
// ExecuteOnButtonClick: runs Execute when the button on its object is clicked; subclasses say
// what Execute does.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <string_view>

namespace nalo {

class ExecuteOnButtonClick : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ExecuteOnButtonClick";

  virtual void Execute() = 0;

 protected:
  ExecuteOnButtonClick() = default;
  void OnCreate() override;
  void OnDestroy() override;

  engine::Ref<engine::Button> btn;

 private:
  uint64_t token_ = 0;
};

}  // namespace nalo

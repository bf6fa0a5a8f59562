#pragma once
// SequencePlayer: a scene component that owns one Sequence and plays it once. A subclass fills
// it in AddSteps, which runs at creation; the first frame starts it, every frame ticks it by the
// scaled frame time, and once it has completed the component disables itself.

#include "engine/scene/Component.h"
#include "kit/Sequence.h"

#include <memory>
#include <string_view>

namespace nalo {

class SequencePlayer : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "SequencePlayer";

  [[nodiscard]] const Sequence& sequence() const { return *sequence_; }

 protected:
  virtual void AddSteps() = 0;
  // Subclasses that override these call the base first.
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  [[nodiscard]] Sequence& steps() { return *sequence_; }

 private:
  std::unique_ptr<Sequence> sequence_ = std::make_unique<Sequence>();
};

}  // namespace nalo

#pragma once
// SliceOnContact: binds a NaloSliceable's Execute in a scene: the first time an object tagged
// "Player" enters this object's trigger, the sliceable cuts its character.
//
//   {"type": "SliceOnContact", "fields": {"sliceable": {"ref": "dummy-body"}}}

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace nalo {

class NaloSliceable;

class SliceOnContact : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "SliceOnContact";
  static void Describe(engine::FieldTable& f);

  engine::Ref<NaloSliceable> sliceable;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool done_ = false;
};

}  // namespace nalo

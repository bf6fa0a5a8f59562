#pragma once
// The empty bases of action components and action assets, for level code that wants one name
// for "something that acts" (on a value of type T for the generic forms).

#include "engine/data/Asset.h"
#include "engine/scene/Component.h"

namespace nalo {

class MonoAction : public engine::Component {
 protected:
  MonoAction() = default;
};

template <class T>
class MonoActionOf : public MonoAction {};

class SOAction : public engine::Asset {
 protected:
  SOAction() = default;
};

template <class T>
class SOActionOf : public SOAction {};

}  // namespace nalo

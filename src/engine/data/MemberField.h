#pragma once
// MemberField: a table entry for one member, read, written and copied through the FieldCodec of
// its type; and plain structs with a Describe of their own, stored as JSON objects.

#include "engine/data/FieldCodec.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Object.h"

#include <type_traits>

namespace engine {

template <class C>
C* OwnerCast(void* owner) {
  if constexpr (std::is_base_of_v<Object, C>) {
    return static_cast<C*>(static_cast<Object*>(owner));
  } else {
    return static_cast<C*>(owner);
  }
}

template <class C>
const C* OwnerCast(const void* owner) {
  return OwnerCast<C>(const_cast<void*>(owner));
}

template <class C, class V>
class MemberField final : public Field {
 public:
  MemberField(std::string name, V C::*member) : Field(std::move(name)), member_(member) {}

  bool Read(const Json& value, void* owner, ReadContext& context) const override {
    V parsed = OwnerCast<C>(owner)->*member_;
    if (!FieldCodec<V>::Read(value, parsed, context)) return false;
    OwnerCast<C>(owner)->*member_ = std::move(parsed);
    return true;
  }
  [[nodiscard]] Json Write(const void* owner) const override { return FieldCodec<V>::Write(OwnerCast<C>(owner)->*member_); }
  void Copy(const void* source, void* destination, const RefRemap& remap) const override {
    FieldCodec<V>::Copy(OwnerCast<C>(source)->*member_, OwnerCast<C>(destination)->*member_, remap);
  }

 private:
  V C::*member_;
};

template <class S>
  requires(!std::is_base_of_v<Object, S> && requires(FieldTable& t) { S::Describe(t); })
const FieldTable& StructFields() {
  static const FieldTable table = [] {
    FieldTable t;
    S::Describe(t);
    return t;
  }();
  return table;
}

template <class S>
  requires(!std::is_base_of_v<Object, S> && requires(FieldTable& t) { S::Describe(t); })
struct FieldCodec<S> {
  static bool Read(const Json& value, S& out, ReadContext& context) {
    if (!value.is_object()) return context.Fail("expected an object, found " + JsonKind(value));
    ReadFields(StructFields<S>(), value, &out, context);
    return true;
  }
  static Json Write(const S& value) { return WriteFields(StructFields<S>(), &value); }
  static void Copy(const S& source, S& destination, const RefRemap& remap) {
    StructFields<S>().CopyAll(&source, &destination, remap);
  }
};

}  // namespace engine

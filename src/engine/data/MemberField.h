/*
 * Makes a table entry out of a pointer to member, so that code which knows only void* owners can
 * read, write and copy typed members. A call goes from the entry through OwnerCast to the member
 * and on to the FieldCodec of its type. For a plain struct that codec walks the struct's own table
 * in turn, so structs nest to any depth. The caller must pass the owner in the form that OwnerCast
 * expects.
 */
#pragma once
// MemberField: a table entry for one member, read, written and copied through the FieldCodec of
// its type; and plain structs with a Describe of their own, stored as JSON objects.

#include "engine/data/FieldCodec.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <type_traits>

namespace engine {

// For a class derived from Object, the void* must have been made from an Object*, not from a C*:
// with several bases the two addresses can differ, and the cast through Object corrects for that.
// For other classes it must point to the C itself.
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
  // The const_cast only allows the shared cast to be used; the return type puts const back and
  // nothing is written.
  return OwnerCast<C>(const_cast<void*>(owner));
}

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class V>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
// Vectors and fixed-size arrays both count as lists.
template <class V>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class T, size_t N>
struct IsList<std::array<T, N>> : std::true_type {};

// The first match wins, so order matters: bool is also an integral type and must be tested before
// Integer. The outer type decides, so a vector of Ref is a List, not a Reference.
template <class V>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<V, bool>) return FieldKind::Bool;
  else if constexpr (std::is_enum_v<V>) return FieldKind::Enum;
  else if constexpr (std::is_integral_v<V>) return FieldKind::Integer;
  else if constexpr (std::is_floating_point_v<V>) return FieldKind::Number;
  else if constexpr (std::is_same_v<V, std::string>) return FieldKind::Text;
  else if constexpr (std::is_same_v<V, Color>) return FieldKind::Colour;
  else if constexpr (std::is_same_v<V, glm::quat>) return FieldKind::Rotation;
  else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4>)
    return FieldKind::Vector;
  else if constexpr (IsRef<V>::value) return FieldKind::Reference;
  else if constexpr (IsSharedPtr<V>::value) return FieldKind::Asset;
  else if constexpr (IsList<V>::value) return FieldKind::List;
  else if constexpr (requires(FieldTable& t) { V::Describe(t); }) return FieldKind::Structure;
  else return FieldKind::Other;
}

// Holds no owner, only which member to use, so one entry serves every object of class C.
template <class C, class V>
class MemberField final : public Field {
 public:
  MemberField(std::string name, V C::*member) : Field(std::move(name)), member_(member) {}

  bool Read(const Json& value, void* owner, ReadContext& context) const override {
    // Starts from a copy of the current value, because struct and array codecs may fill only part
    // of it. A struct with a = 1 and b = 2 that reads {"b": 5} ends as a = 1, b = 5. The member
    // itself is assigned only when the codec succeeds.
    V parsed = OwnerCast<C>(owner)->*member_;
    if (!FieldCodec<V>::Read(value, parsed, context)) return false;
    OwnerCast<C>(owner)->*member_ = std::move(parsed);
    return true;
  }
  [[nodiscard]] Json Write(const void* owner) const override { return FieldCodec<V>::Write(OwnerCast<C>(owner)->*member_); }
  // Both pointers must be owners of class C. The remap goes on to the codec, which decides whether
  // its type needs it.
  void Copy(const void* source, void* destination, const RefRemap& remap) const override {
    FieldCodec<V>::Copy(OwnerCast<C>(source)->*member_, OwnerCast<C>(destination)->*member_, remap);
  }
  [[nodiscard]] FieldKind kind() const override { return KindOf<V>(); }
  // The names the enum's codec accepts, in the order of its entries; empty for any other type.
  [[nodiscard]] std::vector<std::string> choices() const override {
    std::vector<std::string> names;
    if constexpr (NamedEnum<V>) {
      for (const auto& entry : EnumNames<V>::entries) names.emplace_back(entry.second);
    }
    return names;
  }

 private:
  V C::*member_;
};

template <class S>
  requires(!std::is_base_of_v<Object, S> && requires(FieldTable& t) { S::Describe(t); })
const FieldTable& StructFields() {
  // Built once, on the first call, and shared from then on. S::Describe must not call
  // StructFields<S>() itself, since entering a static's initialisation again is undefined.
  static const FieldTable table = [] {
    FieldTable t;
    S::Describe(t);
    return t;
  }();
  return table;
}

// Classes derived from Object are kept out: their fields expect an owner made from an Object*,
// while this codec passes the address of the struct itself.
template <class S>
  requires(!std::is_base_of_v<Object, S> && requires(FieldTable& t) { S::Describe(t); })
struct FieldCodec<S> {
  static bool Read(const Json& value, S& out, ReadContext& context) {
    if (!value.is_object()) return context.Fail("expected an object, found " + JsonKind(value));
    // Bad members are recorded in the context and keep their old values, yet the read still counts
    // as done, so the good members are not lost. Only a value that is not an object fails as a
    // whole.
    ReadFields(StructFields<S>(), value, &out, context);
    return true;
  }
  static Json Write(const S& value) { return WriteFields(StructFields<S>(), &value); }
  static void Copy(const S& source, S& destination, const RefRemap& remap) {
    StructFields<S>().CopyAll(&source, &destination, remap);
  }
};

}  // namespace engine

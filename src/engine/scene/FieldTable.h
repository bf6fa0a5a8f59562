#pragma once
// The stored fields of a component, asset or plain struct: one table per class drives loading
// from JSON, writing to JSON, copying (Instantiate) and validation.
//
//   static void Describe(FieldTable& f) {
//     Base::Describe(f);
//     f.Add("speed", &FireSystem::speed).Add("ballPrefab", &FireSystem::ballPrefab);
//   }
//
// A field is applied to an owner given as void*: for classes derived from Object it is the
// Object*, for plain structs a pointer to the struct itself (see OwnerCast).

#include "engine/data/FieldCodec.h"
#include "engine/scene/Object.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Field {
 public:
  explicit Field(std::string name) : name_(std::move(name)) {}
  virtual ~Field() = default;

  [[nodiscard]] const std::string& Name() const { return name_; }
  // Sets the field from JSON; on a problem leaves it unchanged, reports to the context, returns false.
  virtual bool Read(const Json& value, void* owner, ReadContext& context) const = 0;
  [[nodiscard]] virtual Json Write(const void* owner) const = 0;
  // Copies the value, pointing references into the copied tree at the copies.
  virtual void Copy(const void* source, void* destination, const RefRemap& remap) const = 0;

 private:
  std::string name_;
};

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

class FieldTable {
 public:
  template <class C, class V>
  FieldTable& Add(std::string_view name, V C::*member) {
    fields_.push_back(std::make_unique<MemberField<C, V>>(std::string(name), member));
    return *this;
  }

  [[nodiscard]] std::span<const std::unique_ptr<Field>> Fields() const { return fields_; }
  [[nodiscard]] const Field* Find(std::string_view name) const;

  // Reads every member of a JSON object into the owner. Unknown names and bad values are
  // reported to the context and skipped; the rest is read.
  void ReadAll(const Json& object, void* owner, ReadContext& context) const;
  [[nodiscard]] Json WriteAll(const void* owner) const;
  void CopyAll(const void* source, void* destination, const RefRemap& remap) const;

 private:
  std::vector<std::unique_ptr<Field>> fields_;
};

// Plain structs with a Describe of their own (value ranges, clamp data) are stored as JSON
// objects through their table.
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
    StructFields<S>().ReadAll(value, &out, context);
    return true;
  }
  static Json Write(const S& value) { return StructFields<S>().WriteAll(&value); }
  static void Copy(const S& source, S& destination, const RefRemap& remap) {
    StructFields<S>().CopyAll(&source, &destination, remap);
  }
};

}  // namespace engine

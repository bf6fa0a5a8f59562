#pragma once
// The stored fields of a component, asset or plain struct: one table per class drives loading
// from JSON, writing to JSON, copying (Instantiate) and validation.
//
// The table belongs to the scene core, which copies objects through it; how each value type is
// read, written and copied (its FieldCodec) belongs to data. A class declares its Describe in its
// header and defines it in its .cpp, against engine/data/Describe.h:
//
//   static void Describe(FieldTable& f);                     // FireSystem.h
//
//   void FireSystem::Describe(FieldTable& f) {               // FireSystem.cpp
//     Base::Describe(f);
//     f.Add("speed", &FireSystem::speed).Add("ballPrefab", &FireSystem::ballPrefab);
//   }
//
// A field is applied to an owner given as void*: for classes derived from Object it is the
// Object*, for plain structs a pointer to the struct itself (see OwnerCast in MemberField.h).

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

using Json = nlohmann::json;

class Object;
class ReadContext;

// Original -> copy, for the objects of one copied tree (Instantiate).
using RefRemap = std::unordered_map<const Object*, Object*>;

// What kind of value a field holds, for tools that offer it to people (the editor's inspector).
enum class FieldKind { Other, Bool, Integer, Number, Text, Enum, Vector, Rotation, Colour, Reference, Asset, List, Structure };

class Field {
 public:
  explicit Field(std::string name) : name_(std::move(name)) {}
  virtual ~Field() = default;

  [[nodiscard]] const std::string& name() const { return name_; }
  // Sets the field from JSON; on a problem leaves it unchanged, reports to the context, returns false.
  virtual bool Read(const Json& value, void* owner, ReadContext& context) const = 0;
  [[nodiscard]] virtual Json Write(const void* owner) const = 0;
  // Copies the value, pointing references into the copied tree at the copies.
  virtual void Copy(const void* source, void* destination, const RefRemap& remap) const = 0;
  [[nodiscard]] virtual FieldKind kind() const { return FieldKind::Other; }
  // The names an Enum field takes, in declaration order; empty for other kinds.
  [[nodiscard]] virtual std::vector<std::string> choices() const { return {}; }

 private:
  std::string name_;
};

// Defined with the codecs (engine/data/MemberField.h), so Add is only ever instantiated where
// they are known: in the .cpp files that define a Describe.
template <class C, class V>
class MemberField;

class FieldTable {
 public:
  template <class C, class V>
  FieldTable& Add(std::string_view name, V C::*member) {
    fields_.push_back(std::make_unique<MemberField<C, V>>(std::string(name), member));
    return *this;
  }

  [[nodiscard]] std::span<const std::unique_ptr<Field>> fields() const { return fields_; }
  [[nodiscard]] const Field* Find(std::string_view name) const;

  void CopyAll(const void* source, void* destination, const RefRemap& remap) const;

 private:
  std::vector<std::unique_ptr<Field>> fields_;
};

}  // namespace engine

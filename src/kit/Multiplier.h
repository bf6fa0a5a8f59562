#pragma once
// Multiplier: an arithmetic change a gate makes to what the player carries ("+3", "2x", ...).
// The arithmetic is 32-bit and saturates: a result beyond the range of int gives its nearest end
// (INT_MIN / -1 included), and a division by 0 gives 0.
//
//   {"type": "Multiplier", "fields": {"operation": "Multiply", "value": 2}}

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace nalo {

enum class MathOperation { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };

class Multiplier;

struct MultiplierHelpers {
  // baseValue (op) value; division truncates towards zero.
  [[nodiscard]] static int ApplyMultiplier(int baseValue, int value, MathOperation operation);
  // "+3", "-3", "3x" or "%3".
  [[nodiscard]] static std::string GetText(const Multiplier& multiplier);
};

class Multiplier : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Multiplier";
  static void Describe(engine::FieldTable& f);

  MathOperation operation = MathOperation::Add;
  int value = 1;

  [[nodiscard]] int GetValue(int baseValue) const { return MultiplierHelpers::ApplyMultiplier(baseValue, value, operation); }
  [[nodiscard]] std::string Text() const { return MultiplierHelpers::GetText(*this); }
};

// Whatever the player carries that a gate can change.
class IMultipliable {
 public:
  virtual ~IMultipliable() = default;
  virtual void ApplyMultiplier(const Multiplier& multiplier) = 0;
};

}  // namespace nalo

template <>
struct engine::EnumNames<nalo::MathOperation> {
  static constexpr std::array<std::pair<nalo::MathOperation, std::string_view>, 4> entries{
      {{nalo::MathOperation::Add, "Add"},
       {nalo::MathOperation::Subtract, "Subtract"},
       {nalo::MathOperation::Multiply, "Multiply"},
       {nalo::MathOperation::Divide, "Divide"}}};
};

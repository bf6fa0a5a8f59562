/*
 * Works out a gate's result in 64 bits, clamps it back to int, and builds the text that labels the
 * gate.
 */
#include "kit/Multiplier.h"

#include "engine/data/Describe.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace nalo {

namespace {

// Brings a 64-bit result to the nearest int: 2147483647 + 1 arrives as 2147483648 and leaves as
// 2147483647.
int Saturated(int64_t wide) {
  constexpr int64_t lowest = std::numeric_limits<int>::min();
  constexpr int64_t highest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(wide, lowest, highest));
}

}  // namespace

void Multiplier::Describe(engine::FieldTable& f) {
  f.Add("operation", &Multiplier::operation).Add("value", &Multiplier::value);
}

int MultiplierHelpers::ApplyMultiplier(int baseValue, int value, MathOperation operation) {
  // Every result of two 32-bit operands fits in 64 bits, the one quotient past the range too.
  const int64_t a = baseValue;
  const int64_t b = value;
  switch (operation) {
    case MathOperation::Add: return Saturated(a + b);
    case MathOperation::Subtract: return Saturated(a - b);
    case MathOperation::Multiply: return Saturated(a * b);
    // The zero test must come before the division, which is undefined for a zero divisor.
    // Otherwise -7 / 2 gives -3.
    case MathOperation::Divide: return b == 0 ? 0 : Saturated(a / b);
  }
  // Reached only when operation holds none of the four named values; the base value then passes
  // through unchanged.
  return baseValue;
}

std::string MultiplierHelpers::GetText(const Multiplier& multiplier) {
  const std::string number = std::to_string(multiplier.value);
  switch (multiplier.operation) {
    case MathOperation::Add: return "+" + number;
    case MathOperation::Subtract: return "-" + number;
    case MathOperation::Multiply: return number + "x";
    case MathOperation::Divide: return "%" + number;
  }
  return number;
}

}  // namespace nalo

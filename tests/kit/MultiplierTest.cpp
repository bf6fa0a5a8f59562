// The gates' arithmetic at the ends of the 32-bit range, their labels, and the crowd's count.

#include "kit/CrowdController.h"
#include "kit/Multiplier.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using nalo::MathOperation;
using nalo::MultiplierHelpers;

// One row of the table: applying `operation` with `value` to `base` must give `expected`.
struct Case {
  int base;
  int value;
  MathOperation operation;
  int expected;
};

TEST(Multiplier, ArithmeticSaturatesAtTheRangesEndsAndDividesByZeroToZero) {
  // Division truncates towards zero, so -7 / 2 is -3. INT_MIN / -1 and 0 - INT_MIN are both
  // 2147483648, one more than an int holds, and give INT_MAX; 65536 * 65536 is 2 to the 32nd and
  // ends there too.
  const Case cases[] = {
      {7, 2, MathOperation::Divide, 3},
      {-7, 2, MathOperation::Divide, -3},
      {5, 0, MathOperation::Divide, 0},
      {INT_MIN, -1, MathOperation::Divide, INT_MAX},
      {INT_MIN, 1, MathOperation::Divide, INT_MIN},
      {INT_MAX, 1, MathOperation::Add, INT_MAX},
      {INT_MIN, -1, MathOperation::Add, INT_MIN},
      {INT_MIN, 1, MathOperation::Subtract, INT_MIN},
      {INT_MAX, -1, MathOperation::Subtract, INT_MAX},
      {0, INT_MIN, MathOperation::Subtract, INT_MAX},
      {65536, 65536, MathOperation::Multiply, INT_MAX},
      {-65536, 65536, MathOperation::Multiply, INT_MIN},
      {INT_MIN, -1, MathOperation::Multiply, INT_MAX},
      {12, 3, MathOperation::Multiply, 36},
      {12, 3, MathOperation::Add, 15},
      {12, 3, MathOperation::Subtract, 9},
  };
  for (const Case& c : cases) {
    // The message names the operands and the operation's number, since one loop checks every row.
    EXPECT_EQ(MultiplierHelpers::ApplyMultiplier(c.base, c.value, c.operation), c.expected)
        << c.base << " op " << static_cast<int>(c.operation) << " " << c.value;
  }
}

TEST(Multiplier, TextsFollowTheOperation) {
  // One object serves every row, so the text must follow the fields as they are at the call.
  nalo::Multiplier m;
  const std::pair<MathOperation, std::string> texts[] = {
      {MathOperation::Add, "+4"}, {MathOperation::Subtract, "-4"}, {MathOperation::Multiply, "4x"}, {MathOperation::Divide, "%4"}};
  m.value = 4;
  for (const auto& [operation, text] : texts) {
    m.operation = operation;
    EXPECT_EQ(m.Text(), text);
  }
  m.operation = MathOperation::Multiply;
  m.value = 2;
  EXPECT_EQ(m.GetValue(21), 42);
}

TEST(CrowdController, RemoveStopsAtZeroAndAddSaturates) {
  // 3 - 10 would be -7, but the count stops at 0.
  nalo::CrowdController crowd;
  crowd.Add(3);
  crowd.Remove(10);
  EXPECT_EQ(crowd.Size(), 0);
  // One below the limit, so adding 5 would pass INT_MAX by 4.
  crowd.SetSize(INT_MAX - 1);
  crowd.Add(5);
  EXPECT_EQ(crowd.Size(), INT_MAX);
  crowd.Remove(INT_MIN);  // a negative removal is an addition, still within the range
  EXPECT_EQ(crowd.Size(), INT_MAX);
}

}  // namespace

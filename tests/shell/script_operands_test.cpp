/*
 * Checks how script operands are read from bytes and how small number helpers behave at their
 * limits.
 */
#include "shell/script_operands.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptOperands, AreLittleEndianAndUnsigned) {
  const unsigned char bytes[] = {0x01, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(readn(bytes, 3), 0xFFFE01);
  EXPECT_EQ(readn(bytes, 0), 0);
  EXPECT_EQ(read_s(bytes + 1), 0xFFFE);
  EXPECT_EQ(read_int(bytes + 1), -2);
}

TEST(ScriptOperands, NumberHelpersAtTheirEdges) {
  EXPECT_EQ(get_place(-5), 1);
  EXPECT_EQ(get_place(999), 3);
  EXPECT_EQ(get_place(1000), 4);
  // This number has 19 digits, but the count stops at 16.
  EXPECT_EQ(get_place(1'000'000'000'000'000'000), 16);
  EXPECT_EQ(float_int(-2.5f), -3);
  EXPECT_EQ(strlen2("C1a-9"), 5);
  WaitInit();
  // The fourth call answers 1 and the count begins again.
  for (const int expected : {0, 0, 0, 1, 0}) EXPECT_EQ(WaitCnt(3), expected);
}

}  // namespace

/*
 * Flags are packed bits inside the saved records, eight to a byte. The tests set them through the
 * flag functions, look at the raw bytes through a view of the same record, and check that numbers
 * outside the range change nothing and read as 0.
 */
#include "game/rules/campaign/flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/rules/campaign/campaign.h"
#include "game/rules/unit/creation.h"
#include "records/byte_reader.h"

TEST(Flags, UseTheirOwnBitsOfTheRecordAndNoOthers) {
  std::memset(&comd, 0, sizeof comd);
  const ByteSpan saved = bytesAt(&comd, sizeof comd);
  for (const int flag : {0, 1, 6143, 6144, 6912, -1, -9}) f_on(flag);
  f_off(1);
  EXPECT_EQ(saved[112], 0x01);
  // Flag 6143 is bit 7 of byte 112 + 767. Flag 6144 would be the first bit of byte 880.
  EXPECT_EQ(saved[879], 0x80);
  EXPECT_EQ(std::ranges::count(saved, 0), std::ssize(saved) - 2);

  comd.hospitalPrizes[0] = 1;
  EXPECT_EQ(f_get(6143), 1);
  EXPECT_EQ(f_get(6144), 0);
  f_off(6144);
  EXPECT_EQ(comd.hospitalPrizes[0], 1);
}

TEST(Flags, OfAUnitStayInsideItsEightBytes) {
  STATUS unit{};
  const ByteSpan saved = bytesAt(&unit, sizeof unit);
  for (const int flag : {0, 63, 64, 71, -1}) status_f_on(&unit, flag);
  EXPECT_EQ(saved[3381], 0x01);
  EXPECT_EQ(saved[3388], 0x80);
  EXPECT_EQ(std::ranges::count(saved, 0), std::ssize(saved) - 2);
  EXPECT_EQ(status_f_get(&unit, 63), 1);
  unit.monsterChange = 1;
  EXPECT_EQ(status_f_get(&unit, 64), 0);
  status_f_off(&unit, 64);
  EXPECT_EQ(unit.monsterChange, 1);
  // Without a unit, a flag reads as 0 and setting one does nothing.
  EXPECT_EQ(status_f_get(nullptr, 0), 0);
  status_f_on(nullptr, 0);
}

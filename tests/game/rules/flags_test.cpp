#include "game/rules/campaign/flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/rules/campaign/campaign.h"
#include "records/byte_reader.h"

TEST(Flags, UseTheirOwnBitsOfTheRecordAndNoOthers) {
  std::memset(&comd, 0, sizeof comd);
  const ByteSpan saved = bytesAt(&comd, sizeof comd);
  for (const int flag : {0, 1, 6143, 6144, 6912, -1, -9}) f_on(flag);
  f_off(1);
  EXPECT_EQ(saved[112], 0x01);
  EXPECT_EQ(saved[879], 0x80);
  EXPECT_EQ(std::ranges::count(saved, 0), std::ssize(saved) - 2);

  comd.hospitalPrizes[0] = 1;
  EXPECT_EQ(f_get(6143), 1);
  EXPECT_EQ(f_get(6144), 0);
  f_off(6144);
  EXPECT_EQ(comd.hospitalPrizes[0], 1);
}

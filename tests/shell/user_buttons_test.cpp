/*
 * Gives each pad key a different hit count, so the number that keyhit returns shows which slot it
 * read. Remaps outside the buffer must then read as zero and leave the pad unchanged.
 */
#include "shell/user_buttons.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/rules/campaign/campaign.h"
#include "library/legacy_pad.h"

namespace {

// The remap table comes from a loaded save, so its entries can name any number.
TEST(UserButtons, ARemapOutsideTheKeyBufferReadsNothingAndStoresNothing) {
  const LegacyPad before = legacyPad;
  std::memset(&legacyPad, 0, sizeof legacyPad);
  for (int key = 0; key < LegacyPad::kKeys; ++key)
    legacyPad.hit[key] = static_cast<std::uint8_t>(key + 1);
  // Button 0 reads key 3, which holds 3 + 1 = 4. The other entries fall past the end or below the
  // start.
  comd.userButtons[0] = 3;
  comd.userButtons[1] = 32;
  comd.userButtons[2] = -1;
  comd.userButtons[3] = 1 << 30;

  EXPECT_EQ(keyhit(0), 4);
  EXPECT_EQ(keyhit(1), 0);
  EXPECT_EQ(keyhit(2), 0);
  EXPECT_EQ(keyhit(3), 0);
  EXPECT_EQ(keyhit(20), 21);  // keys above 15 are never remapped

  // Comparing the whole pad also catches a stray write to a neighbouring field.
  const LegacyPad held = legacyPad;
  for (const int key : {1, 2, 3}) set_key_response(key, 99, 99);
  EXPECT_EQ(std::memcmp(&held, &legacyPad, sizeof legacyPad), 0);
  set_key_response(0, 7, 2);
  EXPECT_EQ(legacyPad.repeatDelay[3], 7);
  EXPECT_EQ(legacyPad.repeatInterval[3], 2);

  std::memset(comd.userButtons, 0, sizeof comd.userButtons);
  legacyPad = before;
}

}  // namespace

/*
 * Pins formatText to printf's results and to cutting the text at the array's end.
 */
#include "shell/text/format_text.h"

#include <gtest/gtest.h>

TEST(FormatText, FollowsPrintf) {
  char out[64];
  EXPECT_STREQ(formatText(out, "%-4s|%+03d%%|%.1f", "ATK", 5, 2.26), "ATK |+05%|2.3");
  EXPECT_STREQ(formatText(out, "%llu %d", 9'999'999'999'999, -3), "9999999999999 -3");
}

TEST(FormatText, SurvivesFormatsThatDoNotFit) {
  char out[8];
  // Arguments of the wrong kind add nothing, so only the plain letters stay.
  EXPECT_STREQ(formatText(out, "a%sb%dc%n%s%", 7, "x", 1), "abc");
  EXPECT_STREQ(formatText(out, "%s and more", "overlong"), "overlon");
}

/*
 * Exercises how a change of favour spreads through the senate, how favour becomes a tint and a
 * vote forecast, and how attendance is drawn. The tests fill the shared attendance, comd and Bchr
 * globals, call one function and read the result back from there or from its return value. A
 * forecast depends on attendance.CMtn holding the number of attendees, so the setup has to leave
 * it right.
 */
#include "game/assembly/senate/favour.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "game/assembly/assembly.h"
#include "game/assembly/senate/attendance.h"
#include "game/assembly/session/setup.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "support/data/game_tables.h"

namespace {

using Favour = GameTablesTest;

TEST_F(Favour, AChangeSpreadsByAffinityAndReachesItsTargetTwice) {
  // Declared before the tables so that it outlives them, since locals are destroyed in reverse
  // order.
  const SenatorInfluenceRow influence[] = {{{100, 50, -30}}};
  ScopedTables tables;
  tables->SENATOR2dat = influence;
  STATUS record{};
  // Counting with CMtn itself fills the three seats and also leaves the attendance at 3.
  for (attendance.CMtn = 0; attendance.CMtn < 3; ++attendance.CMtn) {
    comd.senate[attendance.CMtn].number = attendance.CMtn + 1;
    place(&record, attendance.CMtn, 0).senator = &comd.senate[attendance.CMtn];
  }
  const auto favours = [] {
    return std::array<int, 5>{Bchr[0].sessionFavour, Bchr[1].sessionFavour, Bchr[2].sessionFavour,
                              comd.senate[0].favour, comd.senate[1].favour};
  };

  changeOBcmper(&Bchr[0], 10);
  // The target takes its 100 percent twice, 10 + 10 = 20, while the others take 50 and -30 percent
  // of 10. The lasting favour in comd.senate moves by the plain 10, and for the target alone.
  EXPECT_EQ(favours(), (std::array{20, 5, -3, 10, 0}));
  changeOBcmper(&Bchr[0], -7);
  EXPECT_EQ(favours(), (std::array{6, 2, -1, 3, 0}));
  changeOBcmper(&Bchr[0], 200);
  // Session and lasting favour both stop at 120: 6 + 400 and 3 + 200 are cut, 2 + 100 = 102 is
  // not.
  EXPECT_EQ(favours(), (std::array{120, 102, -61, 120, 0}));
}

TEST_F(Favour, TintsInElevenSteps) {
  using Tint = std::array<int, 4>;
  // A step n from 0 to 5 lifts one channel by 127n/5 and lowers two by 63n/5, rounded down. Favour
  // 5 is step 1: 128 + 25 = 153 and 128 - 12 = 116.
  for (const auto& [favour, expected] : {std::pair{4, Tint{128, 128, 128, 128}},
                                         {5, Tint{116, 116, 153, 128}},
                                         {-5, Tint{153, 116, 116, 128}},
                                         {-39, Tint{229, 78, 78, 128}},
                                         {40, Tint{65, 65, 255, 128}}}) {
    Tint tint;
    get_SenatorCol(tint.data(), favour);
    EXPECT_EQ(tint, expected) << favour;
  }
}

TEST_F(Favour, TheForecastWeighsThoseWhoseRankIsAdmitted) {
  STATUS sponsor{.crimes = 9, .gender = kGenderFemale};
  comd.senate[0] = {.classId = 2090, .voteWeight = 1, .favour = -10};
  comd.senate[1] = {.classId = 2170, .voteWeight = 2};
  comd.senate[2] = {.classId = 2010, .voteWeight = 50, .rank = 2, .favour = 120};
  for (attendance.CMtn = 0; attendance.CMtn < 3; ++attendance.CMtn)
    attendance.CMsel[attendance.CMtn] = attendance.CMtn;
  f_on(3345);
  f_on(3366);

  // (1 * (25 + 4 - 10 + 55) + 4 * (4 - 20 + 55)) / 5
  EXPECT_EQ(forecastVote({.rankLimit = 1, .favourBonus = 5}, sponsor), 46);
  // The weight counts squared, so the newly admitted senator brings 2500 against 1 and 4, and the
  // result is held at 99.
  EXPECT_EQ(forecastVote({.rankLimit = 2}, sponsor), 99);
  attendance.CMtn = 0;
  // With nobody present there is no total weight to divide by, and the forecast is 1.
  EXPECT_EQ(forecastVote({}, sponsor), 1);
}

TEST_F(Favour, AttendanceIsCappedByThePreviousSessionAndSeatsNobodyTwice) {
  comd.senateCount = kSenateSize;
  f_on(4002);
  for (const auto& [previous, cap] : {std::pair{kSessionBill, 40}, {kSessionPetition, 30}}) {
    sessionMatter.WStype = previous;
    int most = 0;
    for (int draw = 0; draw < 100; ++draw) {
      drawAttendance();
      EXPECT_EQ(attendance.CMsel[0], 61);
      EXPECT_EQ(std::ssize(std::set(attendance.CMsel, attendance.CMsel + attendance.CMtn)),
                attendance.CMtn);
      // The size of a draw can vary, so the largest of a hundred has to hit the cap exactly.
      most = std::max(most, attendance.CMtn);
    }
    EXPECT_EQ(most, cap);
  }
}

}  // namespace

/*
 * Attendance is a list of indexes into comd.senate, which forecasts then read. drawAttendance
 * takes each senator it seats out of a pool, so nobody attends twice, and sums their getOBopinion
 * weights. forecastVote uses the same weights, and overwrites assemblyState.CMtoklv whenever it
 * runs.
 */
#include "game/assembly/senate/attendance.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "game/assembly/assembly.h"
#include "game/assembly/senate/favour.h"
#include "game/assembly/session/setup.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "library/random.h"
#include "records/ids/flags.h"
#include "records/tables/assembly.h"

namespace {

constexpr int kMostAttendees = 40;
constexpr int kMostAfterPetition = 30;
constexpr int kAttempts = 999;
constexpr int kAbsencePercent = 25;

// With Frandom(n) below n, the sum runs from 15 to 15 + 14 + 28 + 3 = 60 before the cap.
int drawSeatCount() {
  const int first = Frandom(15);
  const int second = Frandom(first + 15);
  const int third = Frandom(4);
  // No bill has been chosen yet, so this is the kind of the session before.
  return std::min(15 + first + second + third,
                  sessionMatter.WStype == kSessionPetition ? kMostAfterPetition : kMostAttendees);
}

std::optional<int> forcedLegend() {
  for (int flag = flag::kForceVariant1; flag <= flag::kForceVariant4; ++flag) {
    if (f_get(flag)) return kLastOrdinarySenator + flag - flag::kForceVariant1;
  }
  return std::nullopt;
}

std::optional<int> drawSenator(const std::vector<int>& pool) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int candidate = pool[Frandom(pool.size())];
    if (Frandom(100) >= kAbsencePercent) return candidate;
  }
  return std::nullopt;
}

}  // namespace

void drawAttendance() {
  attendance.CMtn = attendance.CMtlv = assemblyState.CMtoklv = 0;
  const int seats = drawSeatCount();
  std::vector<int> pool(comd.senateCount);
  std::iota(pool.begin(), pool.end(), 0);

  for (int seat = 0; seat < seats && !pool.empty(); ++seat) {
    std::optional<int> senator = seat == 0 ? forcedLegend() : std::nullopt;
    if (!senator) senator = drawSenator(pool);
    // A seat that finds no taker is skipped, so CMtn can end below the drawn count.
    if (!senator) continue;
    std::erase(pool, *senator);
    attendance.CMsel[attendance.CMtn++] = *senator;
    attendance.CMtlv += getOBopinion(&comd.senate[*senator]);
  }
}

// An average weighted by getOBopinion: weights 10 and 30 with scores 60 and 40 give (600 + 1200) /
// 40 = 45. Senators above the rank limit count on neither side. If none is left, the result is 1.
int forecastVote(const stcWishDat& bill, const STATUS& sponsor) {
  assemblyState.CMtoklv = 0;
  int weights = 0;
  for (int seat = 0; seat < attendance.CMtn; ++seat) {
    const OBSTATUS& senator = comd.senate[attendance.CMsel[seat]];
    if (senator.rank > bill.rankLimit) continue;
    const int weight = getOBopinion(&senator);
    assemblyState.CMtoklv +=
        weight * (setOBcmper(&senator, &sponsor, 0) + senator.favour + 50 + bill.favourBonus);
    weights += weight;
  }
  return std::clamp(weights == 0 ? 0 : assemblyState.CMtoklv / weights, 1, 99);
}

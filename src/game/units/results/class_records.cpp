/*
 * Keeps comd.Kdat, a table of kills and summed levels by class family, sorted by class id.
 */
#include <algorithm>
#include <iterator>

#include "game/rules/campaign/campaign.h"
#include "game/units/apply_result.h"
#include "records/ids/classes.h"

int getKdat(int classId) {
  const ClassRecord* const found = std::ranges::find(comd.Kdat, classId, &ClassRecord::classId);
  return found == std::end(comd.Kdat) ? -1 : static_cast<int>(found - comd.Kdat);
}

int addKdat(int classId) {
  if (const int known = getKdat(classId); known >= 0) return known;
  // Class 0 marks a free record; without one the defeat goes unrecorded.
  const int empty = getKdat(0);
  if (empty < 0) return -1;
  comd.Kdat[empty] = {.kills = 0, .classId = static_cast<std::uint16_t>(classId), .levelSum = 0};
  // Sorting moves records, so the new one is looked up again, and indices taken earlier may no
  // longer hold.
  std::ranges::sort(comd.Kdat, {}, &ClassRecord::classId);
  return getKdat(classId);
}

void KdatST(const STATUS* defeated) {
  if (defeated->classId < cls::kMonsterFirst || defeated->classId > cls::kCannon) return;
  const int place = addKdat(cls::family(defeated->classId));
  if (place < 0) return;
  ClassRecord& record = comd.Kdat[place];
  // A count of -1 is left alone, though the levels still add up.
  if (record.kills != -1 && record.kills < INT16_MAX) ++record.kills;
  record.levelSum =
      std::min<std::int64_t>(std::int64_t{record.levelSum} + defeated->level, 99'999'999);
}

/*
 * Brings the roster into line with the content packs that are available. Active units whose pack
 * is refused are sent away first, then the reserve is searched for guests who may return, and last
 * the music is shown or hidden to match. Both passes report refused units through sabDlSaveError
 * and ss32DlSaveErrorCount, which are cleared at the start of each run.
 */
#include "game/rules/campaign/pack_units.h"

#include <algorithm>
#include <iterator>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/music_flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "records/ids/stages.h"
#include "shell/data/content_packs.h"

namespace {

/// The pack that brings the unit's class, or -1.
int packOf(const STATUS& unit) {
  const int* found = std::ranges::find(gs32DLIndex, unit.classId);
  return found == std::end(gs32DLIndex) ? -1 : static_cast<int>(found - gs32DLIndex);
}

bool noteIfRestricted(const STATUS& unit) {
  const int pack = packOf(unit);
  if (pack < 0 || gCheckDlCharNo(unit.classId)) return false;
  // The mark is per pack but the count goes up per unit found, so two units of one pack give one
  // mark and a count of 2.
  sabDlSaveError[pack] = true;
  ++ss32DlSaveErrorCount;
  return true;
}

bool hasEarnedReturn(const STATUS& unit) {
  const int pack = packOf(unit);
  // Each pack has its own guest stage, numbered in the packs' order; a unit without a pack never
  // qualifies.
  const int row = pack < 0 ? -1 : DUNGEONgetNo(stage::kGuestFirst + pack);
  return row >= 0 && row < kStageCount && comd.stages[row].clears != 0;
}

void dismissRestrictedUnits() {
  for (int slot = 0; slot < comd.activeCount;) {
    if (noteIfRestricted(comd.roster[slot])) {
      leave_char(slot);
    } else {
      ++slot;
    }
  }
}

void recallGuests() {
  // The reserve fills the end of the roster, so the lower bound moves up as units come back.
  for (int slot = kRosterSize - 1; slot >= kRosterSize - comd.reserveCount;) {
    const STATUS& unit = comd.roster[slot];
    // The reserve closes the gap of a unit that comes back, so the same slot is looked at again.
    const bool cameBack = !noteIfRestricted(unit) && hasEarnedReturn(unit) && come_char(slot) == 0;
    if (!cameBack) --slot;
  }
}

}  // namespace

bool gLeaveDLData() {
  // The second scenario returns before anything is changed, the error records included.
  if (comd.scenario == 1) return false;
  std::ranges::fill(sabDlSaveError, false);
  ss32DlSaveErrorCount = 0;
  dismissRestrictedUnits();
  recallGuests();
  MusicShopAddMusicAppear();
  return ss32DlSaveErrorCount != 0;
}

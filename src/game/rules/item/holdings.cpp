// What the player's items and cleared stages amount to.
#include <algorithm>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/tables.h"
#include "records/id_range.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/stages.h"

namespace {

constexpr int kMapPieceCount = item::kMapPieces.last - item::kMapPieces.first + 1;
constexpr IdRange kStoryUnlockFlags = {1, 3000};

// Items and flags number the pieces in the same order, so a fixed offset links them.
int flagOfPiece(int itemId) { return itemId - item::kMapPieceBase + flag::kMapPieceBase; }

// Each piece has one flag, so a second copy adds nothing.
int flaggedPieces() {
  int count = 0;
  for (int id = flag::kMapPieceFirst; id <= flag::kMapPieceLast; ++id) count += f_get(id);
  return count;
}

void flagPiecesIn(std::span<const ITEM> items) {
  for (const ITEM& item : items) {
    if (item::kMapPieces.contains(item.id)) f_on(flagOfPiece(item.id));
  }
}

int piecesIn(std::span<const ITEM> items) {
  return static_cast<int>(std::ranges::count_if(
      items, [](const ITEM& item) { return item::kMapPieces.contains(item.id); }));
}

struct StageTally {
  int open = 0;
  int cleared = 0;
};

StageTally tallyStoryStages() {
  StageTally tally;
  for (const DUNGEON& stage : comd.stages) {
    if (!stage.present || stage::kUncountedStages.contains(stage.id)) continue;
    const stcDungeonDat* row = DUNGEONgetAD(stage.id);
    // Only stages unlocked by a flag in the story range count, so the three clear checks ignore
    // the others.
    if (!row || !kStoryUnlockFlags.contains(row->unlockFlag)) continue;
    ++tally.open;
    if (stage.clears != 0) ++tally.cleared;
  }
  return tally;
}

}  // namespace

// The result is 0 in every case; the effect is in the flags. Removing a piece clears its own flag
// but leaves kWholeMap as it is.
int TreasureMapCheck(int itemId, int remove) {
  if (!item::kMapPieces.contains(itemId)) return 0;
  if (remove) {
    f_off(flagOfPiece(itemId));
    return 0;
  }
  f_on(flagOfPiece(itemId));
  // The piece has to be flagged first, or the last one would be missing from the count.
  if (flaggedPieces() == kMapPieceCount) f_on(flag::kWholeMap);
  return 0;
}

int TreasureMapCheck2() {
  // Clearing first drops the flags of pieces that are no longer held.
  for (int id = flag::kMapPieceFirst; id <= flag::kMapPieceLast; ++id) f_off(id);
  for (int slot = 0; slot < kRosterSize; ++slot) {
    // Active members fill the roster from the front and reserves from the back: with 3 and 2, the
    // first three slots and the last two are in use.
    const bool inUse = slot < comd.activeCount || slot >= kRosterSize - comd.reserveCount;
    if (inUse) flagPiecesIn(comd.roster[slot].equipment);
  }
  flagPiecesIn(comd.bag);
  flagPiecesIn(comd.warehouse);

  const int pieces = flaggedPieces();
  if (pieces > 0) f_on(flag::kAnyMapPiece);
  if (pieces == kMapPieceCount) f_on(flag::kWholeMap);
  return pieces;
}

// Counts the items themselves, so duplicates add up, and looks only in the bag and on active
// members.
int TreasureMapCheck3() {
  int pieces = piecesIn(comd.bag);
  for (int slot = 0; slot < comd.activeCount; ++slot)
    pieces += piecesIn(comd.roster[slot].equipment);
  return pieces;
}

int EventItemCheck(int itemId, int remove) {
  if (item::kEventItems.contains(itemId)) (remove ? f_off : f_on)(itemId + flag::kEventItemOffset);
  return 0;
}

int DungeonClearCheck() {
  const auto [open, cleared] = tallyStoryStages();
  // With no open stage, 0 equals 0 and the check succeeds.
  return cleared == open;
}

int DungeonClearCheckPer() {
  const auto [open, cleared] = tallyStoryStages();
  // Half is rounded down: 7 open stages need 3 cleared, and a single one needs none.
  return cleared >= open / 2;
}

int DungeonClearRate() {
  const auto [open, cleared] = tallyStoryStages();
  // Rounded down as well: 2 of 3 gives 66. The test for 0 prevents a division by zero.
  return open == 0 ? 0 : cleared * 100 / open;
}

// The item world's random picks of items and of enemy classes.
#include <algorithm>
#include <span>

#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/units/apply_result.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/kinds.h"

namespace {

constexpr int kMaxItemCandidates = 1028;
constexpr int kUnpickedCategories[] = {kCategoryTreasure, kCategoryCertificate};

template <class Filter>
int pickItem(Filter accepts) {
  std::int16_t candidates[kMaxItemCandidates];
  int count = 0;
  for (const stcItemDat& row : gameTables().mitemdat) {
    // The caller's filter comes on top of these exclusions, which hold for every pick.
    if (!accepts(row) || row.picking == kPickedNever) continue;
    if (std::ranges::count(kUnpickedCategories, row.category) != 0) continue;
    candidates[count++] = row.id;
    // Stops as soon as the array is full; matching rows further down the table then have no
    // chance.
    if (count == kMaxItemCandidates) break;
  }
  // Scraps are returned without a random draw.
  return count == 0 ? item::kScraps : candidates[Frandom(count)];
}

/// The rows of that tier; none for a tier that the table lacks.
std::span<const FloorEnemyRow> candidatesOf(int tier) {
  const auto rows = gameTables().FLOORENEMYdat;
  const auto first = std::ranges::find(rows, tier, &FloorEnemyRow::tier);
  // Takes one unbroken run, so the rows of a tier must stand together in the table.
  const auto last =
      std::find_if(first, rows.end(), [=](const FloorEnemyRow& row) { return row.tier != tier; });
  return {first, last};
}

bool isUnlocked(int needs) {
  if (needs == kFloorEnemyAfterStory) return f_get(flag::kMainStoryCleared);
  // Any other need is met once getKdat finds the wayfarer class.
  return needs == kFloorEnemyAlways || getKdat(cls::kWayfarer) >= 0;
}

// Redraws until an unlocked row comes up, which gives all unlocked rows equal odds. A list that is
// not empty must hold at least one of them, or the loop does not end.
int pickClass(std::span<const FloorEnemyRow> candidates, int (*draw)(unsigned)) {
  if (candidates.empty()) return 0;
  while (true) {
    const FloorEnemyRow& candidate = candidates[draw(static_cast<unsigned>(candidates.size()))];
    if (isUnlocked(candidate.needs)) return candidate.classId;
  }
}

}  // namespace

int getRitem(int rank, int category) {
  // Ranks outside the range are moved to its nearest end: 0 becomes 1, and 50 becomes 39.
  rank = std::clamp(rank, 1, kLastOrdinaryRank);
  return pickItem([=](const stcItemDat& row) {
    return row.rank == rank && (category < 0 || row.category == category) &&
           row.picking != kPickedNotByExactRank;
  });
}

// A negative category is no wildcard here, unlike in getRitem, and items marked
// kPickedNotByExactRank may be picked.
int getRitem2(int rank, int category) {
  rank = std::clamp(rank, 1, kLastOrdinaryRank);
  return pickItem(
      [=](const stcItemDat& row) { return row.rank <= rank && row.category == category; });
}

int getRtk(int kind) { return pickClass(candidatesOf(kind), Frandom); }

// Uses the second generator, so working out a resident's looks in getHBst2 does not shift the main
// sequence of draws.
int getRtk2(int /*ignored*/) { return pickClass(candidatesOf(0), Frandom2); }

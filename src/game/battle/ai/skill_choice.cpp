// The planner's search for skills worth using: every skill is rated against every unit, its area is
// laid over the worthwhile ones, and the best placements are given a panel to be cast from.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/battle/ai/ranking.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/id_range.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/stage_bonus.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"

namespace {

// Bounds what one unit's skills add to the candidates, whose list is shared and has room for 2048.
constexpr int kBestPlacements = 64;
constexpr int kLongestAim = 4;
/// The shapes from this one on hang on the caster; the others are aimed at a panel.
constexpr int kFirstAnchoredShape = 10;
/// How many quarter turns of each aimed shape differ.
constexpr int kRotations[kFirstAnchoredShape] = {1, 4, 2, 4, 1, 4, 2, 1, 1, 4};
// Being negative, it keeps a geo symbol from being aimed at for itself and lowers the score of an
// area that covers one.
constexpr int kGeoSymbolValue = -100;

bool isForcedOut(int skillId) {
  const auto outside = [=](int first, int last) { return skillId < first || skillId > last; };
  switch (planTables.charmg) {
    case kOnlyPrizeSkill: return skillId != skill::kEnemyPrizeSkill;
    case kOnlyThiefSkills: return outside(skill::kThiefSkillFirst, skill::kThiefSkillLast);
    case kOnlyBladeCharms: return outside(skill::kBladeCharmFirst, skill::kBladeCharmLast);
    case kOnlyMimicSkills: return outside(skill::kMimicFirst, skill::kMimicLast);
    default: return false;
  }
}

/// Counts one of the bonus prizes as taken, if any is left.
bool claimPrize() {
  // BonusDeleteCnt holds the claims already made in this side's planning: with 2 prizes on the
  // list, a third claim fails.
  const auto prizes = std::count_if(bonus, bonus + kBonusPrizes,
                                    [](const BONUS& prize) { return prize.kind != kBonusNothing; });
  if (comd.mapKind != kMapItemWorld || prizes <= planTables.BonusDeleteCnt) return false;
  ++planTables.BonusDeleteCnt;
  return true;
}

std::span<const RangeCell> cellsOf(int shape) {
  // A shape beyond the table yields no cells, so placeOver makes no placement for it.
  if (shape >= ATmap.shapeCount) return {};
  return {ATmap.cells + ATmap.first[shape], ATmap.cells + ATmap.end[shape]};
}

/// As ATK_MAP::get_xz, but cheap enough for the innermost loop.
CellOffset turned(RangeCell cell, int rotation) {
  CellOffset offset{cell.dx, cell.dz};
  // Bit 0 is a quarter turn and bit 1 a half turn, so 3 applies both: (0, 2) becomes (2, 0), (0,
  // -2) and (-2, 0) for rotations 1, 2 and 3.
  if (rotation & 1) offset = {offset.dz, static_cast<std::int16_t>(-offset.dx)};
  if (rotation & 2) {
    offset.dx = -offset.dx;
    offset.dz = -offset.dz;
  }
  return offset;
}

/// Strikes the units that the caster's panel shields off a placement that hangs on the caster.
/// Returns false when nothing is left to cast.
bool applyPanelEffects(Placement& placement) {
  const int geoRow = geoRowAt(placement.x, placement.z);
  if (geoRow == 0) return true;
  if (geoEffectCount(geoRow, geo::kNoSkills)) return false;
  const bool noRanged = geoEffectCount(geoRow, geo::kNoRanged);
  const bool noMelee = geoEffectCount(geoRow, geo::kNoMelee);
  int shielded = 0;
  for (int i = 0; i < placement.unitCount; ++i) {
    const CHARACTER& unit = Bchr[placement.units[i]];
    const int distance = panelDistance(unit.cellX, unit.cellZ, placement.x, placement.z);
    if (noRanged ? distance > 1 : noMelee && distance == 1) {
      // The unit stays in the list with a value of 0; takeTargets drops it from the orders if the
      // panel at the path's end shields it.
      placement.values[i] = 0;
      ++shielded;
    }
  }
  return shielded < placement.unitCount;
}

bool canAimFrom(int x, int z, const Placement& aim, const stcMagicDat& row) {
  if (!isOnGrid(x, z)) return false;
  // Line kinds 1 and 2 need the caster and the aim in the same row or column.
  if ((aim.lineKind == 1 || aim.lineKind == 2) && x != aim.x && z != aim.z) return false;
  if (!skillBridges(row, get_hyq(x, z) - get_hyq(aim.x, aim.z))) return false;
  const int geoRow = geoRowAt(x, z);
  return geoRow == 0 || !(geoEffectCount(geoRow, geo::kNoSkills) ||
                          geoForbidsStrike(geoRow, panelDistance(x, z, aim.x, aim.z)));
}

class SkillSearch {
 public:
  SkillSearch(TACTICS& planner, int actor, int goalX, int goalZ)
      : planner_(planner),
        actor_(actor),
        unit_(Bchr[actor]),
        status_(*unit_.status),
        mode_(unit_.aiMode),
        move_(effectiveMoveRange(unit_)),
        goalX_(goalX),
        goalZ_(goalZ) {
    std::ranges::fill(occupant_, kNobody);
    for (int i = 0; i < kMaxUnits; ++i) {
      const CHARACTER& other = Bchr[i];
      // Leaving out the caster makes its present panel count as empty, so an area may cover that
      // panel without counting the caster. rateSkill puts it back for the prize skill and for
      // blade charms.
      if (i == actor || !standsOnMap(other) || tst_alive(other.status) == kFallen) continue;
      if (!cls::isStageSymbol(other.status->classId)) occupy(i);
    }
  }

  int run() {
    const int skills = std::clamp<int>(status_.skillCount, 0, kMaxSkills);
    planner_.placementCount = 0;
    // All slots are rated before any is placed: rating may add the caster to occupant_, and
    // placing reads that for every skill.
    for (int slot = 0; slot < skills; ++slot) rateSkill(slot);
    for (int slot = 0; slot < skills && !isFull(); ++slot) placeSkill(slot);

    std::uint16_t order[kMaxPlacements];
    rankByScore(planner_.placements, planner_.placementCount, order);
    int proposed = 0;
    for (int i = 0; i < std::min<int>(planner_.placementCount, kBestPlacements); ++i) {
      proposed += propose(planner_.placements[order[i]]);
    }
    return proposed;
  }

 private:
  void occupy(int index) {
    const CHARACTER& unit = Bchr[index];
    if (isOnGrid(unit.cellX, unit.cellZ)) occupant_[panelIndex(unit.cellX, unit.cellZ)] = index;
  }

  /// Null for a skill that needs another weapon.
  const stcMagicDat* usableRow(int slot) const {
    const stcMagicDat* row = MAGICgetAD(status_.skillIds[slot]);
    return row && (row->weaponType == 0 || row->weaponType == status_.weaponType) ? row : nullptr;
  }

  // Rating.

  void rateSkill(int slot) {
    const stcMagicDat* row = usableRow(slot);
    if (!row || inAnyRange(skill::kNeverPlanned, row->id)) return;
    if (row->id == skill::kEnemyPrizeSkill) {
      if (!claimPrize()) return;
      // Without this, listUnits could not find the caster as a target of its own skill.
      occupy(actor_);
    }
    if (isForcedOut(row->id)) return;
    if (planTables.charmg == kOnlyBladeCharms) occupy(actor_);
    // A monster that somebody could still wield rates no skill other than becoming a weapon.
    if (row->id != skill::kBecomeWeapon && possibleWielders(unit_) > 0) return;

    for (int i = 0; i < kMaxUnits; ++i) {
      const CHARACTER& other = Bchr[i];
      // Skipped units keep a worth of 0: no area is laid out for their sake, and one that covers
      // them gains and loses nothing.
      if (planTables.TAChp[i] <= 0 || !standsOnMap(other) || other.outOfPlay ||
          ignores(*row, other))
        continue;
      if (row->id == skill::kBecomeWeapon && !canWield(i)) continue;
      worth_[slot][i] = desirability(*row, status_.skillLevels[slot], other);
    }
  }

  bool ignores(const stcMagicDat& row, const CHARACTER& other) const {
    if (mode_ != kAiSentry && mode_ != kAiSniper) return false;
    if (geoEffectCount(other.geoNo, geo::kReverseDamage)) return false;
    if (isSupportSkill(row)) return true;
    if (mode_ == kAiSniper) return false;
    const int distance = panelDistance(unit_, other);
    // A sentry's skill with range 4 is rated against units up to 7 panels away, a sized spell up
    // to 8; a fixed shape with range 0 has no limit.
    return row.shape == 0 ? distance > 8 : row.range != 0 && distance > row.range + 3;
  }

  bool canWield(int index) const {
    if (mode_ == kAiNewWeaponMonster) {
      if (planTables.TACamd[index]) return false;
    } else if (mode_ != kAiWeaponMonster) {
      return true;
    } else if (unit_.aiWeaponCat >= kWeaponCategories ||
               planTables.TACamdWp[index][unit_.aiWeaponCat]) {
      return false;
    }
    const CHARACTER& wielder = Bchr[index];
    // A unit that has had its orders qualifies once its cell is the end of its path, because the
    // placement is laid over the cell where it stands now.
    return wielder.moveState == kNotMoved || (wielder.cellX == wielder.pathX[wielder.pathLen] &&
                                              wielder.cellZ == wielder.pathZ[wielder.pathLen]);
  }

  /// Harming a friend and helping a foe both count three times over.
  int desirability(const stcMagicDat& row, int level, const CHARACTER& other) const {
    if (cls::isGeoSymbol(other.status->classId)) return kGeoSymbolValue;
    const int harm = tst_magic(&row, level, &unit_, &other);
    if (!AInpc[unit_.side][other.side]) {
      // A harm of 10 to a friend becomes -30 and a harm of -10 becomes 10. A devoted caster raises
      // that 10 to 40, or to 60 for a unit with aiPriority.
      const int value = harm > 0 ? -3 * harm : -harm;
      const bool devoted =
          (mode_ == kAiFixedCaster || mode_ == kAiSupporter) && isSupportSkill(row);
      return devoted ? value * (other.aiPriority ? 6 : 4) : value;
    }
    const bool attacks = row.category == kSkillPhysical || row.category == kSkillSpell;
    if (attacks && (mode_ == kAiSniper || mode_ == kAiActing) &&
        !geoEffectCount(other.geoNo, geo::kReverseDamage)) {
      // The floor of 10 makes an attack worth placing for these modes even when the forecast is
      // zero or negative.
      return std::max(harm, 10);
    }
    return harm < 0 ? 3 * harm : harm;
  }

  // Placing.

  bool isFull() const { return planner_.placementCount == kMaxPlacements; }

  void placeSkill(int slot) {
    const stcMagicDat* row = usableRow(slot);
    if (!row) return;
    Placement blank{};
    blank.skillId = row->id;
    blank.skillSlot = slot;
    blank.lineKind = row->rangeKind;
    std::ranges::fill(blank.cellUnits, kNobody);
    int size = 1;
    if (row->shape != 0) {
      // The table counts shapes from 1 because 0 marks a spell of variable size.
      blank.shape = row->shape - 1;
      blank.range = row->range;
    } else {
      getMGwh(&status_, status_.skillLevels[slot]);
      // getMGwh leaves its results in the scratch values INT1 and INT2, so they are read before
      // another call can overwrite them.
      const int sizes = INT1;
      const int range = INT2;
      // With 3 sizes the draw gives shape 0, 1 or 2, which is charged as size 1, 2 or 3. One size
      // is drawn per search; the others are not tried.
      blank.shape = Frandom(sizes);
      blank.range = range + tst_skill_val(&status_, skill::kSpellReach);
      size = blank.shape + 1;
    }
    if (get_magicsp(&status_, row->id, size) > status_.sp) return;
    for (int i = 0; i < kMaxUnits; ++i) {
      if (worth_[slot][i] > 0) placeOver(Bchr[i], blank, *row);
    }
  }

  /// Tries each cell of the area on the target, in each rotation.
  void placeOver(const CHARACTER& target, const Placement& blank, const stcMagicDat& row) {
    const int rotations = blank.shape < kFirstAnchoredShape ? kRotations[blank.shape] : 4;
    for (int rotation = 0; rotation < rotations; ++rotation) {
      for (const RangeCell cell : cellsOf(blank.shape)) {
        if (isFull()) return;
        const auto [dx, dz] = turned(cell, rotation);
        // The aim is the target minus the turned cell: a target at (5, 5) under the cell (1, 0)
        // puts the aim at (4, 5). Cells of the second kind are skipped because listUnits wants
        // them free of units.
        if (cell.flag == kRangeSecondKind || !isOnGrid(target.cellX - dx, target.cellZ - dz))
          continue;
        // Built in place in the next free entry. The count grows after listUnits has accepted it,
        // so a refused placement is overwritten by the next.
        Placement& placement = planner_.placements[planner_.placementCount];
        placement = blank;
        placement.x = target.cellX - dx;
        placement.z = target.cellZ - dz;
        placement.rotation = rotation;
        if (!listUnits(placement, row)) continue;
        score(placement);
        ++planner_.placementCount;
      }
    }
  }

  bool canLandOn(int x, int z) const {
    if (comd.basePresent && cellAt(comd.basePos.x) == x && cellAt(comd.basePos.z) == z)
      return false;
    return isOpenGround(x, z) && occupant_[panelIndex(x, z)] == kNobody;
  }

  /// Returns false for a placement that is impossible or hits nobody.
  bool listUnits(Placement& placement, const stcMagicDat& row) const {
    const int originHeight = aposh[panelIndex(placement.x, placement.z)];
    const auto cells = cellsOf(placement.shape);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const auto [dx, dz] = turned(cells[i], placement.rotation);
      const int x = placement.x + dx;
      const int z = placement.z + dz;
      if (!isOnGrid(x, z)) continue;
      const int drop = aposh[panelIndex(x, z)] - originHeight;
      // One landing cell that is blocked or fails the height test rules out the whole placement,
      // while a struck cell that fails it is just passed over.
      if (cells[i].flag == kRangeSecondKind) {
        if (!canLandOn(x, z) || !skillBridges(row, drop)) return false;
        continue;
      }
      const int unit = occupant_[panelIndex(x, z)];
      if (unit == kNobody || !skillBridges(row, drop)) continue;
      if (row.id == skill::kBecomeWeapon && Bchr[unit].visualKind != kVisualHumanoid) continue;
      // units is packed while cellUnits keeps the index of the cell, so the same index means
      // different things in the two lists.
      if (placement.unitCount < kMaxPlanTargets) placement.units[placement.unitCount++] = unit;
      if (i < kMaxPlanTargets) placement.cellUnits[i] = unit;
    }
    return placement.unitCount > 0;
  }

  void score(Placement& placement) const {
    int sum = 0;
    for (int i = 0; i < placement.unitCount; ++i) {
      const int value = worth_[placement.skillSlot][placement.units[i]];
      // Worths of 30 and -45 are stored as 30 and 0 but sum to -15, and propose then drops the
      // placement.
      placement.values[i] = std::max(value, 0);
      sum += value;
    }
    placement.score = std::clamp(sum, INT16_MIN, INT16_MAX);
  }

  // Proposing.

  /// A unit that closes in may stand on any panel that it reaches, if not in this turn.
  bool wouldWalkTo(int x, int z) const {
    const int step = reachSearch.apos2[panelIndex(x, z)];
    return step <= move_ || (mode_ == kAiActing && step < kPassableUnit);
  }

  std::optional<CellPos> findStand(Placement& placement, const stcMagicDat& row) const {
    // A skill that hangs on the caster is cast from the placement's own panel, so there is no
    // stand to search for.
    if (placement.shape >= kFirstAnchoredShape) {
      if (!wouldWalkTo(placement.x, placement.z) || !applyPanelEffects(placement)) return {};
      return CellPos{placement.x, placement.z};
    }
    const bool farFirst = mode_ == kAiSentry || mode_ == kAiSniper || mode_ == kAiFixedCaster;
    const int offsets = offsetsWithin(std::min<int>(placement.range, kLongestAim));
    for (int i = 1; i < offsets; ++i) {
      // Far first, the list is read from its end down to entry 1: with 13 offsets, i = 1 reads
      // entry 12. The first panel that fits is taken, so this order decides between a near and a
      // distant stand.
      const auto [dx, dz] = xyd[farFirst ? offsets - i : i];
      const int x = placement.x + dx;
      const int z = placement.z + dz;
      // canAimFrom checks the grid first, which wouldWalkTo relies on for its index.
      if (canAimFrom(x, z, placement, row) && wouldWalkTo(x, z)) {
        return CellPos{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(z)};
      }
    }
    return {};
  }

  bool straysFromGoal(CellPos stand) const {
    if (!isOnGrid(goalX_, goalZ_)) return false;
    const int extraSteps = reachSearch.apos2[panelIndex(goalX_, goalZ_)] -
                           reachSearch.apos2[panelIndex(stand.x, stand.z)];
    // Looser than for weapons: a stand may differ from the destination by 2 steps and lie 2 panels
    // from it.
    return std::abs(extraSteps) > 2 || panelDistance(stand.x, stand.z, goalX_, goalZ_) > 2;
  }

  int distanceBonus(int distance) const {
    if (mode_ == kAiSniper) return 50 * distance;
    const bool closesIn =
        mode_ == kAiSupporter || mode_ == kAiNewWeaponMonster || mode_ == kAiWeaponMonster;
    // With a move of 5, an aim 2 panels away gives 50 * 3 = 150, and one 5 or more panels away
    // gives nothing.
    return closesIn ? 50 * std::max(move_ - distance, 0) : 0;
  }

  bool propose(Placement& placement) {
    if (placement.score <= 0) return false;
    const stcMagicDat& row = *MAGICgetAD(placement.skillId);
    const std::optional<CellPos> stand = findStand(placement, row);
    if (!stand || straysFromGoal(*stand)) return false;
    const int step = reachSearch.apos2[panelIndex(stand->x, stand->z)];
    // A waiting unit casts support skills from where it stands or not at all.
    if (mode_ == kAiWaiting && isSupportSkill(row) && step != 0) return false;

    Candidate cast{};
    cast.actor = actor_;
    cast.x = stand->x;
    cast.z = stand->z;
    cast.step = step;
    cast.facingCode = placement.rotation;
    cast.skillId = placement.skillId;
    cast.aimX = placement.x;
    cast.aimZ = placement.z;
    cast.shape = placement.shape;
    cast.targetCount = placement.unitCount;
    std::ranges::copy(placement.units, cast.targets);
    std::ranges::copy(placement.values, cast.percents);
    std::ranges::copy(placement.cellUnits, cast.cellUnits);
    // A score of 40 gives 3 * 40 + 100 = 220 in reach and 40 beyond it, before the bonus for
    // distance.
    cast.score = scoreByReach(placement.score, step <= move_) +
                 distanceBonus(panelDistance(cast.x, cast.z, cast.aimX, cast.aimZ));
    // A full list returns false, so run counts the candidates that were really added.
    return planner_.propose(cast);
  }

  TACTICS& planner_;
  const int actor_;
  const CHARACTER& unit_;
  const STATUS& status_;
  const int mode_;
  const int move_;
  const int goalX_;
  const int goalZ_;
  std::uint8_t occupant_[kMapCells * kMapCells];
  /// What each skill slot is worth against each unit.
  std::int16_t worth_[kMaxSkills][kMaxUnits] = {};
};

}  // namespace

// The search object lives for this one call, so ratings and occupants of one unit do not reach the
// next.
int TACTICS::use_magic(int n, int x0, int z0) { return SkillSearch(*this, n, x0, z0).run(); }

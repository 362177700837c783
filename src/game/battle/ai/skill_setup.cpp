// Working out a skill's targets at the moment that it is used.
#include "game/battle/ai/attack_maps.h"
#include "game/battle/ai/planner.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/combat/result.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "records/ids/classes.h"
#include "records/ids/skills.h"

namespace {

/// The caster's height is not a whole number, as the ground's is.
constexpr float kHeightTolerance = 0.5f;

struct AreaCell {
  int index;
  int x;
  int z;
  int kind;
  // Ground height of the cell minus the caster's height. Negative values are held against
  // heightUp, the others against heightDown.
  float drop;
};

void restart(RESULT& result, int actor, int skillId) {
  // These three values must outlive the reset, so they are saved before it and put back after it.
  const auto chain = result.chain;
  const auto addedSkill = result.addedSkill;
  const auto counterBanner = result.counterBanner;
  result.reset();
  result.chain = chain;
  result.addedSkill = addedSkill;
  result.counterBanner = counterBanner;
  result.actors[0] = actor;
  result.actorCount = 1;
  result.skillId = skillId;
}

void turnCaster(RESULT& result, CHARACTER& caster, const stcMagicDat& row, int quarterTurns) {
  if (row.range != 0) {
    caster.facing = result.facing = getMU(result.aimX, result.aimZ, static_cast<int>(caster.pos.x),
                                          static_cast<int>(caster.pos.z));
    return;
  }
  // The mask folds the turn count into 0 to 3, so 5 becomes 1.
  result.facing = facingOfCode(quarterTurns & 3);
  // A planFacing outside 0 to 3 leaves the caster as it stands, while the result still gets its
  // facing.
  if (caster.planFacing >= 0 && caster.planFacing <= 3) {
    caster.facing = facingOfCode(caster.planFacing);
  }
}

bool isBlocked(const AreaCell& cell, const stcMagicDat& row) {
  // An ordinary cell never blocks the skill. If it lies too high or too low, collectTargets just
  // finds no target there.
  if (cell.kind == kRangeOrdinary) return false;
  if (!skillBridges(row, cell.drop, kHeightTolerance)) return true;
  if (cell.kind != kRangeSecondKind) return false;
  const auto holds = [&](bool present, GroundPoint at) {
    return present && cellAt(at.x) == cell.x && cellAt(at.z) == cell.z;
  };
  return holds(comd.basePresent, comd.basePos) || holds(comd.gatePresent, comd.gatePos) ||
         holds(comd.gate2Present, comd.gate2Pos) || !isOpenGround(cell.x, cell.z);
}

/// Returns false when somebody stands on a cell that must be free.
bool collectTargets(RESULT& result, const CHARACTER& caster, const stcMagicDat& row,
                    const AreaCell& cell) {
  for (int i = 0; i < kMaxUnits; ++i) {
    const CHARACTER& unit = Bchr[i];
    if (!standsOnMap(unit) || unit.cellX != cell.x || unit.cellZ != cell.z) continue;
    if (tst_alive(unit.status) == kFallen || cls::isStageSymbol(unit.status->classId)) continue;
    if (&unit == &caster && !isSupportSkill(row)) continue;
    // A cell of this kind must be free. The caster was skipped above for skills that are not
    // support skills, so it does not occupy its own cell then.
    if (cell.kind == kRangeSecondKind) return false;

    // Being out of reach or finding the list full drops only this unit and does not fail the
    // skill.
    if (!skillBridges(row, cell.drop) || result.targetCount == kMaxTargets) continue;
    if (geoForbidsStrike(caster.geoNo, panelDistance(caster, unit))) continue;
    if (row.id == skill::kBecomeWeapon && unit.visualKind != kVisualHumanoid) continue;
    result.target[result.targetCount++] = i;
    // Shapes may have more cells than cellUnit takes, so a unit on a later cell is a target
    // without an entry here.
    if (cell.index < kMaxTargets) result.cellUnit[cell.index] = i;
    --result.emptyCells;
  }
  return true;
}

}  // namespace

// With heightUp 16 and a tolerance of 0.5, a drop of -16.4 passes and one of -17 fails.
bool skillBridges(const stcMagicDat& row, float drop, float tolerance) {
  return drop < 0 ? -drop <= row.heightUp + tolerance : drop <= row.heightDown + tolerance;
}

bool isSupportSkill(const stcMagicDat& row) {
  return row.category == kSkillHeal || row.category == kSkillBoost;
}

// Returns 0 if the skill can be used and 1 if not. An unknown skill or shape leaves the result
// untouched, but later failures leave it refilled and the caster possibly turned.
int use_waza(RESULT* result, int n, int skill, int shape, int x, int z, int dir) {
  const stcMagicDat* row = skill != skill::kPlainAttack ? MAGICgetAD(skill) : nullptr;
  if (!row || shape < 0 || shape >= ATmap.shapeCount) return 1;
  CHARACTER& caster = Bchr[n];
  restart(*result, n, skill);
  turnCaster(*result, caster, *row, dir);

  bool blocked = false;
  for (int i = ATmap.first[shape]; i < ATmap.end[shape]; ++i) {
    ATmap.get_xz(i, dir, x, z);
    // get_xz answers through the shared INT operands, so they are copied at once.
    AreaCell cell{i - ATmap.first[shape], INT1, INT2, INT3, 0};
    cell.drop = get_hyq(cell.x, cell.z) - caster.pos.y;
    if (cell.index == 0) {
      result->aimX = middleOfCell(cell.x);
      result->aimZ = middleOfCell(cell.z);
    }
    // Counted before collectTargets runs, because that takes one off for each target it finds.
    if (cell.kind != kRangeSecondKind) ++result->emptyCells;
    blocked |= isBlocked(cell, *row);
    // The call stands on the right of |=, so it runs even when the skill is already blocked, and
    // the target list is filled as far as possible.
    blocked |= !collectTargets(*result, caster, *row, cell);
  }
  if (blocked || result->targetCount == 0) return 1;
  // The count was checked above, so target 0 exists. A unit whose weaponTurns is still running is
  // refused.
  return skill == skill::kBecomeWeapon && Bchr[result->target[0]].status->weaponTurns != 0;
}

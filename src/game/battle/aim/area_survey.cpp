/*
 * Checks the area of the skill being aimed and records both its targets and the reasons that speak
 * against it. surveyArea walks the shape's entries in ATmap and hands each cell to checkGround,
 * then to checkUnit once for every living, pickable unit on it. No finding ends the walk, so the
 * flags of several cells add up in one AreaSurvey. Shape, turn and height limits come from the
 * global aimedSkill, which must be set beforehand.
 */
#include "game/battle/aim/area_survey.h"

#include "game/battle/ai/attack_maps.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/entry.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/combat/result.h"
#include "game/rules/scratch.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/map_unit.h"
#include "records/ids/geo_effects.h"
#include "shell/script_operands.h"

namespace {

struct AreaCell {
  int x;
  int z;
  int kind;   ///< A RangeCellFlag.
  int place;  ///< In the shape.
  bool withinHeight;
};

bool isShielded(const CHARACTER& caster, const CHARACTER& unit) {
  const int distance = cellDistance(caster, unit);
  // At distance 0 neither effect applies, so the caster is never shielded from itself.
  return (distance == 1 && geoEffectCount(caster.geoNo, geo::kNoMelee)) ||
         (distance > 1 && geoEffectCount(caster.geoNo, geo::kNoRanged));
}

void checkGround(AreaSurvey& survey, const AreaCell& cell) {
  if (cell.kind == kRangeCentre) {
    survey.badHeight |= !cell.withinHeight;
    survey.offMap |= !isOnGrid(cell.x, cell.z);
  } else if (cell.kind == kRangeSecondKind) {
    survey.badPlacement |=
        holdsBaseOrGate(cell.x, cell.z) || !isOpenGround(cell.x, cell.z) || !cell.withinHeight;
  }
}

void checkUnit(AreaSurvey& survey, const AreaCell& cell, const CHARACTER& caster, int index) {
  // The order decides which reason is recorded: a shielded unit that is also beyond the height
  // sets unitShielded alone. Targets past kMaxTargets are dropped without a flag.
  if (cell.kind == kRangeSecondKind) {
    survey.badPlacement = survey.placementOccupied = true;
  } else if (isShielded(caster, Bchr[index])) {
    survey.unitShielded = true;
  } else if (!cell.withinHeight) {
    survey.unitBeyondHeight = true;
  } else if (survey.targetCount < kMaxTargets) {
    survey.targetCells[survey.targetCount] = cell.place;
    survey.targets[survey.targetCount++] = index;
  }
}

}  // namespace

bool isWithinSkillHeight(const CHARACTER& caster, int x, int z) {
  // The difference is a whole number, so no tolerance is added as in use_waza.
  const int drop = get_hyq(x, z) - float_int(caster.pos.y);
  return drop < 0 ? -drop <= aimedSkill.MGhu : drop <= aimedSkill.MGhd;
}

AreaSurvey surveyArea(const CHARACTER& caster, int x, int z, bool includesCaster) {
  AreaSurvey survey;
  for (int entry = ATmap.first[aimedSkill.MGss]; entry < ATmap.end[aimedSkill.MGss]; ++entry) {
    ATmap.get_xz(entry, aimedSkill.MGrot, x, z);
    AreaCell cell{INT1, INT2, INT3, entry - ATmap.first[aimedSkill.MGss], false};
    cell.withinHeight = isWithinSkillHeight(caster, cell.x, cell.z);
    if (cell.place == 0) {
      survey.firstX = cell.x;
      survey.firstZ = cell.z;
    }
    checkGround(survey, cell);

    for (int i = 0; i < kMaxUnits; ++i) {
      const CHARACTER& unit = Bchr[i];
      if (!isPickable(unit) || tst_alive(unit.status) == kFallen) continue;
      if (unit.cellX != cell.x || unit.cellZ != cell.z) continue;
      if (&unit == &caster && !includesCaster) continue;
      checkUnit(survey, cell, caster, i);
    }
  }
  return survey;
}

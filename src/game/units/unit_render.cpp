/*
 * Draws units at a depth fitted to the ground beside them, clears units off the map, and packs a
 * unit into a short record. chr_render keeps its result in the object's renderCache, so the ground
 * is probed again just when something that matters has changed. The other functions work on
 * CHARACTER units directly and do not use that cache.
 */
#include "game/units/unit_render.h"

#include "game/map/ground.h"
#include "game/rules/spell_list.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/status.h"

namespace {

struct Neighbour {
  int dx;
  int dz;
};

/// The two sides of a cell that lie toward the camera, by getWr. The second decides a tie.
constexpr Neighbour kSidesToTest[4][2] = {
    {{-1, 0}, {0, -1}}, {{0, 1}, {-1, 0}}, {{0, 1}, {1, 0}}, {{1, 0}, {0, -1}}};

constexpr float kProbeDistance = 6;
constexpr float kLowestStep = 2;
constexpr float kCloseToEdge = 8;
constexpr int kDepthPerUnit = 15;

/// Beside a step the depth shrinks with the distance to it, so that the sprite stays behind it.
int depthBesideSteps(const AO& object, int quadrant, int baseDepth) {
  const int extra = baseDepth == 100 || baseDepth == 310 ? 20 : 0;
  int depth = baseDepth;
  for (const auto [dx, dz] : kSidesToTest[quadrant]) {
    const float height =
        get_hy(object.pos.x + dx * kProbeDistance, object.pos.z + dz * kProbeDistance, kAnyLayer);
    // Up is negative, so higher ground has the smaller value: with groundY 0, a probe of -1 is
    // ignored and one of -2 counts as a step.
    if (height > object.groundY - kLowestStep) continue;
    const float inCell =
        dx != 0 ? object.pos.x - object.cellX * kCellSize : object.pos.z - object.cellZ * kCellSize;
    const bool lowSide = dx + dz < 0;
    const float toEdge = lowSide ? inCell : kCellSize - inCell;
    if (lowSide ? toEdge <= kCloseToEdge : toEdge < kCloseToEdge) {
      // Three units from the edge gives 45, or 65 with the extra. A later side overwrites an
      // earlier one.
      depth = static_cast<int>(toEdge * kDepthPerUnit + extra);
    }
  }
  return depth;
}

}  // namespace

// A hidden object is not drawn and leaves the cache as it was; the caller gets its base depth
// back.
int chr_render(AO* object, int baseDepth) {
  if (!object->visible) return baseDepth;
  const int quadrant = getWr(&BWadm);
  auto& cache = object->renderCache;
  const bool unchanged = cache.quadrant == quadrant && cache.baseDepth == baseDepth &&
                         cache.x == object->pos.x && cache.z == object->pos.z;
  // During a zoom or a move the depth is worked out every time, even if the position compares
  // equal.
  if (!unchanged || sceneObjects.MAPzoomT != 0 || object->moveFrames != 0) {
    const int depth =
        object->GetClip() ? depthBesideSteps(*object, quadrant, baseDepth) : baseDepth;
    cache = {quadrant, depth, baseDepth, object->pos.x, object->pos.z};
  }
  object->render(&BWadm, cache.depth);
  return cache.depth;
}

void all_char_del(int mode) {
  for (CHARACTER& unit : Bchr) {
    if (mode == kReleaseEveryUnit) {
      unit.destroy2();
    } else if (mode == kRemoveEveryUnit ||
               (mode == kRemoveAllButParty && unit.side != kSidePlayer)) {
      unit.destroy();
    }
  }
}

void save_chrs(CHR_SAVE* record, const CHARACTER* unit) {
  *record = {};
  record->classId = unit->status->classId;
  record->level = unit->status->level;
  record->side = unit->side;
  record->cellX = cellAt(unit->pos.x);
  record->cellZ = cellAt(unit->pos.z);
  // Degrees become quarter turns, 270 to 3, the reverse of what SetChar does.
  record->quarterTurns = unit->facing / 90;
  record->mapLayer = unit->mapLayer;
  record->aiMode = unit->aiMode;
  record->rank = unit->rank;
  record->appearCondition = unit->appearCondition;
  record->geoCode = unit->geoCode;
  record->spellLevel = unit->spellLevel;
  record->aiModeTimer = unit->aiModeTimer;
  for (int i = 0; i < kEquipmentSlots; ++i) {
    const int spell = unit->lentSpells[i];
    record->itemIds[i] = unit->status->equipment[i].id;
    // Lent spells are numbered from 1, so 1 reads EDmgsel[0]. Anything outside 1 to EDmgs is
    // stored as 0.
    record->spellIds[i] = spell >= 1 && spell <= EDmgs ? EDmgsel[spell - 1] : 0;
    record->savedWords[i] = unit->savedWords[i];
  }
}

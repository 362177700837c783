/*
 * Runs the change of turn as a state machine, one call per frame, with ETstep naming the current
 * step and the ending record carrying progress from frame to frame. Colours spread and warps are
 * listed first, then units are handled a few at a time, and the level-ups they earned are played
 * out one unit after another. At most one pair of enemies fuses, clones appear, and the next turn
 * is counted and announced. A panel or rule that ends the battle sets another battle mode, and
 * EndTurn returns 1 so that the caller stops calling.
 */
#include "game/battle/stage/turn_end.h"

#include <algorithm>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/floor_events.h"
#include "game/battle/stage/hidden_stages.h"
#include "game/battle/stage/results.h"
#include "game/battle/stage/stage_clear.h"
#include "game/battle/stage/turn_effects.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/fusion.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/placement.h"
#include "game/units/scene_objects.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"

namespace {

/// The values of ETstep.
enum Step { kPanels, kUnits, kLevelUps, kFusion, kClones, kNextTurn };

constexpr int kUnitsPerFrame = 2;
constexpr int kFusionEffect = 18;
constexpr int kLastTurn = 999;
constexpr int kTimedRoomTurns = 3;

// Levels owed to one unit by its panel, handed out over several frames by grow.
struct LevelGain {
  int levels;
  int frames;  ///< Left. The last may have no level to give.
  bool pending;
};

// Lives across calls of EndTurn and is wiped by startEnding. The gains are indexed like Bchr, and
// nextUnit is a cursor shared by the unit step and the level-up step.
struct {
  int nextUnit;
  LevelGain gains[kMaxUnits];
  /// The two that are fusing, or null.
  CHARACTER* fusing[2];
  STATUS fusedRecord;
} ending;

bool takesPart(const CHARACTER& unit) {
  return unit.active && unit.status && !cls::isStageSymbol(unit.status->classId);
}

void startEnding() {
  ending = {};
  // The colours must spread before the warp cells are listed, because the list is drawn from the
  // panels' effects as they stand now.
  spreadGeoColours();
  listWarpCells();
  for (STATUS& member : activeUnits()) member.savedMoveState = member.savedActState = 0;
  ETstep = kUnits;
}

/// Returns true when the unit's panel ends the battle.
bool decidesBattle(const CHARACTER& unit) {
  // Game over is tested first, so it wins where a panel has both effects. It also strikes through
  // an enemy standing there, while stage clear needs a unit of the player's side.
  if (unit.geoSymbol || unit.side > kSideEnemy) return false;
  if (geoEffectCount(unit.geoNo, geo::kGameOver)) {
    startGameOver();
    return true;
  }
  if (unit.side != kSidePlayer || !geoEffectCount(unit.geoNo, geo::kStageClear)) return false;
  AreaClear();
  return true;
}

/// Returns true when the battle ends by it.
bool endUnitTurn(CHARACTER& unit, LevelGain& gain) {
  // The warp comes before the panel is read, so the unit is judged, healed or levelled by the cell
  // where it arrives.
  runUnitTimers(unit);
  warpUnit(unit);
  if (decidesBattle(unit)) return true;
  sufferPoison(unit);
  if (const int levels = levelsFromPanel(unit); levels >= 0) {
    // With 10 levels per frame, 25 levels would take 3 frames of 10, 10 and 5. A gain of 0 still
    // takes one frame, in which the stats are made anew.
    gain = {levels, levels / kLevelsPerFrame + 1, true};
  }
  applyLastingEffects(unit);
  clearTurnMarks(unit);

  if (unit.status->hp <= 0) {
    get_Statuss3(unit.cellX, unit.cellZ);
    learn_EGmagics3(unit.cellX, unit.cellZ);
    // A unit with a gain pending is left alone here, as runLevelUps refreshes it once its levels
    // are in.
    SubAddHobit(&unit, 0);
  } else if (!gain.pending) {
    refreshOnPanel(unit);
  }
  return false;
}

/// Returns true when the battle ends.
bool runUnits() {
  // The cursor moves on before a unit is handled, so the next frame resumes behind it. Empty slots
  // cost nothing towards the two per frame. A unit struck by doom counts, but the frame goes on to
  // the next one.
  int handled = 0;
  while (ending.nextUnit < kMaxUnits) {
    const int index = ending.nextUnit++;
    CHARACTER& unit = Bchr[index];
    if (!takesPart(unit)) continue;
    ++handled;
    if (meetsDoom(unit)) continue;
    if (endUnitTurn(unit, ending.gains[index])) return true;
    if (handled >= kUnitsPerFrame) return false;
  }
  // The level-up step walks the same slots with this cursor and has to start at the first.
  ending.nextUnit = 0;
  ETstep = kLevelUps;
  return false;
}

// Levels are raised by setting the experience that the target level needs and making the stats
// from it. The panel's stat boost is left out until the last frame, so the steps in between are
// built on plain stats.
void grow(CHARACTER& unit, LevelGain& gain) {
  STATUS& status = *unit.status;
  const int levels = std::min(gain.levels, kLevelsPerFrame);
  gain.levels -= levels;
  status.exp = get_xp(status.classRow, status.level + levels);
  unit.statBoost = --gain.frames == 0 ? get_status_boost(&unit) : 0;
  makestatus(&status, unit.statBoost, 1);
  get_status_mvboost(&unit);
}

void runLevelUps() {
  for (; ending.nextUnit < kMaxUnits; ++ending.nextUnit) {
    CHARACTER& unit = Bchr[ending.nextUnit];
    LevelGain& gain = ending.gains[ending.nextUnit];
    if (!gain.pending || tst_alive2(&unit) == kFallen) continue;
    // Returning without moving the cursor brings the same unit back next frame until its frames
    // run out. The frame after that shows the level-up and clears the mark.
    if (gain.frames > 0) return grow(unit, gain);
    get_eef(&unit, 0);
    unit.set_RenderHp(unit.status->hp, 0);
    unit.LvupAnm(0, false);
    gain.pending = false;
    return;
  }
  ETstep = kFusion;
}

bool wouldFuse(const CHARACTER& unit) {
  return takesPart(unit) && unit.side == kSideEnemy && unit.holderIdx < 0 && !unit.nonFusing &&
         !cls::isTreasure(unit.status->classId) && !cls::isGeoSymbol(unit.status->classId) &&
         tst_alive(unit.status) != kFallen && geoEffectCount(unit.geoNo, geo::kFusion);
}

bool drawFusingPair() {
  CHARACTER* candidates[kMaxUnits];
  int count = 0;
  for (CHARACTER& unit : Bchr) {
    if (wouldFuse(unit)) candidates[count++] = &unit;
  }
  // The redraw below ends only when a second candidate exists, so a lone one must leave here.
  if (count < 2) return false;
  auto& [first, second] = ending.fusing;
  first = second = candidates[Frandom(count)];
  while (second == first) second = candidates[Frandom(count)];
  fusionWork.fus_step = 0;
  return true;
}

void runFusion() {
  // The first call draws the pair, later calls poll fus_chsr_st until it reports the end of the
  // show. If no pair is found, the step is passed over.
  const auto [first, second] = ending.fusing;
  if (!first) {
    if (!drawFusingPair()) ETstep = kClones;
    return;
  }
  if (!fus_chsr_st(first, second, &ending.fusedRecord, 1)) return;
  CHARACTER* survivor = fus_chsr(first, second, &ending.fusedRecord, 0);
  fusionWork.fus_step = 0;
  survivor->LvupAnm(0, false);
  playEffectOver(*survivor, kFusionEffect, 4, 120);
  ETstep = kClones;
}

void announceTurn() {
  if (comd.mapKind != kMapItemWorld) JudgeAnotherStage(0, comd.turn - JudgeMode, -1);
  // The checks are ranked: a met victory rule hides a floor event, which hides the time limit, and
  // the banner appears when none applies.
  if (isVictoryRuleMet()) {
    AreaClear();
  } else if (SetItemBattleEvent()) {
    sharedClocks.JNtime = 0;
    set_Amode(amode::kFloorEvent);
  } else if (f_get(flag::kTimedRoom) && comd.turn >= kTimedRoomTurns) {
    script.talkjobset(talk::kRoomTimeUpBase + 1000 * comd.roomKind, 0, 0, nullptr);
    set_Amode(amode::kTurnEnd);
  } else {
    mes_call2(kBannerPlayerPhase, 0);
  }
}

void startNextTurn() {
  get_tks();
  get_Statuss();
  learn_EGmagics(0);
  // The count rises before the announcement, so the timed room closes as its third turn would
  // begin. It stops at 999.
  if (comd.turn < kLastTurn) ++comd.turn;
  // The field mode is set first as the default; announceTurn may replace it with victory, an event
  // or the end of the turn. With no player unit on the map or in the base, nothing is announced.
  set_Amode(amode::kField);
  if (sideCounts.Npcs[kSidePlayer] + comd.unitsInBase > 0) announceTurn();
  sceneObjects.Bcp.setview(1);
  f_off(flag::kEnemyPhase);
  sceneObjects.CameraMode = 0;
  ETstep = kPanels;
}

}  // namespace

// Steps hand over by setting ETstep, so a finished step is followed by the next one in a later
// frame. Only the unit step and the last step can return 1.
int EndTurn() {
  switch (ETstep) {
    case kPanels: startEnding(); break;
    case kUnits: return runUnits();
    case kLevelUps: runLevelUps(); break;
    case kFusion: runFusion(); break;
    case kClones:
      cloneUnits();
      ETstep = kNextTurn;
      break;
    case kNextTurn: startNextTurn(); return 1;
  }
  return 0;
}

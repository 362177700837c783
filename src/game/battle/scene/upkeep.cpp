/*
 * Steps and draws the units, actors and markers of the map once per frame. updateUnits walks Bchr
 * a single time: it counts the living by side, runs the unit's own step, settles it if it has just
 * vanished, and draws it if it is still active. Settling drops a carried stack, pays out a broken
 * chest or may leave a new one. What depends on the whole walk comes after it: the panel colours,
 * the end of a pirate raid and the fade of carried units. sideCounts.Npcs is only partly filled
 * during the walk, so code called from inside it must leave those counts as it found them.
 */
#include "game/battle/scene/upkeep.h"

#include <algorithm>
#include <array>

#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/chests.h"
#include "game/battle/stage/hidden_stages.h"
#include "game/battle/stage/stage_clear.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/combat/result.h"
#include "game/rules/id_range.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "game/units/placement.h"
#include "game/units/results/rewards.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "game/units/unit_render.h"
#include "library/anim/play_manager_3d.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "library/sound/sound_object.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "records/kinds.h"
#include "records/status.h"
#include "records/tables/stages.h"
#include "shell/achievements.h"
#include "shell/draw/colors.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/battle_scene.h"
#include "texts/placement.h"
#include "ui/name_language.h"

namespace {

constexpr int kMarkerDepthOffset = 50;
constexpr int kFadeFrames = 20;
constexpr int kPirateKingCrew = 18;
/// The title types that the hero wins from that crew.
constexpr int kPirateTitle = 4;
constexpr int kSecondScenarioPirateTitle = 5;

/// The CorrectType of a camera that is leaving the far distance.
constexpr int kLeavingFar = 2;
/// How much higher each level of a stack is drawn, by CorrectType and TowerT.
constexpr float kStackLift[3][12] = {
    {0, 0, 0.785714f, 1.571429f, 2.357143f, 3.928571f, 5.5f, 7.857143f, 10.214286f, 10.214286f,
     10.214286f, 10.214286f},
    {0, 0, 0.52381f, 1.047619f, 1.571429f, 2.619048f, 3.666667f, 4.714286f, 5.761905f, 6.809524f,
     7.857143f, 10.214286f},
    {11.0f, 10.214286f, 7.857143f, 6.285714f, 4.714286f, 3.928571f, 3.142857f, 2.357143f, 1.571429f,
     0.785714f, 0.785714f, 0},
};

// With `exactly` the height is taken at the object's own point, otherwise from the cell it is in.
// Objects whose landsOnGround is not positive keep the groundY that they have.
void trackGround(AO& object, bool exactly) {
  if (object.landsOnGround <= 0) return;
  object.groundY = exactly ? get_hy(object.pos.x, object.pos.z, kAnyLayer)
                           : get_hyqf(cellAt(object.pos.x), cellAt(object.pos.z));
  // INT1 is a shared scratch value that belongs to the height lookup just made, so no other call
  // may come between the two.
  object.mapLayer = INT1;
}

// Needs a carrier whose carryIdx is a unit. Only the lowest load is cut loose; the units on top of
// it stay linked to each other and come down as a smaller stack.
void dropStack(CHARACTER& carrier) {
  CHARACTER& load = Bchr[carrier.carryIdx];
  load.poseTime = 5;
  load.holderIdx = kNoUnit;
  load.carriedDisplay = 0;
  clearTint(load);
  get_eef(&load, 0);

  const CHARACTER* holder = &carrier;
  // Climbs the stack from the carrier and gives each unit the ground below its holder as the place
  // to return to, so that none keeps a position from before it was lifted. The bound on height
  // ends the climb even if the links formed a ring.
  for (int height = 0; height < kMaxUnits && holder->carryIdx >= 0; ++height) {
    CHARACTER& unit = Bchr[holder->carryIdx];
    const WorldPos& under = holder->pos;
    unit.undoPos = unit.liftOrigin = {under.x, get_hy(under.x, under.z, kAnyLayer), under.z};
    unit.carryPose = 0;
    holder = &unit;
  }
  refreshUnitStats(load);
  load.liftedMark = 0;
  load.caught = 0;
  // Cleared last, because the climb above starts from this link.
  carrier.carryIdx = kNoUnit;
}

void playVanishEffect(const CHARACTER& unit, int index) {
  constexpr int kBright[4] = {120, 120, 120, 120};
  const float position[] = {unit.pos.x, unit.pos.y - 5, unit.pos.z, 1};
  ef_call(effect::kVanish, position, kNoRotation, kBright, index % 5, kFullScale, 80, 0, 0, 70);
}

/// A foe that falls to a bow sometimes leaves a chest.
void leaveBowChest(const CHARACTER& unit) {
  if (unit.side == kSidePlayer || unit.defeatedBy < 0) return;
  const CHARACTER& archer = Bchr[unit.defeatedBy];
  if (archer.side != kSidePlayer || !archer.status) return;
  // A defeatedBySkill of 0 passes without a look at the list of bow skills; another value must be
  // in it. The weapon in hand must be a bow in both cases.
  if (unit.defeatedBySkill != 0 && !skill::kBowSkills.contains(unit.defeatedBySkill)) return;
  if (archer.status->weaponType != kWeaponBow || !get_bow_atkeffect(&archer)) return;

  // The recount must not disturb the count that the walk over the units has in progress.
  const auto counted = std::to_array(sideCounts.Npcs);
  get_tks();
  const bool enemiesRemain = sideCounts.Npcs[kSideEnemy] > 0;
  std::ranges::copy(counted, sideCounts.Npcs);
  // The counts are already restored here, so both ways out leave the walk's numbers intact.
  if (!enemiesRemain) return;

  const int chest = char_addTK(cls::kChest, kSideNeutral, archer.status->level, unit.pos.x,
                               unit.groundY, unit.pos.z, unit.facing, 0, 0);
  if (chest < 0) return;
  formatText(Bchr[chest].status->name, "%s", GetInProgramText(text::kTreasureChest));
}

void settleVanishedUnit(int index) {
  CHARACTER& unit = Bchr[index];
  // The stack is dropped first, while the unit's position and links still describe where its load
  // stood.
  if (unit.carryIdx >= 0 && !unit.outOfPlay) dropStack(unit);
  playVanishEffect(unit, index);
  if (unit.side == kSidePlayer) ++stageStatistics.StageKilleds;
  // A chest that paid out leaves no second chest: the result suppresses leaveBowChest below.
  const bool gaveTreasure = get_TreasureItem(&unit, comd.currentStage.level);
  if (comd.mapKind == kMapItemWorld) {
    SubAddHobit(&unit, 0);
  } else {
    JudgeAnotherStage(0, comd.turn - JudgeMode, unit.status->classId);
  }
  // Last, because the chest may take over this very unit and its record.
  if (!gaveTreasure) leaveBowChest(unit);
}

/// Keeps a stack's levels apart on the screen while the camera looks down more steeply.
float stackLift(int height) {
  // The table is read before any case is chosen, so CorrectType must stay within 0 to 2 and TowerT
  // within 0 to 11 even at distances that do not use the value. For CorrectType 0, TowerT 4 and
  // height 2 the lift is 2.357143 * 2 = 4.714286.
  const float lift = kStackLift[cameraChange.CorrectType][cameraChange.TowerT] * height;
  if (comd.cameraDistance == kZoomFar)
    return cameraChange.CorrectType == kLeavingFar ? 2 * lift : lift;
  if (cameraChange.CorrectType == kLeavingFar) return lift;
  if (comd.cameraDistance != kZoomNear) return 0;
  constexpr float kStandardTilt = 0.5235899f;
  // No lift at the standard tilt of about 30 degrees downwards, and 11 for each level at twice
  // that tilt: height 1 gives -11 * (-0.5235899) / 0.5235899 = 11. In between it grows evenly with
  // the pitch.
  return -11 * height * (BWadm.ang[kPitch] + kStandardTilt) / kStandardTilt;
}

// The fourth colour value runs between 0 and 120 over the 20 frames. With 5 frames left it is 5 *
// 6 = 30 when fading out and (20 - 5) * 6 = 90 when fading in.
void fadeCarried(CHARACTER& unit) {
  if (!f_get(flag::kSkillInProgress) || !unit.carriedDisplay) return;
  if (stageScene.CCHmode == kCarriedFadingOut) unit.color(128, 128, 128, stageScene.CCHtime * 6, 0);
  if (stageScene.CCHmode == kCarriedFadingIn)
    unit.color(128, 128, 128, (kFadeFrames - stageScene.CCHtime) * 6, 0);
}

void drawUnit(CHARACTER& unit, int baseDepth) {
  // Must come before the panel position and the rendering, which both use the place that this
  // gives the unit.
  if (unit.holderIdx >= 0) followCarrier(unit);
  fadeCarried(unit);
  unit.set_panelpos();
  const int depth = chr_render(&unit, baseDepth);
  unit.RenderHp(&BWadm, depth);
  // The marks above a unit wait until no fade of carried units is under way. They share the depth
  // that chr_render returned, so they are sorted along with the unit itself.
  if (!unit.visible || stageScene.CCHmode != kCarriedShown) return;
  unit.cond_job(depth);
  if (unit.side == kSidePlayer) {
    unit.end_job(depth);
    unit.curse_job(depth);
  } else {
    unit.end_job2(depth);
  }
}

// Uses gpcSound without a test; updateUnits gets here only after it has found it set. The two
// switches are raised just around the calls that need them and must be down again at the end.
void resumeFloorMusic() {
  gpcSound->mInitLastPlayedBgmNo();
  f_on(flag::kFloorMusicMayChange);
  BGMplayEx_Set(nIWBgmNo, 30);
  u8ConfigBgmVolFlag = 1;
  BGMplay2(comd.musicNo, comd.musicVolume);
  u8ConfigBgmVolFlag = 0;
  f_off(flag::kFloorMusicMayChange);
}

void routPirates() {
  resumeFloorMusic();
  // A crew that is not found gives null. The message then goes out with an empty name, and the
  // hero wins no title.
  const stcPirateDat* crew = PIRATEgetAD(comd.pirateCrew);
  char line[256];
  formatText(line, GetInProgramText(text::kPiratesRouted), crew ? crew->name : "");
  mes_call(kAutomatic, 108, 425, 2, 120, COL_Bw, line, GetInProgramText(text::kPiratesRoutedCheer),
           0);
  SEplay(se::kLevelUp);
  STEAM::reportEvent(STEAM::kBeatPirates);

  STATUS* hero = findActiveUnit(comd.heroClass);
  if (hero && crew && crew->id == kPirateKingCrew) {
    LANGUAGE_CONVERSION::setTitle(comd.scenario ? kSecondScenarioPirateTitle : kPirateTitle, hero);
  }
  // Cleared last, because the lookup above needs it. Zero also ends the raid for updateUnits, so
  // the rout is celebrated only once.
  comd.pirateCrew = 0;
}

void tickCarriedFade() {
  if (stageScene.CCHtime <= 0) return;
  stageScene.CCHtime -= g_pause_incframe;
  // Only a fade-in ends here. After a fade-out the mode stays as it is, with the carried units at
  // a colour value of 0, until other code starts the way back.
  if (stageScene.CCHtime != 0 || stageScene.CCHmode != kCarriedFadingIn) return;
  stageScene.CCHmode = kCarriedShown;
  for (CHARACTER& unit : Bchr) {
    if (!unit.active || !unit.carriedDisplay) continue;
    unit.carriedDisplay = 0;
    clearTint(unit);
  }
}

}  // namespace

void followCarrier(CHARACTER& unit) {
  // Follows the holders down to the unit that stands on the ground, counting the levels on the
  // way; the unit must have a holder. Placing from the bottom rather than from the direct holder
  // makes the result independent of the order in which the stack's units are updated.
  const CHARACTER* bottom = &Bchr[unit.holderIdx];
  int height = 1;
  for (; height < kMaxUnits && bottom->holderIdx >= 0; ++height) bottom = &Bchr[bottom->holderIdx];

  // Each level is 15 higher, and higher means a smaller y. The third unit of a stack has height 2
  // and rests at the bottom's y - 30, less the camera's lift; a bramble sits 4 lower.
  const float rest = bottom->pos.y - 15 * height + (unit.status->classId == cls::kBramble ? 4 : 0);
  unit.pos = {bottom->pos.x, rest - stackLift(height), bottom->pos.z};
  if (unit.kind == kBoundSprite && unit.player) {
    unit.player->SetPos(unit.pos.x, unit.pos.y, unit.pos.z, 0);
    unit.lastPlaced = unit.pos;
  } else if (unit.kind == kBoundModel) {
    // A model sits at a fixed 14 above the bottom unit, which replaces the height and camera lift
    // worked out above.
    unit.pos.y = bottom->pos.y - 14;
    unit.set_3dinfo2();
  }
}

void updateUnits(int depth) {
  std::ranges::fill(sideCounts.Npcs, 0);
  int livingPirates = 0;
  bool anyVanished = false;
  for (int i = 0; i < kMaxUnits; ++i) {
    CHARACTER& unit = Bchr[i];
    if (!unit.active) continue;
    // Counted before the unit's step below, so the totals describe the start of this unit's frame.
    if (tst_alive(unit.status) != kFallen) {
      if (unit.side >= 0 && unit.side < kSideCount) ++sideCounts.Npcs[unit.side];
      livingPirates += unit.crew;
    }
    trackGround(unit,
                battleMode.Amode == amode::kEnemyPhase || battleMode.Amode == amode::kExecute);
    if (unit.job(&BWadm, 0)) {
      anyVanished = true;
      settleVanishedUnit(i);
    }
    // Asked again, because the step or the settling may have ended this unit, or put a new chest
    // into its slot.
    if (unit.active) drawUnit(unit, depth);
  }

  // Done after the walk, because livingPirates is complete only then: a raid is over when somebody
  // has vanished and no living unit adds to the crew count.
  if (anyVanished) {
    set_GeoCol();
    // The raid's theme starts as it is prepared, and leaves the floor's track as the one requested.
    const bool piratesPlay = gpcSound && gpcSound->mPlayingBgmNo() == bgm::kPirates;
    const bool raided = comd.mapKind == kMapItemWorld && piratesPlay && comd.pirateCrew;
    if (raided && livingPirates == 0) routPirates();
  }
  tickCarriedFade();
}

void updateActorsAndMarkers(int depth) {
  for (AO& actor : sceneObjects.Dchr) {
    if (!actor.active) continue;
    // Actors on a screen layer have no place on the map, so they skip the ground and panel steps
    // and have a step of their own.
    if (actor.screenLayer) {
      actor.job2d_();
    } else {
      trackGround(actor, !f_get(flag::kActorsUseCellHeight));
      actor.job_(&BWadm, 0);
      actor.set_panelpos();
    }
    actor.render(&BWadm, depth);
  }
  for (AO& marker : sceneObjects.Bcur) {
    if (!marker.active) continue;
    marker.job_(&BWadm, 0);
    marker.shadowDirty = 0;
    marker.render(&BWadm, depth + kMarkerDepthOffset);
  }
}

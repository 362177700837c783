/*
 * Builds a battle scene on entry and takes it down again. The entry functions share their steps:
 * pointers and markers, loading the area, the map's panels, clean scene state, a first mode and
 * the mouse areas. Battle_Init can open an item-world floor with an arrival, Battle_Init2 can
 * bring along a party and start a hidden stage, Battle_Init3 goes to the field behind a popup, and
 * Battle_InitD turns a town into a battlefield. A later set_Amode replaces an earlier one, so the
 * order of those calls decides how play begins. comd.keepsParty links one scene to the next:
 * Battle_Destroy reads it to choose who stays on the map.
 */
#include "game/battle/stage/entry.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/battle/action/prefetch.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/scene/waiting_modes.h"
#include "game/battle/stage/floor_events.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/map/ground.h"
#include "game/map/map_loading.h"
#include "game/map/panels.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/result.h"
#include "game/rules/item/bag.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/script/services.h"
#include "game/units/base_and_gates.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "game/units/objects/simple_object.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/portraits.h"
#include "game/units/scene_objects.h"
#include "game/units/unit_render.h"
#include "library/pack/streaming_banks.h"
#include "library/random.h"
#include "records/campaign.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/stages.h"
#include "records/item.h"
#include "records/kinds.h"
#include "records/status.h"
#include "shell/draw/background.h"
#include "shell/draw/colors.h"
#include "shell/draw/fade.h"
#include "shell/draw/windows.h"
#include "shell/game_mode.h"
#include "shell/script_operands.h"
#include "shell/text/format_text.h"
#include "shell/user_buttons.h"
#include "ui/input/mouse_areas.h"

namespace {

constexpr int kVictoryPictures = 8;
constexpr int kLastOpenSubMap = 10;

void bindPointer(AO& pointer, int sequence) {
  // Destroyed first, so that nothing of the last scene's animation or movement is left when the
  // new one is bound.
  pointer.destroy_();
  pointer.set_anmfile(anm::kCursor, 0, sequence);
  pointer.shadowMode = kShadowNone;
  pointer.facingMode = kFacingFixed;
}

void setUpScene() {
  seenThrough = {};
  set_hyq();
  AnmObj_Setlens(BWadm.lens);
  bindPointer(sceneObjects.Bcp, 1);
  sceneObjects.CSmode = 0;
  set_base_chrs();
  make_commonchrs();
  for (int i = 0; i < kMarkerCount; ++i) {
    bindPointer(sceneObjects.Bcur[i], i == kActorMarker ? 1 : 2);
    sceneObjects.Bcur[i].gravity = 0;
  }
  hideMarkers();
  for (AO& object : StageClaerAo) object.destroy_();
}

void noteDiscoveryTalk() {
  // Lowered before the question is asked, or a stage without such a talk would inherit the flag
  // from the last one.
  f_off(flag::kStageHasDiscoveryTalk);
  if (script.talktst(0, comd.currentStage.id, 2, nullptr, 1) >= 1)
    f_on(flag::kStageHasDiscoveryTalk);
}

void showMap() {
  mapf.set(128);
  gatef.fade(12800, 12800, 12800, 12800, 0);
  bgf.fade(100, 100, 100, 100, 0);
  // The old panels are cleared before new ones are made. This needs the area to be loaded, so
  // showMap comes after AreaStart.
  ClearEffectPanel();
  MakeEffectPanel();
  geoEffectsShown = {};
}

void placeBase(bool present) {
  comd.basePresent = present;
  if (present) SetBasePanel(static_cast<int>(comd.basePos.x), static_cast<int>(comd.basePos.z));
}

void resetSceneState(const int* backgroundColour) {
  f_off(flag::kUsurperUnmasked);
  sceneObjects.ChrDefMode = 0;
  sceneObjects.MAPzoomT = sceneObjects.MAProtT = 0;
  sceneObjects.MAProtd = 0;
  sceneObjects.StopTime = 0;
  sceneObjects.CameraMode = 0;
  sceneObjects.EDITMODE = 0;
  // Also resets what other files keep here: the fade of carried units and the count of queued
  // treasure messages, so that neither runs over into the new scene.
  stageScene = {};
  BGrender_col(backgroundColour);
  WaitInit();
}

void resetStageStatistics() {
  sharedClocks.MAPmove = 0;
  stageStatistics = {};
}

void resetShooting() { gunChoice = {}; }

void resetPhoneCalls() { phoneCalls = {}; }

void loadVictoryPicture() {
  char name[32];
  // Picks one of the names tcg0000.txp to tcg0007.txp.
  formatText(name, "tcg%04d.txp", std::rand() % kVictoryPictures);
  VolatileMem_ReleaseBank(kWbgBank[1]);
  VolatileMem_LoadBG(kWbgBank[1], &Wbg[1], name);
  // Waits for the load here, so that the picture is ready whenever the victory comes. The bank was
  // released above because the new picture goes into the same one.
  VolatileMem_Wait(kWbgBank[1]);
}

void finishEntry() {
  f_off(flag::kEnemyPhase);
  // The areas are cleared before the groups are added, so entering one battle after another does
  // not pile them up.
  TOUCH_EVENT::resetMouseEvent();
  TOUCH_EVENT::addMouseEventBattle();
  TOUCH_EVENT::addMouseEventFormation();
  TOUCH_EVENT::addMouseEventEquip();
  TOUCH_EVENT::addMouseEventOption();
  TOUCH_EVENT::addMouseEventMenu();
  InitAutoLoad();
}

void startAtBase() {
  lookAt(groundOfPanel(comd.basePos), 0);
  set_Amode(amode::kStageIntro);
}

// The arrival talk wins on any floor; the other two belong to floor 3 alone. A 0 means that there
// is nothing to say.
int tutorialTalk() {
  constexpr int kLastFloor = 3;
  if (f_get(flag::kTutorialArrivalTalk)) return talk::kTutorialArrival;
  if (comd.floor != kLastFloor) return 0;
  if (f_get(flag::kTutorialLastFloorTalk)) return talk::kTutorialLastFloor;
  return f_get(flag::kTutorialLastFloorCleared) ? talk::kTutorialCleared : 0;
}

void drawPirateRaid() {
  if (!gGetShipCondition()) return;
  // Relies on the flags from kForceChance to kForceCrewLast having consecutive numbers. Any one
  // that is raised makes the raid certain.
  for (int forced = flag::kForceChance; forced <= flag::kForceCrewLast; ++forced) {
    if (f_get(forced)) comd.raidAllowed = 1;
  }
  const int pieces = std::min(TreasureMapCheck3(), 8);
  // The chance grows with the map pieces, up to eight. With none the roll from 0 to 100 must be at
  // most 9, with eight at most 8 * 5 + 9 = 49. A failed roll leaves raidAllowed as it was, so a
  // forced raid stands.
  if (Frandom(101) <= pieces * 5 + 9) comd.raidAllowed = 1;
  if (!comd.raidAllowed) return;
  // The strongest crews need both campaign flags and floor 90 or deeper, unless one of the two
  // forcing flags opens the way.
  const bool earned = f_get(flag::kHardWorld) && f_get(flag::kTyrantDefeated) && comd.floor >= 90;
  if (earned || f_get(flag::kForceChance) || f_get(flag::kForceCrew17)) {
    f_on(flag::kStrongestPiratesAllowed);
  }
}

// Needs the floor's units in place, since it searches them for one worth showing, and the raid and
// gate marks cleared beforehand.
void arriveOnFloor() {
  floorResidents.AddHbs = 0;
  gateTaken = {};
  SetGatePanel(static_cast<int>(comd.gatePos.x), static_cast<int>(comd.gatePos.z));
  SetGate2Panel(static_cast<int>(comd.gate2Pos.x), static_cast<int>(comd.gate2Pos.z));
  if (isInItemWorldTutorial()) {
    startAtBase();
    if (const int talkId = tutorialTalk()) script.talkjobset(talkId, 0, 0, nullptr);
    return;
  }

  floorResidents.HBno = findNotableUnit();
  // Pirates are drawn only for a floor without a notable unit.
  if (floorResidents.HBno == kNoUnit) drawPirateRaid();
  // A second gate is shown before a unit. HBno is already set, so the gate's mode can go on to the
  // unit by itself.
  if (comd.gate2Present) {
    sharedClocks.JNtime = 0;
    set_Amode(amode::kArrivalAtGate);
  } else if (floorResidents.HBno != kNoUnit) {
    // Keeps the pointer hanging in the air during the arrival; finishArrival gives it its gravity
    // back.
    sceneObjects.Bcp.velocity.y = 0;
    sceneObjects.Bcp.gravity = 0;
    lookAt(Bchr[floorResidents.HBno], 20);
    sharedClocks.JNtime = 0;
    set_Amode(amode::kArrivalAtUnit);
  } else {
    startAtBase();
  }
}

void placeIntruder() {
  const int index = char_addTK_Random(cls::kHiddenStageIntruder, kSideEnemy, getTKlv(500),
                                      kMapMiddleUnits, kMapMiddleUnits, 24, 0);
  // A negative index means that no unit could be added; the stage then simply starts without the
  // intruder.
  if (index < 0) return;
  CHARACTER& unit = Bchr[index];
  STATUS& status = *unit.status;
  unit.aiMode = kAiActing;
  unit.poseNo = kPoseIdle;
  TKequip(&status, 0);
  TKmagic(&status, Frandom(41) + 10);
  status.hp = status.stats[kStatHp];
  status.sp = status.stats[kStatSp];
  makestatus(&status, 0, 0);
  unit.set_RenderWepon();
}

void startHiddenStage() {
  if (f_get(flag::kIntruderComes) &&
      !std::ranges::count(stage::kUndisturbedStages, comd.currentStage.id)) {
    placeIntruder();
  }
  set_window_pal(kDarkWindows);
  // Replaces the mode that Battle_Init2 has just set, so this must be called after it. The
  // scripted intro lasts until HideStageStep is 0 and no script is running.
  set_Amode(amode::kScriptedIntro);
  sharedClocks.Btime = 0;
  HideStageStep = 0;
}

/// A stack that was carried over onto the base panel would block it.
void takeStackIntoBase() {
  // Looks for the bottom of a stack: a living player unit on the base panel that carries somebody
  // and is not held itself. A lone unit there does not match and stays on the map.
  const auto bottom = std::ranges::find_if(Bchr, [](const CHARACTER& unit) {
    return tst_alive2(&unit) != kFallen && unit.side == kSidePlayer && unit.holderIdx < 0 &&
           unit.carryIdx >= 0 && standsOn(unit, comd.basePos);
  });
  if (bottom == std::end(Bchr)) return;
  // The whole stack is collected before anybody is destroyed, since the way up leads through the
  // carryIdx of units that are about to go. They are then removed from the top down, and a stack
  // of three adds 3 to unitsInBase.
  CHARACTER* stack[kMaxUnits] = {bottom};
  int height = 1;
  for (; height < kMaxUnits && stack[height - 1]->carryIdx >= 0; ++height) {
    stack[height] = &Bchr[stack[height - 1]->carryIdx];
  }
  while (height > 0) {
    stack[--height]->destroy();
    ++comd.unitsInBase;
  }
}

void rouseTownsfolk() {
  for (CHARACTER& unit : Bchr) {
    // Player units and units that are not sprites keep the state that they have.
    if (!unit.active || unit.side == kSidePlayer || unit.kind != kBoundSprite) continue;
    unit.center();
    unit.facingMode = kFacingFourWay;
    unit.aiMode = kAiActing;
    unit.poseNo = kPoseIdle;
    unit.muki(&BWadm);
    showWantedSequence(unit, false, 0);
  }
}

void removeEnemyRecords() {
  for (CHARACTER& unit : Bchr) {
    // The side in the record decides, not the one that the unit has on the map, so a member of the
    // party who fights for another side at the moment is kept.
    if (!unit.active || unit.status->side == kSidePlayer) continue;
    if (unit.holderIdx >= 0) {
      // A kept unit may be holding one that goes. It has to return to its plain stance, and if it
      // had only partly acted it gets its action back.
      CHARACTER& holder = Bchr[unit.holderIdx];
      holder.carryIdx = kInFlight;
      holder.DefaultMv(sceneObjects.ChrDefMode);
      if (holder.actState == kPartlyActed) holder.actState = kNotActed;
    }
    unit.destroy();
  }
}

/// A charm is spent when its wearer falls.
void spendCharm(STATUS& member) {
  for (ITEM& piece : member.equipment) {
    if (piece.id < item::kCharmRangeFirst || piece.id > item::kCharmRangeLast) continue;
    piece.id = item::kNone;
    // The stats still include the charm until they are worked out again. Only the first charm
    // found is spent, even if the member wears several.
    makestatus(&member, 0, 0);
    return;
  }
}

}  // namespace

void standDown() {
  // Each pass covers the whole party before the next begins, so no member's stats are worked out
  // while another still has a weapon to be reset or a wielded mark.
  for (STATUS& member : activeUnits()) ResetMonsterWeapon(&member);
  for (STATUS& member : activeUnits()) member.wielded = 0;
  for (STATUS& member : activeUnits()) {
    // Read before makestatus, so that it reflects the hp with which the member left the battle.
    const bool fell = member.hp <= 0;
    makestatus(&member, 0, 0);
    if (fell) spendCharm(member);
  }
}

void Battle_Set() { BWadm.set(); }

void Battle_Init() {
  setKeyRepeat(20, 5);
  setUpScene();
  set_GeoCol();
  sceneObjects.Bcp.zplus(200, 1);
  comd.keepsParty = 0;
  AreaStart(0);
  SetStageRule();
  noteDiscoveryTalk();
  showMap();
  placeBase(comd.unitsInBase != 0);
  resetSceneState(COL_B);
  resetStageStatistics();
  resetShooting();
  resetPhoneCalls();

  // Cleared before arriveOnFloor, which may allow a raid and asks for the second gate after
  // setting its panel. Marks from the last floor would otherwise count for this one.
  comd.raidAllowed = comd.raidDrawn = comd.raidEventClass = 0;
  comd.courtGate = 0;
  comd.gate2Present = comd.gate3Present = comd.gate4Present = 0;
  if (comd.mapKind == kMapItemWorld) {
    arriveOnFloor();
  } else {
    set_Amode(amode::kStageIntro);
  }
  // A plain battle skips the intro or arrival chosen above, so this has to come after both.
  if (f_get(flag::kPlainBattle)) set_Amode(amode::kField);
  loadVictoryPicture();
  finishEntry();
}

void Battle_Init2() {
  // Kept for the scripted intro, which puts this volume back in each of its frames.
  old_bgm_vol = comd.musicVolume;
  setKeyRepeat(20, 5);
  setUpScene();
  noteDiscoveryTalk();
  AreaStart(comd.keepsParty);
  if (comd.mapKind != kMapAssembly) AreaCharSave();
  SetStageRule();
  showMap();
  placeBase(comd.unitsInBase != 0 || comd.basePresent == 1);
  resetSceneState(COL_R);
  resetStageStatistics();
  resetShooting();

  set_Amode(f_get(flag::kPlainBattle) ? amode::kField : amode::kStageIntro);
  if (comd.mapKind != kMapAssembly) loadVictoryPicture();
  // Must follow the set_Amode above, because a hidden stage replaces that mode with its own.
  if (stage::subMapOf(comd.currentStage.id) > kLastOpenSubMap) startHiddenStage();
  // Units may come over from the last map, so poses and tints left from there are cleared for
  // those who are not fallen.
  for (CHARACTER& unit : Bchr) {
    if (tst_alive2(&unit) == kFallen) continue;
    unit.DefaultMv(0);
    clearTint(unit);
    unit.poseTime = 0;
  }
  if (comd.keepsParty == 1 && comd.basePresent) takeStackIntoBase();
  finishEntry();
}

void Battle_Init3() {
  setUpScene();
  noteDiscoveryTalk();
  AreaStart(comd.keepsParty);
  SetStageRule();
  showMap();
  resetSceneState(COL_R);
  resetStageStatistics();
  resetPhoneCalls();
  set_Amode(amode::kField);
  // The field is set first, so that it is the mode beneath the popup when the wait for it begins.
  go_Amode(amode::kWaitForPopup);
  finishEntry();
}

void Battle_InitD() {
  constexpr int kEverybodyAgainstPlayer = 3;
  set_AInpc(kEverybodyAgainstPlayer);
  rouseTownsfolk();
  setUpScene();
  // Moves a coordinate to the start of its cell, so that the base lies on the grid of panels.
  const auto cornerOf = [](float at) { return static_cast<float>(cellAt(at) * kCellSize); };
  comd.basePos = f_get(flag::kItemWorldTown) ? GroundPoint{kMapMiddleUnits, kMapMiddleUnits}
                                             : GroundPoint{cornerOf(sceneObjects.Bcp.pos.x),
                                                           cornerOf(sceneObjects.Bcp.pos.z)};
  baseRoster.BaseUnitMax = kUsualBaseUnitMax;
  set_nop();
  placeBase(comd.unitsInBase != 0);
  setKeyRepeat(20, 5);
  showMap();
  comd.keepsParty = 0;
  AreaStart(0);
  // A town has no stage rules.
  stageSymbol.SymbolOn = 0;
  stageSymbol.Symchr = kNoUnit;
  f_on(flag::kNoStageRules);
  resetSceneState(COL_B);
  resetPhoneCalls();
  set_Amode(amode::kStageIntro);
  finishEntry();
  get_Statuss();
}

void Battle_Destroy() {
  // These flags hold for one stage only; any of them left raised would shape the next battle.
  for (const int stageFlag :
       {flag::kUsurperUnmasked, flag::kItemGeneralFloor, flag::kItemKingFloor,
        flag::kItemSovereignFloor, flag::kIntruderComes, flag::kStrongestPiratesAllowed,
        flag::kEnemyPhase, flag::kHardGeoLayout}) {
    f_off(stageFlag);
  }
  for (AO* object : {&sceneObjects.Bcp, &sceneObjects.Base, &sceneObjects.Gate, &sceneObjects.Gate2,
                     &sceneObjects.Gate3, &sceneObjects.Gate4, &sceneObjects.Ship})
    object->destroy_();
  for (AO& marker : sceneObjects.Bcur) marker.destroy_();
  for (AO& object : StageClaerAo) object.destroy_();
  for (AO& actor : sceneObjects.Dchr) actor.destroy_();
  // A party that is kept stays in Bchr for the next area, and only the units whose record is not
  // the player's are removed. Otherwise the members' records are put in order first and then the
  // whole map is emptied.
  if (comd.keepsParty) {
    removeEnemyRecords();
  } else {
    standDown();
    all_char_del(kRemoveEveryUnit);
  }
  for (SO& shot : SHchr) shot.destroy();
  // On the way to the assembly the volatile animations stay loaded.
  if (Mmode != game_mode::kAssembly) gReleaseVolatileAnimeAll();
  InitAutoLoad();
}

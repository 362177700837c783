/*
 * Enters, runs and leaves the walkable town. ITown_Init sets up the whole visit, while ITown_Init2
 * only rebuilds the leader and the screen settings for a return. In each frame ITown_Main moves
 * the camera, looks for the resident next to the leader, lets Tmode choose what runs, and then
 * draws the sky and the figures. The figures come last, so the leader's job runs with the speed
 * and pose that the mode has just set.
 */
#include "game/town/town.h"

#include <cstdlib>

#include "game/battle/battle_state.h"
#include "game/map/ground.h"
#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/script/services.h"
#include "game/town/camp/camp_menu.h"
#include "game/town/facilities/score_keeper.h"
#include "game/town/item_world/level_up.h"
#include "game/town/walk/figures.h"
#include "game/town/walk/idle_time.h"
#include "game/town/walk/residents.h"
#include "game/town/walk/walk.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/portraits.h"
#include "game/units/scene_objects.h"
#include "library/draw/packets.h"
#include "library/pack/streaming_banks.h"
#include "records/ids/animations.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "shell/draw/background.h"
#include "shell/draw/colors.h"
#include "shell/draw/fade.h"
#include "shell/draw/windows.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/user_buttons.h"
#include "ui/input/mouse_areas.h"

namespace {

// Minus 30 degrees in radians, unlike the saved yaw, which is in degrees and is converted on use.
constexpr float kCameraPitch = -0.5235988f;
// The remainder by 8 is 0 to 7, so the pictures are tcg0000.txp to tcg0007.txp.
constexpr int kItemWorldSkies = 8;
/// From this chapter's end on, the second scenario's town looks for the treasure map too.
constexpr int kSecondScenarioMapFlag = 5004;

bool isItemWorldTown() { return f_get(flag::kItemWorldTown); }

void makeLeader() {
  AnmObj_Setlens(BWadm.lens);
  Vel2dSetCamera(&BWadm.camera);
  sceneObjects.Bcp.destroy_();
  sceneObjects.Bcp.set_anmfile(anm::kSharedHumanoid, 0, 0);
  sceneObjects.Bcp.set_group(0, comd.heroAnime, -1);
  sceneObjects.Bcp.shadowMode = kShadowOnGround;
  sceneObjects.Bcp.facingMode = kFacingEightWay;
}

void putLeaderAndCameraBack() {
  // The bool is the index: entry 0 belongs to the ordinary towns, entry 1 to those of the item
  // world.
  const TownCamera& last = comd.townCameras[isItemWorldTown()];
  sceneObjects.Bcp.facing = sceneObjects.Bcp.shownFacing = last.leaderFacing;
  sceneObjects.Bcp.pos.x = last.leaderX;
  sceneObjects.Bcp.pos.z = last.leaderZ;
  // x and z have to be set before this, as the ground is looked up from them. Giving pos.y the
  // same height makes the leader start out standing.
  sceneObjects.Bcp.pos.y = sceneObjects.Bcp.groundY =
      get_hy(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.z, kAnyLayer);
  BWadm.move(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.y, sceneObjects.Bcp.pos.z, 0);
  BWadm.rot(kCameraPitch, last.yaw * kDegreesToRadians, 0, 0);
  BWadm.zoom(last.zoom, 0);
  comd.cameraDistance = last.zoom;
}

void chooseSky() {
  if (!isItemWorldTown()) return BGrender_col(homeTownSkyColour());
  BGrender_col(COL_ITown);
  // The peaceful room keeps the plain colour set just above and loads no picture.
  if (f_get(flag::kPeacefulRoom)) return;
  char name[16];
  formatText(name, "tcg%04d.txp", std::rand() % kItemWorldSkies);
  VolatileMem_LoadBG(kWbgBank[1], &Wbg[1], name);
  VolatileMem_Wait(kWbgBank[1]);
}

void resetScreen() {
  SetCsRender(0);
  setKeyRepeat();
  mapf.set(128);
  sceneObjects.StopTime = 0;
  townState.visit.LvStep = 0;
  townState.visit.LvTime = 0;
  set_window_pal(kLightWindows);

  using namespace TOUCH_EVENT;
  // The reset has to come before the town's own areas are added, or it would drop them.
  resetMouseEvent();
  addMouseEventItemTown();
  addMouseEventFormation();
  addMouseEventOption();
  addMouseEventEquip();
  addMouseEventMenu();
  addMouseEventRecordShop();
  addMouseEventPaintShop();
  addMouseEventPostShop();
}

bool hasJustCompletedTreasureMap() {
  const bool looksForMap =
      f_get(flag::kMainTown) || (f_get(flag::kSecondScenario) && f_get(kSecondScenarioMapFlag));
  if (!looksForMap || f_get(flag::kWholeMapTalkSeen)) return false;
  // Has to run before kWholeMap is read below, so that the answer takes this check into account.
  TreasureMapCheck2();
  return f_get(flag::kWholeMap);
}

// Opens at most one talk for each arrival. The map's goes first; the one for the stages then has
// to wait for a later arrival. A talk that is already open keeps both away.
void openArrivalTalk() {
  if (script.talkOpen || isItemWorldTown()) return;
  const auto open = [](int id) {
    script.talkjobset(id, 0, 0, nullptr);
    // Replaces kArriving, so runMode reads no walking input until the talk has closed.
    townState.visit.Tmode = town_mode::kWaitForTalk;
  };
  if (hasJustCompletedTreasureMap()) {
    open(talk::kWholeMapFound);
  } else if (!f_get(flag::kAllStagesTalkSeen) && DungeonClearCheck()) {
    open(talk::kAllStagesCleared);
  }
}

// Each page uses two modes. Mode 40 opens page 0 and becomes 41; from the next frame on, 41 runs
// gScoreKeeperMain until it returns 1, which leads back to walking and to the last resident's
// talk. A mode that fits no page, such as kTallyDone, does nothing here.
void runRecordPages() {
  for (int page = 0; page < std::ssize(town_mode::kRecordPages); ++page) {
    const int opening = town_mode::kRecordPages[page];
    if (townState.visit.Tmode == opening) {
      gScoreKeeperInit(page);
      sceneObjects.Bcp.velocity.x = 0;
      sceneObjects.Bcp.poseNo = action::kStand;
      townState.visit.Tmode = opening + 1;
    } else if (townState.visit.Tmode == opening + 1 && gScoreKeeperMain() == 1) {
      townState.visit.Tmode = town_mode::kWalk;
      talkToLastResident();
    }
  }
}

void runMode() {
  switch (townState.visit.Tmode) {
    case town_mode::kWalk: runWalk(); break;
    case town_mode::kCamp:
      if (FOR_Main() == 1) townState.visit.Tmode = town_mode::kWalk;
      C_FassOff2();
      break;
    case town_mode::kTally: ItemLvUp(); break;
    case town_mode::kWaitForTalk:
      if (!script.talkOpen) townState.visit.Tmode = town_mode::kWalk;
      break;
    // Lasts a single frame, in which no walking input is read.
    case town_mode::kArriving: townState.visit.Tmode = town_mode::kWalk; break;
    case town_mode::kTest: draw_mj(24, 200, kTextDepth, COL_Y, "＜Ｔｅｓｔ＞", kMenuLevel); break;
    default: runRecordPages(); break;
  }
}

}  // namespace

// The hard world's flag wins over those of the side towns; with none of the three set, the colour
// is COL_B.
const int* homeTownSkyColour() {
  if (f_get(flag::kHardWorldTown)) return COL_R;
  return f_get(flag::kSideTownA) || f_get(flag::kSideTownB) ? COL_ITown : COL_B;
}

void ITown_Set() { BWadm.set(); }

void ITown_Init() {
  townState.visit = {};
  // Comes before the leader is placed, since it destroys and rebuilds the object that is then
  // given its position.
  makeLeader();
  comd.gatePresent = comd.gate2Present = comd.basePresent = 0;
  putLeaderAndCameraBack();
  chooseSky();
  sceneObjects.ChrDefMode = 0;
  sceneObjects.MAPzoomT = 5;
  sceneObjects.MAProtT = 0;
  sceneObjects.MAProtd = 0;
  sceneObjects.CameraMode = sceneObjects.EDITMODE = 0;
  resetScreen();
  // Has to stand before openArrivalTalk, which may change the mode to kWaitForTalk; set
  // afterwards, it would end that wait.
  townState.visit.Tmode = town_mode::kArriving;
  openArrivalTalk();
}

// Neither places the leader nor chooses a sky, and opens no arrival talk.
void ITown_Init2() {
  makeLeader();
  sceneObjects.Bcp.set_groupview(0, 1);
  resetScreen();
}

void ITown_Main() {
  const int depth = figureDepthOffset();
  followCameraTarget();
  // Has to run before runMode, where walking uses the index for the name panel and for talking.
  findResidentNearLeader();
  runMode();
  rotjobI(&BWadm);
  drawSky();
  runFigures(depth);
}

void ITown_Destroy() {
  sceneObjects.Bcp.destroy_();
  for (CHARACTER& unit : Bchr) unit.destroy();
  for (AO& actor : sceneObjects.Dchr) actor.destroy_();
}

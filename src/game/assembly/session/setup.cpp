/*
 * Builds a session of the senate and takes it down again. MO_Init resets the shared session state,
 * prepares the scene, seats the attendees and then stages either a petition or a bill, as
 * isPetition() decides. The order matters: setUpScene removes the units on the map, so seating and
 * staging have to come after it. The walk is the starting mode, which a talk or an announcement
 * started during setup may replace. MO_Destroy releases the board, the base and the borrowed
 * animation tables, and sets the frame step back to the usual one.
 */
#include "game/assembly/session/setup.h"

#include <cstdlib>

#include "game/assembly/assembly.h"
#include "game/assembly/session/chamber.h"
#include "game/assembly/session/legendary.h"
#include "game/assembly/session/petition.h"
#include "game/assembly/session/seating.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/entry.h"
#include "game/map/ground.h"
#include "game/map/map_render.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/world_camera.h"
#include "game/script/numbered_name.h"
#include "game/script/services.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/placement.h"
#include "game/units/portraits.h"
#include "game/units/scene_objects.h"
#include "game/units/unit_render.h"
#include "library/anim/bank.h"
#include "library/anim/play_manager_3d.h"
#include "library/draw/packets.h"
#include "library/pack/streaming_banks.h"
#include "records/ids/animations.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "shell/draw/background.h"
#include "shell/draw/fade.h"
#include "shell/draw/windows.h"
#include "shell/user_buttons.h"

namespace {

// The animation tables that a session borrows.
constexpr int kChamberTable = 1;
constexpr int kPetitionerTable = 2;
constexpr int kChamberAnimation = 9980;
constexpr int kVictoryPictures = 4;
constexpr int kBoardLevel = 11;

void bindFlat(AO& object, int anime, int sequence) {
  // The cursor and the board are globals that outlive a session, so whatever they were bound to
  // before is dropped first.
  object.destroy_();
  object.set_anmfile(anime, 0, sequence);
  object.shadowMode = kShadowNone;
  object.facingMode = kFacingFixed;
}

void makeBoard() {
  bindFlat(Relief, anm::kConditions, 0);
  // The board starts hidden.
  Relief.setview(0);
  // Without a player there is nothing to set up, and the lines below would go through a null
  // pointer.
  if (!Relief.player) return;
  Relief.player->mode2d = Anm::kOnScreen;
  Relief.player->SetDrawLevel(kBoardLevel);
  Relief.player->SetPos(240, 136, kWindowDepth, 0);
  Relief.player->SetScreenScale(1, 1, 0);
}

void loadPictures() {
  // One of four pictures is picked at random, tcg0000.txp to tcg0003.txp.
  VolatileMem_LoadBG(kWbgBank[1], &Wbg[1],
                     NumberedName("tcg%04d.txp", std::rand() % kVictoryPictures));
  VolatileMem_Wait(kWbgBank[1]);
  // Loads anm9980.dat. The bank's number is the table's plus kAnimationBankOffset, and MO_Destroy
  // has to form the same sum to release it.
  VolatileMem_LoadAnime(kChamberTable + kAnimationBankOffset, kChamberTable,
                        NumberedName("anm%04d.dat", kChamberAnimation));
  VolatileMem_Wait(kChamberTable + kAnimationBankOffset);
  if (isPetition()) loadPetitioner(kPetitionerTable);
}

void setUpScene() {
  Vel2dSetCamera(&BWadm.camera);
  AnmObj_Setlens(BWadm.lens);
  set_hyq();
  bindFlat(sceneObjects.Bcp, anm::kCursor, 1);
  sceneObjects.CSmode = 0;
  makeBoard();
  setKeyRepeat(20, 5);
  for (AO& actor : sceneObjects.Dchr) actor.destroy_();
  CM_SetVram();
  resetChamberView();
  BGrender_col(COL_B);
  bgf.fade(100, 100, 100, 100, 0);
  loadPictures();
  // Units added before this point would be lost.
  all_char_del(kRemoveEveryUnit);
  sceneObjects.EDITMODE = 0;
  comd.mapKind = kMapAssembly;
}

void layOut() {
  // The base exists for a bill but not for a petition; both records of that must agree.
  baseRoster.base_on = comd.basePresent = !isPetition();
  comd.basePos = isPetition() ? GroundPoint{MAP_X_PLUS + 180, MAP_Z_PLUS + 168}
                              : GroundPoint{MAP_X_PLUS + 168, MAP_Z_PLUS + 96};
  // A cell is 12 units wide, as MAP_X_PLUS / MAP_IX_PLUS shows, so 6 aims at the middle of the
  // base's cell. For a bill the base is at x 120 + 168 = 288 and the camera looks at 294.
  lookAt(WorldPos{comd.basePos.x + 6, -15, comd.basePos.z + 6}, 0);
  BWadm.zoom(kZoomMiddle, 0);
}

/// The sponsor stands in the chamber, so one fewer may come out of the base.
void countSponsorOut(const CHARACTER* lastSeated) {
  // With nobody seated lastSeated is null, which counts as not a servant.
  const bool servant = lastSeated && Judge_UnitTypeGrunt(lastSeated->status, 1);
  // Under kServantsOnly, a last attendee who is no servant leaves the count alone unless the base
  // is full. With room for 10, a count of 8 stays 8, but 10 becomes 9.
  if (f_get(flag::kServantsOnly) && !servant && comd.unitsInBase < baseRoster.BaseUnitMax) return;
  if (comd.unitsInBase > 0) --comd.unitsInBase;
}

void stageBill() {
  constexpr int kAnnouncementDelay = 60;
  const WorldPos centre = chamberCentre();
  const int sponsor = char_addPC(sponsorship.MOpno, centre.x, centre.y, centre.z, 0);
  // A negative index means that no unit was placed, and must not reach Bchr.
  if (sponsor >= 0) Bchr[sponsor].home();
  if (legendaryActs.LegendSenators > 0) announceLegend(kAnnouncementDelay);
}

int introductionTalk() {
  // The hard world is asked first and wins when both flags are set.
  if (f_get(flag::kHardWorldTown)) return talk::kAssemblyIntroHardWorld;
  return f_get(flag::kItemWorldTown) ? talk::kAssemblyIntroItemWorld : talk::kAssemblyIntro;
}

void layGeoPanels() {
  // The third argument is the floor's parity: 1 on floor 7, 0 on floor 8.
  put_GE2(0, RNKtoLV(&comd.exploredItem, comd.floor), comd.floor & 1, 2);
  set_GeoCol();
}

}  // namespace

void MO_Init() {
  assembly::openingCursors.sy = assembly::openingCursors.sy_ = 0;
  assemblyState.visit.CMmode = assembly_mode::kSession;
  sessionStep.WSmode = session_mode::kWalk;
  sessionOutcome.BattleSolution = 0;
  // Set before the staging below, so a session that gives the player no seat keeps kNotSeated.
  seats.UserChrId = kNotSeated;
  setUpScene();
  layOut();

  admitAttendees();
  // seatAttendees runs first and hands over the last unit it seated, whose type decides the base's
  // count.
  countSponsorOut(seatAttendees());
  for (int mood = flag::kFactionMoodFirst; mood <= flag::kFactionMoodLast; ++mood) f_off(mood);
  comd.currentStage.level = sessionBill().prizeLevel;
  if (isPetition()) {
    stagePetition();
  } else {
    stageBill();
  }

  if (!f_get(flag::kAssemblyIntroSeen)) {
    // Set as the talk starts, so that later sessions skip the introduction. The opening talk's
    // mode leads back to the walk.
    f_on(flag::kAssemblyIntroSeen);
    startSessionTalk(introductionTalk(), session_mode::kOpeningTalk);
  }
  if (f_get(flag::kItemWorldTown)) layGeoPanels();
  nClkFrq = 3;
  SetCsRender(0);
}

void MO_Destroy() {
  standDown();
  Relief.destroy_();
  sceneObjects.Base.destroy_();
  ef_call2D_cancel();
  f_off(flag::kShotKindOne);
  f_off(flag::kShotKindTwo);
  // Both tables are released after any session, though loadPictures fills the second for a
  // petition only.
  for (const int table : {kChamberTable, kPetitionerTable}) {
    g_AnmAdmTbl[table].mRelease();
    VolatileMem_ReleaseBank(table + kAnimationBankOffset);
  }
  nClkFrq = -1;
}

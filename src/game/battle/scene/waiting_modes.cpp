/*
 * Runs one frame of the modes that lead into play or wait for a script, banner, event or help
 * screen, and moves to the next mode once the wait is over. The two arrival modes share JNtime as
 * their timeline, so whoever enters one must set it to 0 first and have floorResidents.HBno
 * decided. An arrival at the gate can hand over to an arrival at a unit, and either ends in the
 * stage intro. From there an item-world floor passes through the floor banner to the field, and
 * other maps go straight to it.
 */
#include "game/battle/scene/waiting_modes.h"

#include "game/battle/battle_state.h"
#include "game/battle/menu/field_menu.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/floor_events.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/script/services.h"
#include "game/units/effects/effect_viewer.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/map_unit.h"
#include "game/units/objects/anim_object.h"
#include "game/units/scene_objects.h"
#include "library/anim/bank.h"
#include "library/legacy_pad.h"
#include "library/pack/streaming_banks.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/pad.h"
#include "records/ids/sounds.h"
#include "records/kinds.h"
#include "records/status.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/battle_scene.h"
#include "ui/screens/controls_help.h"

namespace {

constexpr int kBannerStageStart = 4;
// The frames of JNtime at which an arrival takes its steps.
constexpr int kPointOutFrame = 20;
constexpr int kMoveOnFrame = 90;
constexpr int kLastArrivalFrame = 109;
constexpr int kGlideFrames = 20;

// Called first in an arrival's frame, because the steps that follow compare the JNtime that it has
// just advanced.
void tickArrival() {
  B_FassOff();
  sharedClocks.JNtime += g_pause_incframe;
}

void pointOut(const WorldPos& place) {
  constexpr int kAttentionMark = 16;
  const float position[] = {place.x, place.y, place.z, 0};
  ef_call2D(anm::kMarkers, kAttentionMark, kUntilLoopEnds, 100, 100, position, &BWadm,
            kEffect2dPlain);
  SndSe_Play(se::kAppear, 96, 25000);
}

// World y grows downwards, so subtracting raises the point.
WorldPos above(const WorldPos& point) { return {point.x, point.y - 16, point.z}; }

void glideTo(const WorldPos& point) {
  lookAt(point, kGlideFrames);
  sceneObjects.StopTime = -20;
}

// Acts from frame 110 on, which is the 90 of the last glide plus the 20 frames that the glide
// takes. It gives the pointer back the gravity that was taken away so that it would hang still
// during the arrival.
void finishArrival() {
  if (sharedClocks.JNtime <= kLastArrivalFrame) return;
  sceneObjects.Bcp.velocity.y = 0;
  sceneObjects.Bcp.gravity = 0.163f;
  set_Amode(amode::kStageIntro);
  sceneObjects.StopTime = -10;
}

void drawFloorBanner() {
  const char* notice = GetInProgramText(text::kCourtOnFloor);
  // The width fixes the left edge of both boxes, so the item status moves with it even when the
  // court notice is not shown. A width of 150 gives x = 295 and a box of 166, with the text
  // starting 8 further in and 8 left over at its end.
  const int width = isJapanese() ? 150 : GetStrWidth(notice);
  const int x = 445 - width;
  pr_ITstatus2(x, 12);
  if (comd.courtGate != 1) return;
  draw_window(x, 57, kWindowDepth, width + 16, 23, kMenuLevel);
  draw_mj(x + 8, 62, kTextDepth, MjCol, notice, kMenuLevel);
}

}  // namespace

int findNotableUnit() {
  for (int i = 0; i < kMaxUnits; ++i) {
    // An active unit must have a status record, since it is read without a test. With several
    // candidates the lowest slot wins.
    if (!Bchr[i].active) continue;
    const STATUS& status = *Bchr[i].status;
    if (status.bossMark != kMarkOrdinary || status.classId == cls::kLevelSphere) return i;
  }
  return kNoUnit;
}

void runStageIntro() {
  ef_call2D_run();
  B_FassOff2();
  // While a script runs the mode stays where it is, so the stage banner waits for the end of the
  // opening scene.
  if (isScriptRunning()) return;
  mes_call2(kBannerStageStart, 30);
  if (comd.mapKind != kMapItemWorld) return set_Amode(amode::kField);
  set_Amode(amode::kFloorBanner);
  sharedClocks.Btime = 120;
}

void runScriptedIntro() {
  // Written back in each frame of the mode, so a volume changed meanwhile does not last.
  // Battle_Init2 saves the value.
  comd.musicVolume = old_bgm_vol;
  if (HideStageStep != 0 || isScriptRunning()) return;
  mes_call2(kBannerStageStart, 30);
  set_Amode(amode::kField);
}

void runFloorBanner() {
  B_FassOff();
  // Btime only limits the drawing: from 120 it is drawn for 119 frames. The mode itself ends when
  // MES_HIDE goes down, which may be sooner or later than that.
  if (--sharedClocks.Btime > 0) drawFloorBanner();
  if (!MES_HIDE) set_Amode(amode::kField);
}

void runArrivalAtUnit() {
  tickArrival();
  // Without a unit to show, the mark is left out but the timeline still runs to its end.
  if (sharedClocks.JNtime == kPointOutFrame && floorResidents.HBno >= 0)
    pointOut(above(Bchr[floorResidents.HBno].pos));
  if (sharedClocks.JNtime == kMoveOnFrame) glideTo(groundOfPanel(comd.basePos));
  finishArrival();
}

void runArrivalAtGate() {
  tickArrival();
  if (sharedClocks.JNtime == kPointOutFrame) {
    const WorldPos overGate = above(groundOfPanel(comd.gate2Pos));
    lookAt(overGate, kGlideFrames);
    pointOut(overGate);
  }
  if (sharedClocks.JNtime == kMoveOnFrame) {
    sceneObjects.Bcp.velocity.y = 0;
    sceneObjects.Bcp.gravity = 0;
    // With a unit to show, the timeline starts again at 0 in the other mode, so that its own steps
    // at frames 20 and 90 come round. finishArrival below then sees 0 and does nothing. Without
    // one, the view glides to the base and this timeline runs out here.
    if (floorResidents.HBno < 0) {
      glideTo(groundOfPanel(comd.basePos));
    } else {
      glideTo(Bchr[floorResidents.HBno].pos);
      sharedClocks.JNtime = 0;
      set_Amode(amode::kArrivalAtUnit);
    }
  }
  finishArrival();
}

void runFloorEvent() {
  if (!RunItemBattleEvent()) return;
  mes_call2(kBannerPlayerPhase, 0);
  set_Amode(amode::kField);
  // A bank owns its bytes, so releasing it frees them.
  for (const int table : {3, 4}) {
    // The table lets go of the animation before the bank that holds its bytes is released.
    g_AnmAdmTbl[table].mRelease();
    VolatileMem_ReleaseBank(kAnimationBankOffset + table);
  }
}

void runControlsHelp() {
  auto& help = *OPERATION_HELP::clsOperationHelpTask::s_singleton;
  if (!help.active) return;
  const bool finished = help.update() == help.kFinished;
  // Drawn on the closing frame too, and before finalize, after which there is nothing left to
  // draw.
  help.render();
  if (!finished) return;
  help.finalize();
  ret_Amode();
}

void runEffectViewer() {
  EFFECT_TEST::EffectTest();
  if (!PAD::isPadPress(pad::kSelect) || !pushed(pad::kDpadDown)) return;
  EFFECT_TEST::SetEffectTest(false);
  // Clears the keys, so that the press that closed the viewer is not taken as a command by the
  // field mode.
  keyreset();
  sceneObjects.Bcp.setview(1);
  set_Amode(amode::kField);
}

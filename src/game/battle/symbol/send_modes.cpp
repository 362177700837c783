/*
 * Runs the send's battle modes from take-off to the devil gauge. runSendStart gives every unit of
 * the stack its own entry in Bres2 and its own event, then runSendWait waits for entry 0 and calls
 * SendEvent until the send is decided. After that it restores the camera and hands over to
 * runDevilGauge, which returns to the field.
 */
#include "game/battle/symbol/send_modes.h"

#include <algorithm>
#include <utility>

#include "game/battle/action/gauges.h"
#include "game/battle/battle_state.h"
#include "game/battle/lift/stacks.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/battle_scene.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/send.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "library/pack/streaming_banks.h"
#include "platform/log.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "shell/draw/windows.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kSendBank = 17;

void launch(int entry, int member, int memberFlag) {
  const CHARACTER& sender = selectedUnit();
  RESULT& flight = Bres2[entry];
  flight.reset();
  flight.actorCount = 1;
  flight.actors[0] = member;
  flight.skillId = 0;
  flight.facing = sender.facing;
  flight.aimX = sender.pos.x;
  flight.aimZ = sender.pos.z;
  f_on(memberFlag);
  if (ev_call(event::kSendFirst + entry, &flight) >= 0) return;
  err_printf("Event %d could not start; the send goes on without it\n", event::kSendFirst + entry);
  // Marking the flight as done keeps runSendWait from waiting forever on an event that never ran.
  flight.done = 1;
}

}  // namespace

void runSendStart() {
  CHARACTER& sender = selectedUnit();
  short stack[kMaxUnits];
  // The limit leaves room for the carrier, which takes entry `carried` after the others.
  const int carried = std::clamp(getTW(&sender, stack), 0, kMaxPartnerResults - 1);
  attackTargets.ATs = carried;
  f_on(flag::kSendInProgress);
  shots.SendLevel = carried + 1;

  // The top of the stack has entry 0.
  launch(carried, unitSelection.Schr, flag::kSendInProgress + std::max(carried, 1));
  // With two carried units the selected one has entry 2, stack[0] entry 1 and stack[1] entry 0.
  for (int entry = carried - 1; entry >= 0; --entry) {
    launch(entry, stack[carried - 1 - entry], flag::kSendMemberFirst + 1 + entry);
  }

  sceneObjects.CameraMode = kFollowNothing;
  BWadm.move(sender.pos.x, sender.pos.y, sender.pos.z, 15);
  BWadm.zoom(700, 15);
  old_defaultZ = std::exchange(comd.cameraDistance, kZoomNear);
  set_Amode(amode::kSendWait);
}

void runSendWait() {
  // SendEvent is not called before the flight of entry 0 is done, and the unit sent is the top
  // one, not the selected one.
  if (Bres2[0].done != 1 || !SendEvent(Bres2[0].actors[0])) return;
  // Entry ATs holds the bottom unit. A duel reuses entry 1, but stores the selected unit there, so
  // this also holds with one carried unit.
  Bchr[Bres2[attackTargets.ATs].actors[0]].DefaultMv(0);
  for (int mark = flag::kSendInProgress; mark <= flag::kSendLast; ++mark) f_off(mark);

  restoreCameraDistance();
  const int distance = comd.cameraDistance;
  // At any other distance the pitch is left as it is.
  if (distance == kZoomNear || distance == kZoomMiddle || distance == kZoomFar) {
    const float pitch = distance == kZoomFar ? kFarPitch : kStandardPitch;
    BWadm.rot(pitch, BWadm.ang[kYaw], BWadm.ang[kRoll], 7);
  }
  sceneObjects.MAPzoomT = 7;
  cameraChange.CorrectType = 0;
  sceneObjects.CameraMode = 0;
  sceneObjects.StopTime = -15;
  set_Amode(amode::kDevilGauge);
  VolatileMem_ReleaseBank(kSendBank);
}

void runDevilGauge() {
  // A message halts the whole mode: the gauge neither moves nor is drawn.
  if (MES_HIDE) return;
  if (add_DevilGauge()) {
    set_Amode(amode::kField);
    sceneObjects.StopTime = -15;
  } else {
    B_FassOff2();
  }
  render_DM(12);
  RenderIGauge(350, 49, kWindowDepth);
  RenderDevilGauge(350, 61, kWindowDepth);
}

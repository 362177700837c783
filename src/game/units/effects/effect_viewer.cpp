/*
 * Steps through effect numbers and palettes with the pad and plays the chosen effect on the ground
 * below the battle cursor. EffectTest does one frame: it moves both numbers, starts a new instance
 * when the cross is newly pushed, then prints the numbers. The choice is kept in one static
 * record, so switching the viewer off and on again does not lose it.
 */
#include "game/units/effects/effect_viewer.h"

#include "game/map/ground.h"
#include "game/rules/job_pool.h"
#include "game/rules/world_camera.h"
#include "game/units/effects/effect3d.h"
#include "game/units/scene_objects.h"
#include "library/model/works.h"
#include "records/ids/pad.h"
#include "shell/draw/depths.h"
#include "shell/input/pad.h"
#include "shell/script_operands.h"
#include "shell/text/draw_text.h"

namespace EFFECT_TEST {
namespace {

constexpr int kEffects = 256;
constexpr int kNewlyPushed = 2;

struct Viewer {
  bool running = false;
  int effect = 0;
  int palette = 0;
} viewer;

// Gives 1 for up, -1 for down, and 0 when both or neither are pushed.
int steered(pad::Bits down, pad::Bits up) {
  return (PAD::isPadPush(up, false) != 0) - (PAD::isPadPush(down, false) != 0);
}

void playAtCursor() {
  WORK* job = VelEffect_Set(viewer.effect, 0, &BWadm, 0);
  if (!job) return;
  auto& instance = workState<stcEffectWork>(job);
  instance.position[0] = sceneObjects.Bcp.pos.x;
  instance.position[1] = get_hy(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.z, 0);
  instance.position[2] = sceneObjects.Bcp.pos.z;
  Vel3dSetWorkPaletteIndex(instance.workId, viewer.palette);
  VelEffect_Start(job, kSameScene, kEffectPlaying);
}

void printNumber(int y, int value) {
  char digits[12];
  Set_Zno(digits, value);
  draw_mj(0, y, kTextDepth, COL_W, digits, 8);
}

}  // namespace

void SetEffectTest(bool running) { viewer.running = running; }

bool EffectTest() {
  if (!viewer.running) return false;
  // The remainder keeps the sign in C++, so kEffects is added first: from 0, a step down gives (0
  // - 1 + 256) % 256 = 255.
  viewer.effect = (viewer.effect + steered(pad::kL, pad::kR) + kEffects) % kEffects;
  viewer.palette += steered(pad::kDpadLeft, pad::kDpadRight);
  if (PAD::isPadPush(pad::kCross, false) == kNewlyPushed) {
    PAD::padBtnClear();
    playAtCursor();
  }
  printNumber(200, viewer.effect);
  printNumber(215, viewer.palette);
  return true;
}

}  // namespace EFFECT_TEST

// What the developer's menus use on a map: stepping values, corner heights and background colours.
#include <algorithm>

#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/units/grid/geometry.h"
#include "game/units/grid/map_cursor.h"
#include "shell/debug_switches.h"
#include "shell/draw/colors.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/user_buttons.h"

// The order matters: GetBgCol hands out entries by position, and the first also serves for an
// index outside the table.
const int* const paBgColtbl[kBackgroundColours] = {
    COL_Ws,  COL_Rs, COL_W,  COL_W2,  COL_W3, COL_Wh,  COL_R,   COL_G,
    COL_B,   COL_C,  COL_Y,  COL_Yh,  COL_aB, COL_aBh, COL_TXB, COL_BL,
    COL_BL2, COL_B2, COL_TS, COL_TSh, COL_A1, COL_Rw,  COL_Bw,  COL_hp,
};

namespace {

constexpr int kCubeCorners = 4;
// Sets of RenderCS.
constexpr int kSinglePoints = 12;
constexpr int kWholeTop = 16;
constexpr int kShowFrameCounter = 0b11;

// Shared by the three stepping functions. A step past an end lands on that end with `clamp`, and
// else on the opposite end itself, without carrying the overshoot: in 0-10 by 4, going up from 9
// gives 10 or 0.
template <typename Number>
Number stepByKeys(Number value, int upKey, int downKey, Number min, Number max, Number step,
                  bool clamp, bool secondKeys) {
  // With no range to move in, the value comes back as it is, even if it lies outside.
  if (min >= max) return value;
  const auto hit = secondKeys ? keyhit2 : keyhit;
  // The up key is asked first, so it wins when both are hit in one frame.
  if (hit(upKey)) return value + step <= max ? value + step : clamp ? max : min;
  if (hit(downKey)) return value - step >= min ? value - step : clamp ? min : max;
  return value;
}

}  // namespace

int CsKey(int value, int upKey, int downKey, int min, int max, int clamp, int secondKeys) {
  // Must stay ahead of std::clamp, whose behaviour is undefined when min exceeds max.
  if (min >= max) return value;
  return stepByKeys(std::clamp(value, min, max), upKey, downKey, min, max, 1, clamp, secondKeys);
}

int CsKeyMime(int value, int upKey, int downKey, int min, int max, int step, int clamp,
              int secondKeys) {
  return stepByKeys(value, upKey, downKey, min, max, step, clamp, secondKeys);
}

float CsKeyMime(float value, int upKey, int downKey, float min, float max, float step, int clamp,
                int secondKeys) {
  return stepByKeys(value, upKey, downKey, min, max, step, clamp, secondKeys);
}

int RenderPoint(float x, float z, int corner, void* /*out*/) {
  const MF_CUBE* cube = GetCube(kMainLayer, cellAt(x), cellAt(z));
  // Also turns away the sets that RenderCS lets through without a matching corner, such as 7 or
  // -1.
  if (!cube || corner < 0 || corner >= kCubeCorners) return 0;
  return static_cast<int>(cube->heights[corner]);
}

int RenderCS(int on, int set, float x, float z, void* out) {
  if (!on) return 0;
  if (set == kWholeTop) return RenderPoint(x, z, 0, out);
  return set < kSinglePoints ? RenderPoint(x, z, set, out) : 0;
}

const int* GetBgCol(int index) {
  return paBgColtbl[index >= 0 && index < kBackgroundColours ? index : 0];
}

void DebugView() {
  // Both bits have to be set; one alone shows nothing.
  if ((DB_MODE & kShowFrameCounter) == kShowFrameCounter)
    print2(60, 16, kTextDepth, COL_W, Tcount, 8);
}

// The bar at a unit's feet. While it runs to a new value it is larger, and in front of the others.
#include <algorithm>
#include <iterator>

#include "game/rules/campaign/campaign.h"
#include "game/rules/world_camera.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "library/colour.h"
#include "library/draw/packet_builders.h"
#include "library/model/math.h"
#include "records/ids/classes.h"
#include "shell/draw/system_textures.h"

const std::int32_t HPcol[7][2][4] = {
    {{0, 0, 54, 255}, {20, 118, 44, 255}},    {{0, 0, 14, 255}, {120, 48, 85, 255}},
    {{2, 15, 0, 255}, {128, 118, 0, 255}},    {{0, 0, 0, 255}, {128, 30, 16, 255}},
    {{64, 64, 128, 192}, {64, 64, 128, 255}}, {{0, 82, 206, 255}, {122, 255, 16, 255}},
    {{0, 82, 206, 255}, {122, 255, 16, 255}},
};

namespace {

constexpr int kBarDrawLevel = 8;
constexpr int kFarthestDepth = 100;
constexpr int kNearestDepth = 3'000'000;
constexpr std::uint32_t kMovingCameraFrame = 0xFF181818;
constexpr std::uint32_t kStillCameraFrame = 0xFF000000;

struct BarStyle {
  int length;  ///< At a depth of 48000.
  int thickness;
  int rise;
  int depth;
};
constexpr BarStyle kSettled{48, 1, 1, 0};
constexpr BarStyle kRunning{72, 3, 5, 800};

// One fixed patch of Stex1 is stretched to the size asked for, so boxes differ only in place, size
// and colour.
void drawBox(int left, int top, int width, int height, int depth, std::uint32_t colour) {
  left -= SCREEN_WADD;
  top -= SCREEN_HADD;
  Vel2d::clsSprite2dStandard sprite;
  sprite.setBox(left, top, left + width, top + height, depth);
  sprite.setTexels(258, 9, 262, 13);
  sprite.colour = colour;
  gEntrySprite(&Stex1, &sprite, kBarDrawLevel);
}

// The filled part of `span`. A running bar blends start and target by frame: from 100 to 40 of 200
// HP, at frame 10 of 30 with a span of 54, weighted is 10 * 40 + 20 * 100 = 2400, and 54 * 2400 /
// 30 / 200 gives 21.
int filledWidth(HpBar& bar, int span) {
  const bool settled = bar.frame == bar.length;
  // A cached width of 0 counts as none, so an empty bar is worked out on each call.
  if (settled && bar.cachedSpan == span && bar.cachedWidth != 0 && bar.settledHp == bar.target &&
      bar.maximum == bar.previousMaximum) {
    return bar.cachedWidth;
  }
  // In 64 bits, since HP times frames, and then times the span, can exceed 32.
  const std::int64_t weighted =
      std::int64_t{bar.frame} * bar.target + std::int64_t{bar.length - bar.frame} * bar.start;
  const bool measurable = bar.maximum > 0 && bar.length > 0 && weighted > 0;
  bar.cachedWidth = measurable ? span * weighted / bar.length / bar.maximum : 0;
  bar.cachedSpan = span;
  if (settled) bar.settledHp = bar.target;
  return bar.cachedWidth;
}

void drawBar(HpBar& bar, const WorldPos& feet, int depth) {
  const VEC4 projected = getCalcVec2(gaWorldScreenMtx44, {feet.x, feet.y, feet.z, 1});
  const int nearness = truncateToInt(projected.z / projected.w);
  // The upper limit also keeps the product for the span within int: 72 * 3,000,000 is 216 million.
  if (nearness < kFarthestDepth || nearness > kNearestDepth) return;

  const BarStyle& style = bar.frame == bar.length ? kSettled : kRunning;
  const int span = style.length * nearness / 48000 + 6;
  const auto left = std::int64_t{truncateToInt(projected.x / projected.w)} - span / 2 - 3;
  const auto top = std::int64_t{truncateToInt(projected.y / projected.w)} - style.rise;
  // Tested in 64 bits, before drawBox takes the values as int. A left edge below -(span + 2) puts
  // the whole frame to the left of 0.
  if (left < -(span + 2) || left > span + 482) return;
  if (top < -(style.thickness + 2) || top > style.thickness + 274) return;

  depth += nearness + style.depth;
  drawBox(left, top, span + 2, style.thickness + 2, depth + 10,
          sceneObjects.StopTime <= 5 ? kMovingCameraFrame : kStillCameraFrame);
  // A side outside the table takes its first or last row.
  const int side = std::clamp<int>(bar.colour, 0, std::ssize(HPcol) - 1);
  drawBox(left + 1, top + 1, filledWidth(bar, span), style.thickness, depth + 16,
          Conversion::packColour(HPcol[side][1]));
}

}  // namespace

void CHARACTER::set_RenderHp(int from, int frames) {
  // Has to be kept before the new maximum overwrites it; filledWidth trusts its cache only while
  // the two agree.
  hpBar.previousMaximum = hpBar.maximum;
  hpBar.target = status->hp;
  hpBar.maximum = status->stats[kStatHp];
  hpBar.start = from;
  // With 0 frames the bar is settled from the start, at 1 of 1. A length of 0 would be drawn as an
  // empty bar.
  hpBar.length = frames != 0 ? frames : 1;
  hpBar.frame = frames != 0 ? 0 : 1;
  hpBar.colour = side;
}

void CHARACTER::RenderHp(WORLD_ADM* /*camera*/, int depth) {
  const int classId = status->classId;
  if (cls::isTreasure(classId) || cls::isStageSymbol(classId) || cls::isGeoSymbol(classId)) return;
  // Runs on even while the bar is hidden. It must stop exactly at length, because settling is
  // tested by equality.
  if (hpBar.frame < hpBar.length) hpBar.frame = std::min<int>(hpBar.frame + F30, hpBar.length);
  // A unit in a throw can still show its bar, as kInFlight is negative too.
  if (visible && hpBar.shown && holderIdx < 0 && !outOfPlay) drawBar(hpBar, pos, depth);
}

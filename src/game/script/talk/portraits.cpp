// The large figures that slide in and out behind a talk's window.
#include <utility>

#include "game/rules/portrait_textures.h"
#include "game/rules/world_camera.h"
#include "game/script/services.h"
#include "game/script/talk/talk.h"
#include "library/draw/sprites.h"
#include "library/pack/streaming_banks.h"
#include "platform/letterbox.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"

using namespace talkfile;

namespace {

// Moves and draws up to three large figures, one for each side of the talk. setPortrait unpacks a
// motion into slide, speed and timer and measures the figure by the picture loaded in its slot.
// From then on runPortraits counts the timer down and draw turns it into a position and an opacity
// by way of Path. A portrait that is sent away keeps its slot until its slide is over, so that it
// can still be drawn on its way out.
constexpr int kWidth = 176;
constexpr int kHeight = 208;
constexpr int kPosesPerCharacter = 100;
/// This figure is drawn a little larger than the rest.
constexpr int kEnlargedBustUp = 309;

// These are x positions for the middle of a figure, mirrored about 240: the inner columns lie 64
// from it, the far ones 152.
enum Column { kFarLeft = 88, kInnerLeft = 176, kMiddle = 240, kInnerRight = 304, kFarRight = 392 };

struct BustUpCentre {
  int character;
  std::int16_t x;
  std::int16_t scale;
};

constexpr BustUpCentre bu_cent[] = {{1, 90, 100},   {2, 73, 100},   {3, 90, 100},   {4, 120, 100},
                                    {5, 100, 100},  {6, 50, 100},   {7, 100, 100},  {8, 60, 100},
                                    {9, 90, 100},   {10, 100, 100}, {11, 100, 100}, {12, 90, 100},
                                    {13, 100, 100}, {14, 110, 100}, {15, 100, 100}, {16, 80, 100},
                                    {17, 100, 100}, {20, 65, 100},  {21, 115, 90}};

void measure(Portrait& portrait, int picture) {
  // Characters not in the table keep these values as they are; the factor 0.93 applies to table
  // entries alone.
  portrait.xOffset = 90;
  portrait.scale = 100;
  for (const BustUpCentre& centre : bu_cent) {
    if (centre.character != picture / kPosesPerCharacter) continue;
    // Picture 309 belongs to character 3, whose 90 becomes 83.
    portrait.xOffset = static_cast<std::int16_t>(centre.x * 0.93);
    portrait.scale = centre.scale;
  }
}

void advance(Portrait& portrait) {
  portrait.timer = static_cast<std::int16_t>(portrait.timer - portrait.speed);
  // A timer that lands exactly on 0 gets one more frame at the end of its path: 360 at speed 30
  // reaches 0 in the 12th frame and settles in the 13th.
  if (portrait.timer > 0 || (portrait.timer == 0 && portrait.speed != 0)) return;
  portrait.timer = portrait.speed = 0;
  // The slot is given up here and not in setPortrait, so the figure stays visible while it leaves.
  if (portrait.hidden) portrait.slot = -1;
}

int columnOf(int side, const Portrait& portrait) {
  if (side != kCentreSide) return side == kLeftSide ? kFarLeft : kFarRight;
  if (portrait.columnShift == 0) return kMiddle;
  return portrait.columnShift < 0 ? kInnerLeft : kInnerRight;
}

/// One coordinate's way in; a portrait that leaves takes it backwards.
struct Path {
  float outside;
  float inside;

  float at(const Portrait& portrait) const {
    // A full timer means outside for a portrait coming in and inside for one going out. For a path
    // from 0 to 255 with 90 left on the timer, the first is at 191 and the second at 63.
    const float left = portrait.hidden ? kSlideLength - portrait.timer : portrait.timer;
    return (left * outside + (kSlideLength - left) * inside) / kSlideLength;
  }
};

Path pathAcross(const Portrait& portrait, float column) {
  // For a figure that is not mirrored, these two put the picture's x at -kWidth and at
  // kScreenWidth, just past either edge.
  const auto offLeft = static_cast<float>(portrait.xOffset - kWidth);
  const auto offRight = static_cast<float>(portrait.xOffset + kScreenWidth);
  switch (portrait.slide) {
    case kSlideFromLeft: return {offLeft, column};
    case kSlideFromRight: return {offRight, column};
    case kSlideFromLeftInner: return {offLeft, kInnerLeft};
    case kSlideFromRightInner: return {offRight, kInnerRight};
    // Here the path starts in the portrait's own column and not off the screen.
    case kSlideToFarLeft: return {column, kFarLeft};
    case kSlideToFarRight: return {column, kFarRight};
    default: return {column, column};
  }
}

Path pathDown(const Portrait& portrait, float lift) {
  constexpr float kResting = 77;
  // draw subtracts the lift again, so a raised figure ends at y 0 from below and at 64 from above.
  // A resting one depends on its scale: 100 gives 0, while 90 gives 77 - 69.9, which is y 7.
  const bool raised = portrait.attributes & kPortraitRaised;
  switch (portrait.slide) {
    case kSlideFromBelow:
    case kSlideToBelow: return {lift + 136, raised ? lift : kResting};
    case kSlideFromAbove:
    case kSlideToAbove: return {lift - 160, raised ? lift + 64 : kResting};
    default: return {kResting, kResting};
  }
}

int alphaOf(const Portrait& portrait) {
  if (portrait.slide != kSlideFadeIn && portrait.slide != kSlideFadeOut) return 255;
  return static_cast<int>(Path{0, 255}.at(portrait));
}

void draw(int side, const Portrait& portrait) {
  const int column = columnOf(side, portrait);
  // Figures in the left and middle columns are mirrored by default and those on the right are not;
  // the attribute reverses either.
  const bool mirrored = ((portrait.attributes & kPortraitMirrored) != 0) != (column <= kMiddle);
  const int middle =
      static_cast<int>(pathAcross(portrait, static_cast<float>(column)).at(portrait));
  // Mirroring moves the figure's middle to kWidth - xOffset from the left edge. With an offset of
  // 83 in column 88, x is -5 mirrored and 5 otherwise.
  const int x = mirrored ? middle + portrait.xOffset - kWidth : middle - portrait.xOffset;
  const float lift = portrait.scale * 0.776699f;
  const int y = static_cast<int>(pathDown(portrait, lift).at(portrait) - lift) + BWadm.get_viby();

  const bool enlarged = script.talk.bustUps[portrait.slot] == kEnlargedBustUp;
  const int width = enlarged ? kWidth * 103 / 100 : kWidth;
  const int colour[4] = {128, 128, 128, alphaOf(portrait)};
  const int depth = side == kCentreSide ? kWindowDepth - 500 : kWindowDepth;
  // The picture's size in the texture depends on the skin; its size on the screen does not.
  const auto [sourceWidth, sourceHeight] = isNewSkin() ? std::pair{874, 1024} : std::pair{176, 206};
  sp_renderP(&BUtx[portrait.slot], colour, x, y, depth, mirrored ? -width : width,
             enlarged ? 214 : kHeight, 0, 0, sourceWidth, sourceHeight, 0, kMenuLevel);
}

}  // namespace

void setPortrait(int side, int slot, int motion, int attributes) {
  Portrait& portrait = script.talk.portraits[side];
  portrait.attributes = static_cast<std::int16_t>(attributes);
  // The motion packs speed * kMotionSpeedFactor + slide. A motion of 0 leaves the timer at 0, so
  // the change happens without a slide.
  portrait.slide = static_cast<std::int16_t>(motion % kMotionSpeedFactor);
  portrait.speed = static_cast<std::int16_t>(motion / kMotionSpeedFactor);
  portrait.timer = motion ? kSlideLength : 0;
  // The shift outlasts this slide, so later motions of the centre portrait start from the inner
  // column until kSlideResetColumn.
  if (portrait.slide == kSlideFromLeftInner) portrait.columnShift = -1;
  if (portrait.slide == kSlideFromRightInner) portrait.columnShift = 1;

  portrait.hidden = slot < 1 || slot > kBustUpSlots;
  // The old slot and measures stay for the way out.
  if (portrait.hidden) return;
  portrait.slot = static_cast<std::int16_t>(slot - 1);
  measure(portrait, script.talk.bustUps[portrait.slot]);
}

void clearPortraits() {
  for (Portrait& portrait : script.talk.portraits) {
    portrait.slot = -1;
    portrait.hidden = portrait.slide = portrait.timer = 0;
  }
}

void runPortraits() {
  for (int side = 0; side < kPortraitSides; ++side) {
    Portrait& portrait = script.talk.portraits[side];
    advance(portrait);
    // The timer runs on while the picture is still loading, so a figure can first appear partway
    // through its slide.
    if (portrait.slot < 0 || !VolatileMem_IsIdle(kFirstBustUpBank + portrait.slot)) continue;
    draw(side, portrait);
    // Comes after drawing, so this frame still uses the shifted column.
    if (side == kCentreSide && portrait.slide == kSlideResetColumn) portrait.columnShift = 0;
  }
}

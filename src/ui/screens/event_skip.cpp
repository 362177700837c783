/*
 * Drives the banner from a single counter: isSkip starts it, updateFrame advances it, and bannerX
 * turns it into the position that darw uses.
 */
#include "ui/screens/event_skip.h"

#include "engine/graphics/device.h"
#include "library/draw/sprites.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "texts/event_skip.h"

namespace {

// The banner's life, in counts.
constexpr int kCountsPerFrame = 4;
constexpr int kSlideLength = 60;
constexpr int kLeavesAt = 240;
constexpr int kGoneAfter = kLeavesAt + kSlideLength;

constexpr int kBannerWidth = 137;
constexpr int kBannerColour[4] = {0, 0, 0, 64};

}  // namespace

void clsSkipConfirmation::updateFrame() {
  if (shown_) counter_ += kCountsPerFrame;
  // At four counts a frame, frame 75 reaches 300 and frame 76 hides the banner.
  if (counter_ > kGoneAfter) shown_ = false;
}

bool clsSkipConfirmation::isSkip() {
  // Confirms at counts 64 to 240, that is frames 16 to 60. A press during either slide is ignored
  // and does not restart the banner.
  if (shown_) return counter_ > kSlideLength && counter_ <= kLeavesAt;
  counter_ = 0;
  shown_ = true;
  return false;
}

int clsSkipConfirmation::bannerX() const {
  if (counter_ <= kSlideLength) return kScreenWidth - counter_ * kBannerWidth / kSlideLength;
  const int resting = kScreenWidth - kBannerWidth;
  if (counter_ < kLeavesAt) return resting;
  // At count 272 the offset is 32 * 137 / 60 = 73 pixels.
  return resting + (counter_ - kLeavesAt) * kBannerWidth / kSlideLength;
}

void clsSkipConfirmation::darw() const {
  if (!shown_) return;
  const int x = bannerX();
  sp_renderP(&Stex1, kBannerColour, x, 12, kPopupDepth, kBannerWidth, 27, 250, 1, 4, 4, 0,
             kMenuLevel);
  draw_mj(x + 16, 17, kPopupTextDepth, COL_W, GetInProgramText(text::kPressAgainToSkip),
          kMenuLevel);
}

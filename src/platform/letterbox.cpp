#include "platform/letterbox.h"

#include <algorithm>

namespace {

/// A client area with this width, in percent of its height, is filled by the picture.
constexpr int kScreenAspectPercent = kScreenWidth * 100 / kScreenHeight;
/// Up to this shape (16:9 and its near neighbours) the picture keeps the full width and overflows
/// the top and bottom by at most a row of the screen each, so that a 16:9 monitor is filled
/// without bars. A wider window would lose more than that, and gets bars at its sides.
constexpr int kFullWidthPercent = 177;

}  // namespace

Viewport letterbox(int clientWidth, int clientHeight) {
  const int width = std::max(clientWidth, 1);
  const int height = std::max(clientHeight, 1);
  const int percent =
      static_cast<int>(static_cast<float>(width) * 100 / static_cast<float>(height));
  if (percent == kScreenAspectPercent) return {0, 0, width, height};
  if (percent <= kFullWidthPercent) {
    const int pictureHeight = std::max(1, width * kScreenHeight / kScreenWidth);
    return {0, (height - pictureHeight) / 2, width, pictureHeight};
  }
  const int pictureWidth = std::max(1, height * kScreenWidth / kScreenHeight);
  return {(width - pictureWidth) / 2, 0, pictureWidth, height};
}

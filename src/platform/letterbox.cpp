#include "platform/letterbox.h"

#include <algorithm>

namespace {

/// A client area with this width, in percent of its height, is filled by the picture.
constexpr int kScreenAspectPercent = kScreenWidth * 100 / kScreenHeight;

}  // namespace

Viewport letterbox(int clientWidth, int clientHeight) {
  const int width = std::max(clientWidth, 1);
  const int height = std::max(clientHeight, 1);
  if (static_cast<int>(static_cast<float>(width) * 100 / static_cast<float>(height)) ==
      kScreenAspectPercent) {
    return {0, 0, width, height};
  }
  if (width * kScreenHeight <= height * kScreenWidth) {
    const int pictureHeight = std::max(1, width * kScreenHeight / kScreenWidth);
    return {0, (height - pictureHeight) / 2, width, pictureHeight};
  }
  const int pictureWidth = std::max(1, height * kScreenWidth / kScreenHeight);
  return {(width - pictureWidth) / 2, 0, pictureWidth, height};
}

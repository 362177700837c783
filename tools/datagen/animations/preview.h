// Draws animations for contact sheets, much as the game will. Blending is always by alpha.
#pragma once

#include "datagen/animations/animation.h"

namespace datagen {

/// One frame. `view` is the area to show, about the animation's origin and before the zoom.
/// `sheet` is the animation's own, expanded with one of its palettes.
Image previewFrame(const Animation& animation, const Image& sheet, const Sequence& sequence,
                   int frame, const Rect& view, double zoom);

}  // namespace datagen

// Where a layer is and what colour it has: its keys, the tween between them, and its parent's say.
#include <algorithm>

#include "library/anim/bank.h"
#include "library/anim/layers/arithmetic.h"
#include "library/anim/layers/layer_thread.h"
#include "library/anim/play_task.h"

namespace Anm {
namespace {

// A negative index means the key names no colour record; the shared defaults take its place, so
// the caller gets a valid reference either way.
const COL_DATA& coloursOf(const clsVa1Format& format, const KEY_INFO& key) {
  return key.colour < 0 ? va1::kDefaultColours : format.colours[key.colour];
}

va1::Colour lerpColour(va1::Colour from, va1::Colour to, float t) {
  const auto channel = [t](int a, int b) { return static_cast<std::uint8_t>(lerpWhole(a, b, t)); };
  return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue),
          channel(from.alpha, to.alpha)};
}

// Scale and rotation are written only when one of them is not plain. Otherwise the matrix keeps
// what it held there, so `own` must come in as the identity. In the world both y and the rotation
// change sign.
void setMatrix(clsInheritData& own, const _ANM_DATA& placement, Space space) {
  const int ySign = space == Space::kWorld ? -1 : 1;
  if (placement.scaleX != va1::kFullScale || placement.scaleY != va1::kFullScale ||
      placement.rotation != 0) {
    constexpr float kFull = va1::kFullScale;
    const int degrees = fullTurnAngle(std::int64_t{placement.rotation} * ySign);
    Matrix33MakeScale2d(&own.matrix, placement.scaleX / kFull, placement.scaleY / kFull);
    if (degrees != 0) Matrix33Rotation2d(&own.matrix, toRadians(degrees));
    own.matrixActive = true;
  }
  own.matrix.m[6] = placement.x;
  own.matrix.m[7] = static_cast<float>(placement.y * ySign);
}

// Applies the parent's matrix after the layer's own. The short path reads only the parent's scale
// and translation, so a rotated parent must have set matrixActive. The layer's own scale is 1
// there: at x 5 under a parent with scale 2 and x 10, it lands at 2 * 5 + 10 = 20.
void combine(clsInheritData& own, const clsInheritData& inherit) {
  if (own.matrixActive || inherit.matrixActive) {
    Matrix33MulMatrix33(&own.matrix, &own.matrix, &inherit.matrix);
    own.matrixActive = true;
  } else {
    float* m = own.matrix.m;
    const float* above = inherit.matrix.m;
    m[0] = above[0];
    m[4] = above[4];
    m[6] = above[0] * m[6] + above[6];
    m[7] = above[4] * m[7] + above[7];
  }
  if (inherit.colourActive) {
    own.colourActive = true;
    own.TexFunc(inherit.vertexColours);
  }
}

}  // namespace

std::uint8_t clsInheritData::au8ModulateTable[256 * 256];

// Must run before the first TexFunc: until then the table is all zero and would turn every colour
// black. 64 by 128 stays 64; 200 by 192 comes to 300 and is capped at 255.
void clsInheritData::StaticInit() {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      au8ModulateTable[a * 256 + b] = std::min(a * b / va1::kFullIntensity, 255);
    }
  }
}

void clsInheritData::Init(va1::Colour colour) {
  vertexColours.fill(colour);
  colourActive = colour != va1::kNeutralColour;
  matrixActive = false;
}

void clsInheritData::TexFunc(const VertexColours& parentColours) {
  const auto modulate = [](int a, int b) { return au8ModulateTable[a * 256 + b]; };
  for (std::size_t i = 0; i < vertexColours.size(); ++i) {
    va1::Colour& own = vertexColours[i];
    const va1::Colour above = parentColours[i];
    // Alpha is on another scale than the colours: 128 by 128 gives 64 here, while the table gives
    // 128.
    own = {modulate(own.red, above.red), modulate(own.green, above.green),
           modulate(own.blue, above.blue), static_cast<std::uint8_t>(own.alpha * above.alpha >> 8)};
  }
}

void clsPlayThread::Tween(_ANM_DATA& data, VertexColours& colours, std::int32_t frame,
                          const clsVa1Format& format, const KEY_INFO& k0, const KEY_INFO& k1) {
  const std::int64_t start = toTime(k0.frame);
  const std::int64_t span = toTime(k1.frame) - start;
  // Two keys on one frame would divide by zero, so the first is taken as it is. Between keys at 10
  // and 14, frame 11 gives 0.25. Nothing clamps the result, so `frame` must lie between the keys.
  const float t = span == 0 ? 0 : static_cast<float>(frame - start) / static_cast<float>(span);
  const auto between = [t](std::int16_t a, std::int16_t b) {
    return static_cast<std::int16_t>(lerpWhole(a, b, t));
  };

  const _ANM_DATA& to = format.keyData[k1.data];
  // The earlier key is copied whole, so fields that are not blended below, or that its kind holds,
  // keep its values until the next key.
  data = format.keyData[k0.data];
  data.pivotX = between(data.pivotX, to.pivotX);
  data.pivotY = between(data.pivotY, to.pivotY);
  if (k0.kind != va1::kHoldPosition) {
    data.x = between(data.x, to.x);
    data.y = between(data.y, to.y);
  }
  if (k0.kind != va1::kHoldScale) {
    data.scaleX = between(data.scaleX, to.scaleX);
    data.scaleY = between(data.scaleY, to.scaleY);
  }
  if (k0.kind != va1::kHoldRotation) data.rotation = between(data.rotation, to.rotation);

  if (k0.colour == k1.colour) return;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = lerpColour(coloursOf(format, k0).corners[i], coloursOf(format, k1).corners[i], t);
  }
}

// `own` must be freshly built, since only what the key sets is written. Before the first key the
// layer just takes on its parent's matrix and colours, and the placement returned is all zero.
_ANM_DATA clsPlayThread::place(const clsPlayTask& task, Space space, const clsInheritData& inherit,
                               clsInheritData& own) const {
  _ANM_DATA placement{};
  if (currentKey) {
    const clsVa1Format& format = *task.format;
    const KEY_INFO& key = *currentKey;
    if (key.colour >= 0) {
      // The record goes round the cell; the vertices go in strip order.
      const auto& corners = format.colours[key.colour].corners;
      own.vertexColours = {corners[0], corners[1], corners[3], corners[2]};
      own.colourActive = true;
    }
    // The last key has no successor to blend with, and currentKey[1] would read past the end. The
    // test compares addresses, so currentKey must point into this format's own keys.
    if (key.control && currentKey != &format.keysOf(*layer).back()) {
      Tween(placement, own.vertexColours, task.frame, format, key, currentKey[1]);
      own.colourActive = true;
    } else {
      placement = format.keyData[key.data];
    }
    setMatrix(own, placement, space);
  }
  combine(own, inherit);
  return placement;
}

}  // namespace Anm

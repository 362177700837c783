/*
 * Paints one frame of an animation by walking its tree of layers from the root. Each layer's key
 * for the frame gives a transform and a tint, which are combined with the parent's and handed on
 * to the children. A cell is then drawn by asking, for each canvas pixel, which sheet pixel lands
 * there.
 */
#include "datagen/animations/preview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen {
namespace {

/// Takes (u, v) to (a u + c v + x, b u + d v + y).
struct Transform {
  double a, b, c, d, x, y;

  // Applies this transform first and `p` second, so a child's offset is turned and scaled along
  // with its parent.
  Transform within(const Transform& p) const {
    return {p.a * a + p.c * b, p.b * a + p.d * b,       p.a * c + p.c * d,
            p.b * c + p.d * d, p.a * x + p.c * y + p.x, p.b * x + p.d * y + p.y};
  }
};

// Scales, then turns, then moves. At 90 degrees and scale 1, (1, 0) goes to (0, 1) before the
// move.
Transform transformOf(const Key& key) {
  const double radians = key.angle * std::numbers::pi / 180;
  const double cosine = std::cos(radians), sine = std::sin(radians);
  return {cosine * key.scaleX,
          sine * key.scaleX,
          -sine * key.scaleY,
          cosine * key.scaleY,
          key.x,
          key.y};
}

Rgba multiplied(Rgba a, Rgba b) {
  const auto product = [](int x, int y) { return static_cast<std::uint8_t>(x * y / 255); };
  return {product(a.r, b.r), product(a.g, b.g), product(a.b, b.b), product(a.a, b.a)};
}

Key keyAt(const Layer& layer, int frame) {
  // Needs keys sorted by frame. Of several on one frame the last wins, and a frame before the
  // first key gets a default key.
  const auto next = std::ranges::upper_bound(layer.keys, frame, {}, &Key::frame);
  if (next == layer.keys.begin()) return {};
  Key key = next[-1];
  if (!key.glides || next == layer.keys.end()) return key;
  // The next key lies strictly after `frame`, so the divisor is above zero. Keys at 10 and 20 give
  // 0.5 at frame 15.
  const double amount = 1.0 * (frame - key.frame) / (next->frame - key.frame);
  for (const auto value : {&Key::x, &Key::y, &Key::scaleX, &Key::scaleY, &Key::angle}) {
    key.*value = std::lerp(key.*value, *next.*value, amount);
  }
  key.tint = mix(key.tint, next->tint, amount);
  return key;
}

void drawCell(Image& canvas, const Image& sheet, const Cell& cell, const Transform& t, Rgba tint) {
  const double determinant = t.a * t.d - t.b * t.c;
  // A scale of zero flattens the cell, and the transform has no inverse.
  if (determinant == 0) return;
  Image drawn(canvas.width(), canvas.height());
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      // Samples at pixel centres, hence the 0.5. The bounds are checked before the conversion to
      // whole pixels, which would round -0.5 up to 0.
      const double dx = x + 0.5 - t.x, dy = y + 0.5 - t.y;
      const double u = (t.d * dx - t.c * dy) / determinant + cell.pivotX;
      const double v = (t.a * dy - t.b * dx) / determinant + cell.pivotY;
      if (u < 0 || v < 0 || u >= cell.area.width || v >= cell.area.height) continue;
      drawn.at(x, y) = multiplied(sheet.at(cell.area.x + u, cell.area.y + v), tint);
    }
  }
  canvas.draw(drawn, 0, 0);
}

struct Painter {
  const Animation& animation;
  const Image& sheet;
  int frame;
  Image canvas;

  void draw(const Layer& layer, const Transform& parent, Rgba parentTint) {
    const Key key = keyAt(layer, frame);
    const Transform transform = transformOf(key).within(parent);
    const Rgba tint = multiplied(key.tint, parentTint);
    // Children go first, so a layer's own cell covers them.
    for (const Layer& child : layer.children) draw(child, transform, tint);
    if (key.cell != kNoCell) drawCell(canvas, sheet, animation.cells[key.cell], transform, tint);
  }
};

}  // namespace

Image previewFrame(const Animation& animation, const Image& sheet, const Sequence& sequence,
                   int frame, const Rect& view, double zoom) {
  Painter painter{animation, sheet, frame, Image(view.width * zoom, view.height * zoom)};
  // Moves the view's corner to the canvas's: with view.x = -50 and a zoom of 2, the origin lands
  // on x = 100.
  painter.draw(sequence.root, {zoom, 0, 0, zoom, -view.x * zoom, -view.y * zoom}, Key{}.tint);
  return painter.canvas;
}

}  // namespace datagen

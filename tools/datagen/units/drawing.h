// The shorthand in which units are drawn, and the outlined, shaded SVG that it stands for.
// docs/making-content.md describes it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "datagen/core/image/image.h"
#include "datagen/core/source/toml.h"

namespace datagen {

/// Paints by name. A value is "#rrggbb" or the name of another paint.
using Paints = std::map<std::string, std::string>;

Rgba resolvePaint(const Paints& paints, const std::string& name, const Where& where);

enum class Finish { kShaded, kFlat, kGlow, kLine, kRope };

struct Shape {
  std::string paint;
  Finish finish = Finish::kShaded;
  double width = 0;  ///< Of a line or rope.
  double opacity = 1;
  std::string transform;
  std::string element;  ///< An SVG tag that is not yet closed.
  Where where;
};

/// The hindmost shape first.
using Drawing = std::vector<Shape>;

/// The parts of data/units/parts/, by name.
using Parts = std::map<std::string, Toml>;

/// `main` is the paint that the word "main" stands for.
Drawing parseDrawing(const Toml& text, const std::string& main, const Parts& parts);

void append(Drawing& drawing, const Drawing& more, const std::string& transform = {});

/// Widths of the lines around a whole drawing and around each of its shapes.
struct Inking {
  double silhouette;
  double contour;
};

/// An area of a drawing, in its own units.
struct View {
  double x, y, width, height;
};

/// Gathers drawings into one picture.
class Canvas {
 public:
  Canvas(Paints paints, Inking inking) : paints_(std::move(paints)), inking_(inking) {}

  /// The SVG of a drawing, for `place`.
  std::string ink(const Drawing& drawing);

  /// Shows `view` of some SVG in an area of the picture.
  void place(const std::string& elements, const View& view, const Rect& area);

  Image render(int width, int height) const;

 private:
  std::string inkShape(const Shape& shape);
  std::string gradient(Rgba colour, Finish finish);

  Paints paints_;
  Inking inking_;
  std::map<std::string, std::string> gradients_;
  std::string body_;
};

}  // namespace datagen

/*
 * Turns short lines of text into shapes, the shapes into SVG elements, and those into an image.
 * parseDrawing has a ShapeParser read each line and expands named parts by recursion; paints stay
 * names until Canvas looks them up. Canvas::ink returns elements and notes the gradients they
 * refer to, place adds the elements to the body, and render writes both out. Elements must
 * therefore be inked, placed and rendered on the same canvas.
 */
#include "datagen/units/drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <sstream>
#include <utility>

#include "datagen/core/image/svg.h"

namespace datagen {
namespace {

constexpr Rgba kInk{32, 22, 46, 255};
constexpr Rgba kShadow{62, 34, 104, 255};
constexpr Rgba kLight{255, 248, 226, 255};
// Bounds the nesting of both paint names and parts. A circle is not looked for as such; it is
// noticed when the depth passes this limit.
constexpr int kDeepestName = 8;

// The split is at the last sign, so changes apply from left to right: "red*0.5+0.2" first resolves
// "red*0.5" and then lightens the result by 0.2. Signs are handled before "#", which lets a
// literal colour be changed in the same way. A paint may stand for another paint, which is
// followed in turn.
Rgba resolve(const Paints& paints, const std::string& name, const Where& where, int depth) {
  if (depth > kDeepestName) fail(where, "the paint '" + name + "' is mixed from itself");
  if (const std::size_t sign = name.find_last_of("*+"); sign != name.npos) {
    const Rgba base = resolve(paints, name.substr(0, sign), where, depth + 1);
    const double amount = std::atof(name.c_str() + sign + 1);
    return name[sign] == '+' ? mix(base, kLight, amount) : mix(kInk, base, amount);
  }
  if (name.starts_with('#')) return parseColour(name, where);
  const auto found = paints.find(name);
  if (found == paints.end()) fail(where, "there is no paint '" + name + "'");
  return resolve(paints, found->second, where, depth + 1);
}

// Even corners are tips and odd ones the notches between them, which makes four points. With
// radius 10, corner 0 lies 10 straight above the centre, and corner 1 lies 3.8 away at 45 degrees.
// The element is left open for tag to finish.
std::string starElement(double x, double y, double radius) {
  constexpr int kCorners = 8;
  std::string points;
  for (int corner = 0; corner < kCorners; ++corner) {
    const double reach = corner % 2 == 0 ? radius : radius * 0.38;
    const double angle = corner * 2 * std::numbers::pi / kCorners;
    points += format("%.2f,%.2f ", x + reach * std::sin(angle), y - reach * std::cos(angle));
  }
  return "<polygon points='" + points + "'";
}

// Declared ahead because parse and parseLines call each other when a part is used.
Drawing parseLines(const Toml& text, const std::string& main, const Parts& parts, int depth);

/// Reads one shape: its paint, then modifiers, then its outline.
class ShapeParser {
 public:
  ShapeParser(const std::string& line, const Where& where) : words_(line) {
    shape_.where = where;
    words_ >> shape_.paint;
  }

  Drawing parse(const std::string& main, const Parts& parts, int depth) {
    if (shape_.paint.empty()) return {};
    // Only the front of the paint is replaced, so changes after it survive: "main*0.7" with the
    // main paint "red" becomes "red*0.7". For a part, the result becomes the main paint inside it.
    if (shape_.paint.starts_with("main")) shape_.paint.replace(0, std::strlen("main"), main);
    std::string word;
    // Ends at the first word that is no modifier and leaves it in word, where it names the outline
    // or is "use".
    while (words_ >> word && readModifier(word)) {
    }
    // The transform is taken out of the shape because append puts it back below; left in place, it
    // would apply twice. It also reaches each shape of a used part this way.
    std::string placement = std::exchange(shape_.transform, {});
    Drawing drawn;
    if (word == "use") {
      words_ >> word;
      if (!parts.contains(word)) fail(shape_.where, "there is no part '" + word + "'");
      drawn = parseLines(parts.at(word)["shapes"], shape_.paint, parts, depth + 1);
    } else {
      shape_.element = readOutline(word);
      drawn = {shape_};
    }
    Drawing result;
    append(result, drawn, placement);
    // The mirror goes in where "both" stood. "both at 10 0" gives a second copy at -10, mirrored
    // across the middle, while "at 10 0 both" flips the copy on the spot at 10. The insertion
    // changes placement, so the plain copy has to be added first.
    if (mirrorAt_) append(result, drawn, placement.insert(*mirrorAt_, " scale(-1 1)"));
    return result;
  }

 private:
  template <int kCount>
  std::array<double, kCount> numbers() {
    std::array<double, kCount> values{};
    for (double& value : values) {
      if (!(words_ >> value)) fail(shape_.where, "a number is missing in '" + words_.str() + "'");
    }
    return values;
  }

  // A failed read leaves 0, which means no turn for an oval and square corners for a box. It has
  // to be the last number read from the line.
  double optionalNumber() {
    double value = 0;
    words_ >> value;
    return value;
  }

  // Transforms are kept in the order written, and SVG applies the rightmost first: "at 5 0 turn
  // 90" turns the shape about its origin and then moves it.
  bool readModifier(const std::string& word) {
    if (word == "flat" || word == "glow") {
      shape_.finish = word == "flat" ? Finish::kFlat : Finish::kGlow;
    } else if (word == "line" || word == "rope") {
      shape_.finish = word == "line" ? Finish::kLine : Finish::kRope;
      shape_.width = numbers<1>()[0];
    } else if (word == "alpha") {
      shape_.opacity = numbers<1>()[0];
    } else if (word == "both") {
      mirrorAt_ = shape_.transform.size();
    } else if (word == "at") {
      const auto [x, y] = numbers<2>();
      shape_.transform += format(" translate(%g %g)", x, y);
    } else if (word == "turn" || word == "scale") {
      shape_.transform += format(" %s(%g)", word == "turn" ? "rotate" : "scale", numbers<1>()[0]);
    } else {
      return false;
    }
    return true;
  }

  // Each outline is an element without its closing, so that tag can still add attributes. A path
  // takes the rest of the line as it stands, so nothing else can follow it.
  std::string readOutline(const std::string& word) {
    if (word == "oval") {
      const auto [x, y, across, down] = numbers<4>();
      return format("<ellipse cx='%g' cy='%g' rx='%g' ry='%g' transform='rotate(%g %g %g)'", x, y,
                    across, down, optionalNumber(), x, y);
    }
    if (word == "dot") {
      const auto [x, y, radius] = numbers<3>();
      return format("<circle cx='%g' cy='%g' r='%g'", x, y, radius);
    }
    if (word == "box") {
      const auto [x, y, width, height] = numbers<4>();
      return format("<rect x='%g' y='%g' width='%g' height='%g' rx='%g'", x, y, width, height,
                    optionalNumber());
    }
    if (word == "star") {
      const auto [x, y, radius] = numbers<3>();
      return starElement(x, y, radius);
    }
    if (!word.starts_with('M')) fail(shape_.where, "'" + word + "' is no shape");
    std::string rest;
    std::getline(words_, rest);
    return "<path d='" + word + rest + "'";
  }

  std::istringstream words_;
  Shape shape_;
  std::optional<std::size_t> mirrorAt_;  // Where "both" stood among the transforms.
};

Drawing parseLines(const Toml& text, const std::string& main, const Parts& parts, int depth) {
  if (depth > kDeepestName) fail(text.where(), "this part uses itself");
  std::string lines = text.text();
  // A semicolon separates shapes just as a line break does, so several fit on one line.
  std::ranges::replace(lines, ';', '\n');
  std::istringstream stream(lines);
  Drawing drawing;
  for (std::string line; std::getline(stream, line);) {
    append(drawing, ShapeParser(line, text.where()).parse(main, parts, depth));
  }
  return drawing;
}

// The transform goes on a surrounding group because an oval already has a transform attribute of
// its own, and an element may not carry two.
std::string tag(const Shape& shape, const std::string& attributes) {
  std::string element = shape.element + " " + attributes;
  if (shape.opacity < 1) {
    element += format(" fill-opacity='%g' stroke-opacity='%g'", shape.opacity, shape.opacity);
  }
  element += "/>";
  return shape.transform.empty() ? element
                                 : "<g transform='" + shape.transform + "'>" + element + "</g>";
}

std::string stroke(Rgba colour, double width) {
  return format("stroke='%s' stroke-width='%g'", colourText(colour).c_str(), width);
}

std::string stop(double offset, Rgba colour, double opacity = 1) {
  return format("<stop offset='%g' stop-color='%s' stop-opacity='%g'/>", offset,
                colourText(colour).c_str(), opacity);
}

}  // namespace

Rgba resolvePaint(const Paints& paints, const std::string& name, const Where& where) {
  return resolve(paints, name, where, 0);
}

Drawing parseDrawing(const Toml& text, const std::string& main, const Parts& parts) {
  return parseLines(text, main, parts, 0);
}

void append(Drawing& drawing, const Drawing& more, const std::string& transform) {
  // The new transform goes in front, so it acts after those that a shape already has, as nested
  // parts need. The two drawings must be different objects, since adding to one while walking it
  // would invalidate the walk.
  for (const Shape& shape : more) drawing.emplace_back(shape).transform.insert(0, transform);
}

// The id is made of finish and colour, so shapes alike in both share one definition. The stored
// text is what follows the id in the tag, which is why the glow's begins with the closing bracket.
std::string Canvas::gradient(Rgba colour, Finish finish) {
  const bool glows = finish == Finish::kGlow;
  const std::string id = (glows ? "glow" : "shade") + colourText(colour).substr(1);
  if (!gradients_.contains(id)) {
    // Lit from the upper left, with a crisp crescent of shadow on the far side.
    gradients_[id] =
        glows ? ">" + stop(0, colour, 0.8) + stop(0.5, colour, 0.35) + stop(1, colour, 0)
              : "cx='.38' cy='.3' r='.8'>" + stop(0, mix(colour, kLight, 0.2)) +
                    stop(0.45, colour) + stop(0.66, colour) +
                    stop(0.69, mix(colour, kShadow, 0.2)) + stop(1, mix(colour, kShadow, 0.32));
  }
  return "fill='url(#" + id + ")' ";
}

std::string Canvas::inkShape(const Shape& shape) {
  const Rgba colour = resolvePaint(paints_, shape.paint, shape.where);
  const Rgba contour = mix(colour, kInk, 0.8);
  switch (shape.finish) {
    case Finish::kFlat: return tag(shape, "fill='" + colourText(colour) + "'");
    case Finish::kGlow: return tag(shape, gradient(colour, shape.finish));
    case Finish::kLine: return tag(shape, stroke(colour, shape.width));
    // The wider stroke lies beneath: a rope of width 4 with a contour of 1 is drawn 6 wide and
    // then 4 wide, which leaves 1 showing on each side.
    case Finish::kRope:
      return tag(shape, stroke(contour, shape.width + 2 * inking_.contour)) +
             tag(shape, stroke(colour, shape.width));
    default: return tag(shape, gradient(colour, shape.finish) + stroke(contour, inking_.contour));
  }
}

// All silhouettes come before all shapes, so the ink shows around the whole figure and not between
// its overlapping parts. A stroke is centred on its outline, hence twice the silhouette's width.
// Translucent shapes get none, as the ink would show through them.
std::string Canvas::ink(const Drawing& drawing) {
  std::string silhouette, shapes;
  for (const Shape& shape : drawing) {
    const bool outlined = shape.finish == Finish::kShaded || shape.finish == Finish::kRope;
    if (outlined && shape.opacity == 1) {
      silhouette += tag(shape, stroke(kInk, shape.width + 2 * inking_.silhouette));
    }
    shapes += inkShape(shape);
  }
  return silhouette + shapes;
}

// The view is stretched to fill the area even if their proportions differ. Later calls draw over
// earlier ones.
void Canvas::place(const std::string& elements, const View& view, const Rect& area) {
  body_ += format(
               "<svg x='%d' y='%d' width='%d' height='%d' viewBox='%g %g %g %g' "
               "preserveAspectRatio='none'>",
               area.x, area.y, area.width, area.height, view.x, view.y, view.width, view.height) +
           elements + "</svg>";
}

Image Canvas::render(int width, int height) const {
  std::string elements;
  for (const auto& [id, rest] : gradients_) {
    elements += "<radialGradient id='" + id + "' " + rest + "</radialGradient>";
  }
  // Without fill='none', shapes that only have a stroke would be filled with black, the default of
  // SVG.
  elements += "<g fill='none' stroke-linejoin='round' stroke-linecap='round'>" + body_ + "</g>";
  return Svg::ofElements(width, height, elements, {"data/units"}).render();
}

}  // namespace datagen

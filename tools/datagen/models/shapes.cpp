/*
 * Builds the triangles of the basic shapes and reads them from TOML. A shape is made at unit size
 * by one of two routes, flat faces or a profile swept about the vertical, and both end in the same
 * function that emits two triangles for four corners. Colours, texture repeat and shine are then
 * set while the shape still has unit size, and placing it comes last. Normals travel along for
 * later shading, and a normal of zero marks a vertex that is not to be shaded.
 */
#include "datagen/models/shapes.h"

#include <algorithm>
#include <array>

#include "datagen/core/source/checks.h"

namespace datagen {
namespace {

// Every shape is made one unit wide, tall and deep, standing on the origin.

using Vertices = std::vector<ModelVertex>;

// `hole` is the inner width of a disc against its outer one, `arc` the degrees that a swept shape
// covers, and `open` leaves off the lid.
struct Form {
  int sides;
  double taper;  ///< The top's width against the foot's.
  double hole;
  double arc;
  bool open;
};

/// Upper left, upper right, lower left, lower right. A triangle without area is left out.
void addQuad(Vertices& out, const std::array<ModelVertex, 4>& corners) {
  // Both triangles run the same way round, so they face the same side. Where two corners meet, as
  // at a cone's tip or a globe's pole, one of the two has no area.
  for (const auto [a, b, c] : {std::array{0, 1, 2}, std::array{2, 1, 3}}) {
    const Vec3 from = corners[a].position;
    if ((corners[b].position - from).cross(corners[c].position - from).length() < 1e-9) continue;
    out.insert(out.end(), {corners[a], corners[b], corners[c]});
  }
}

/// A flat face that shows the whole texture, or its middle where it narrows to `topWidth`.
void addFace(Vertices& out, const std::array<Vec3, 4>& points, double topWidth = 1) {
  // Crossing the diagonals still gives a direction when the two upper corners coincide, as on the
  // gable of a prism.
  const Vec3 normal = (points[3] - points[0]).cross(points[2] - points[1]).unit();
  // A top half as wide as the foot takes u from 0.25 to 0.75, which keeps the texture from
  // slanting. A top wider than the foot is not inset.
  const double inset = std::max(0.0, (1 - topWidth) / 2);
  const double us[] = {inset, 1 - inset, 0, 1};
  std::array<ModelVertex, 4> corners;
  for (int i = 0; i < 4; ++i) {
    corners[i] = {.position = points[i], .u = us[i], .v = i < 2 ? 0.0 : 1.0, .normal = normal};
  }
  addQuad(out, corners);
}

/// Four walls that lean in to a top of `x` by `z`.
Vertices frustum(double x, double z, bool open) {
  const Vec3 foot[] = {{-.5, 0, -.5}, {.5, 0, -.5}, {.5, 0, .5}, {-.5, 0, .5}};
  const auto top = [&](int i) { return foot[i % 4] * Vec3{x, 0, z} + Vec3{0, 1, 0}; };
  Vertices out;
  // Even walls run along x and odd ones along z, so each gets the top width of its own direction.
  for (int i = 0; i < 4; ++i)
    addFace(out, {top(i), top(i + 1), foot[i], foot[(i + 1) % 4]}, i % 2 ? z : x);
  // The corners are ordered so that the lid's normal points up. No face is made for the underside.
  if (!open) addFace(out, {top(3), top(2), top(0), top(1)});
  return out;
}

// The normal may have any length above zero, as the sweep brings it to 1.
struct Ring {
  double radius, y;
  double outward, upward;  ///< Its normal.
};

/// Sweeps a profile, given from the top down, about the vertical. u runs round it, v down.
Vertices lathe(const std::vector<Ring>& rings, const Form& form) {
  // `side` runs up to and including form.sides, so the seam has vertices of its own with u at 1;
  // sharing the first ones would squeeze the whole texture backwards into the last side. The
  // profile needs at least two rings, since v divides by their number less one.
  const auto vertex = [&](std::size_t index, int side) {
    const Ring& ring = rings[index];
    const double round = static_cast<double>(side) / form.sides;
    const Vec3 turn{0, -round * form.arc, 0};
    return ModelVertex{.position = Vec3{0, ring.y, -ring.radius}.turned(turn),
                       .u = round,
                       .v = static_cast<double>(index) / (rings.size() - 1),
                       .normal = Vec3{0, ring.upward, -ring.outward}.turned(turn).unit()};
  };
  Vertices out;
  for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
    for (int side = 0; side < form.sides; ++side) {
      addQuad(out,
              {vertex(i, side), vertex(i, side + 1), vertex(i + 1, side), vertex(i + 1, side + 1)});
    }
  }
  return out;
}

// Replaces the swept texture coordinates with a flat view from above. It relies on the unit size,
// where x and z lie within half a unit of the centre.
void mapFromAbove(Vertices& vertices) {
  for (ModelVertex& vertex : vertices) {
    vertex.u = std::clamp(0.5 + vertex.position.x, 0.0, 1.0);
    vertex.v = std::clamp(0.5 - vertex.position.z, 0.0, 1.0);
  }
}

// `lean` tilts the normals to stay square to the wall. With a taper of 0 the wall drops 1 while it
// moves out 0.5, and the normal is 1 outward and 0.5 up.
Vertices cylinder(const Form& form) {
  const double top = form.taper / 2, lean = 0.5 - top;
  Vertices out = lathe({{top, 1, 1, lean}, {0.5, 0, 1, lean}}, form);
  if (form.open) return out;
  // The lid is swept separately so that its rim has its own upward normals, which keeps the edge
  // sharp when shaded.
  Vertices lid = lathe({{0, 1, 0, 1}, {top, 1, 0, 1}}, form);
  mapFromAbove(lid);
  out.insert(out.end(), lid.begin(), lid.end());
  return out;
}

Vertices cone(const Form& form) { return cylinder({form.sides, 0, 0, form.arc, true}); }

/// From the pole down through `degrees` of latitude.
Vertices globe(const Form& form, double degrees) {
  // Keeps the steps down about as large as those around: 8 sides give a sphere 4 steps and a dome
  // 2.
  const int steps = std::max(2, static_cast<int>(std::ceil(form.sides * degrees / 360)));
  const double lowest = std::cos(degrees * kDegree);
  std::vector<Ring> rings;
  for (int i = 0; i <= steps; ++i) {
    const double angle = degrees * kDegree * i / steps;
    const double sine = std::sin(angle), cosine = std::cos(angle);
    // The height is rescaled so that the pole lies at 1 and the lowest ring at 0, whatever part of
    // the globe is made.
    rings.push_back({sine / 2, (cosine - lowest) / (1 - lowest), sine, cosine});
  }
  return lathe(rings, form);
}

Vertices dome(const Form& form) {
  Vertices out = globe(form, 90);
  mapFromAbove(out);
  return out;
}

Vertices disc(const Form& form) {
  Vertices out = lathe({{form.hole / 2, 0, 0, 1}, {0.5, 0, 0, 1}}, form);
  if (form.hole == 0) mapFromAbove(out);
  return out;
}

// Unlike the other shapes it is centred on the origin, and it faces towards negative z.
Vertices quad(const Form&) {
  Vertices out;
  addFace(out, {{{-.5, .5, 0}, {.5, .5, 0}, {-.5, -.5, 0}, {.5, -.5, 0}}});
  return out;
}

struct Kind {
  const char* name;
  Vertices (*make)(const Form&);
};

// The name is also the TOML key that holds the shape's size. The first one found in this order
// decides the kind, and readShape() then refuses a second, since only the chosen name is allowed.
constexpr Kind kKinds[] = {
    {"box", [](const Form& form) { return frustum(form.taper, form.taper, form.open); }},
    {"prism", [](const Form& form) { return frustum(form.taper, 0, true); }},
    {"cylinder", cylinder},
    {"cone", cone},
    {"sphere", [](const Form& form) { return globe(form, 180); }},
    {"dome", dome},
    {"disc", disc},
    {"quad", quad},
};

const Kind& kindOf(const Toml& shape) {
  for (const Kind& kind : kKinds) {
    if (shape.has(kind.name)) return kind;
  }
  fail(shape.where(), "a shape is a box, prism, cylinder, cone, sphere, dome, disc or quad");
}

/// How far a vertex is from the shape's `colour` to its `tip`.
double towardTip(const ModelVertex& vertex, std::string_view kind, const Form& form) {
  // Runs from 0 at the rim to 1 at the hole's edge, or at the centre when there is no hole.
  if (kind == "disc") return (1 - 2 * vertex.position.length()) / (1 - form.hole);
  return vertex.position.y + (kind == "quad" ? 0.5 : 0);
}

}  // namespace

Vec3 readVec3(const Toml& value) {
  if (!value.isArray()) return Vec3{1, 1, 1} * value.number();
  const std::vector<Toml> items = value.items();
  if (items.size() != 3) fail(value.where(), value.key() + " takes three numbers");
  return {items[0].number(), items[1].number(), items[2].number()};
}

Vec3 readVec3Or(const Toml& table, std::string_view key, Vec3 fallback) {
  return table.has(key) ? readVec3(table[key]) : fallback;
}

model::Blend readBlend(const Toml& shape, std::string_view fallback) {
  const std::string name = shape.textOr("blend", fallback);
  // The place in this list is the value of the enum, so the two must keep the same order.
  for (int blend = 0; const char* known : {"solid", "add", "subtract", "multiply"}) {
    if (name == known) return static_cast<model::Blend>(blend);
    ++blend;
  }
  fail(shape.where(), "a blend is solid, add, subtract or multiply");
}

Surface readShape(const Toml& shape) {
  const Kind& kind = kindOf(shape);
  shape.allowOnly({kind.name, "at", "turn", "colour", "tip", "texture", "repeat", "blend", "shines",
                   "sides", "taper", "hole", "arc", "open"});
  const Form form{static_cast<int>(checkRange(shape.integerOr("sides", 8), 3, 64, shape.where())),
                  shape.numberOr("taper", 1), shape.numberOr("hole", 0), shape.numberOr("arc", 360),
                  shape.booleanOr("open", false)};
  Surface surface{shape.textOr("texture", ""), readBlend(shape, "solid"), kind.make(form)};

  const std::string colourName = shape.textOr("colour", "#ffffff");
  const Rgba colour = parseColour(colourName, shape.where());
  const Rgba tip = parseColour(shape.textOr("tip", colourName), shape.where());
  // Surfaces with any blend but kAlphaBlend shine unless the source says otherwise.
  const bool shines = shape.booleanOr("shines", surface.blend != model::kAlphaBlend);
  for (ModelVertex& vertex : surface.vertices) {
    // Measured before place(), so the blend from colour to tip does not depend on the shape's size
    // or position.
    vertex.colour = mix(colour, tip, std::clamp(towardTip(vertex, kind.name, form), 0.0, 1.0));
    vertex.u *= shape.numberOr("repeat", 1);
    if (shines) vertex.normal = {};
  }
  place(surface, {0, readVec3Or(shape, "at", {}), readVec3Or(shape, "turn", {}),
                  readVec3(shape[kind.name])});
  return surface;
}

// Normals are scaled by the product of the other two axes, which keeps them square to a stretched
// surface without dividing by a scale of 0. Doubling x turns the normal (1, 1, 0) into (1, 2, 0),
// while the slope (1, -1, 0) becomes (2, -1, 0). A zero normal stays zero, so shining surfaces
// still shine. The pose's frame plays no part.
void place(Surface& surface, const PartKey& pose) {
  const auto [x, y, z] = pose.scale;
  const Vec3 normalScale{y * z, x * z, x * y};
  for (ModelVertex& vertex : surface.vertices) {
    vertex.position = (vertex.position * pose.scale).turned(pose.turn) + pose.at;
    vertex.normal = (vertex.normal * normalScale).turned(pose.turn).unit();
  }
}

// Adding 0.5 rounds to the nearest value, and light above 1 stops at 255. Alpha is kept.
Rgba lit(Rgba colour, Vec3 light) {
  const auto channel = [](double value) {
    return static_cast<std::uint8_t>(std::clamp(value + 0.5, 0.0, 255.0));
  };
  return {channel(colour.r * light.x), channel(colour.g * light.y), channel(colour.b * light.z),
          colour.a};
}

}  // namespace datagen

/*
 * Turns a spray into model parts, one for each particle, with all motion worked out beforehand as
 * keys. readSpray checks the source and makes the particles in turn; each derives its birth,
 * shape, path and opacity from the source and its own index. Fixed irrational steps take the place
 * of random numbers, so the same source gives the same parts each time. Within a particle, `age`
 * runs evenly from 0 to 1, and `way` is the eased share that drift, size and spin follow.
 */
#include "datagen/effects/spray.h"

#include <algorithm>
#include <cmath>

#include "datagen/core/source/checks.h"
#include "datagen/models/shapes.h"

namespace datagen {
namespace {

constexpr int kSteps = 8;  ///< Straight stretches in a particle's flight.
constexpr int kWallSides = 16;
constexpr double kGoldenAngle = 137.5;

/// A value at a particle's birth and at its death.
struct Span {
  double from, to;

  double at(double share) const { return std::lerp(from, to, share); }
};

Span readSpan(const Toml& source, std::string_view key, Span fallback) {
  if (!source.has(key)) return fallback;
  const Toml value = source[key];
  if (!value.isArray()) return {value.number(), value.number()};
  const std::vector<Toml> items = value.items();
  if (items.size() != 2) fail(value.where(), value.key() + " takes one number or two");
  return {items[0].number(), items[1].number()};
}

/// From 0 to 1. Multiples of an irrational number never bunch, as random ones would.
double scattered(int index, int trait) {
  // Trait 1 steps by the root of 2: indices 0, 1 and 2 give about 0.41, 0.83 and 0.24.
  return std::fmod((index + 1) * std::sqrt(trait * trait + 1.0), 1.0);
}

// Each trait has a root of its own, so that size does not follow reach. Counting starts at 1
// because trait 0 would step by exactly 1 and give 0 for every particle.
enum Trait { kReach = 1, kLatitude, kSize, kAngle };

void addQuad(std::vector<ModelVertex>& out, Vec3 upperLeft, Vec3 upperRight, Vec3 down, Span u) {
  const auto corner = [](Vec3 at, double across, double v) {
    return ModelVertex{.position = at, .u = across, .v = v, .normal = {}};
  };
  const ModelVertex a = corner(upperLeft, u.from, 0), b = corner(upperRight, u.to, 0);
  const ModelVertex c = corner(upperLeft + down, u.from, 1), d = corner(upperRight + down, u.to, 1);
  out.insert(out.end(), {a, b, c, c, b, d});
}

/// One unit in size. A sprite and a flat are centred; the others stand on the origin.
std::vector<ModelVertex> verticesOf(const std::string& form, const Where& where) {
  constexpr Vec3 kDown{0, -1, 0};
  std::vector<ModelVertex> out;
  if (form == "sprite") {
    addQuad(out, {-.5, .5, 0}, {.5, .5, 0}, kDown, {0, 1});
  } else if (form == "flat") {
    addQuad(out, {-.5, 0, .5}, {.5, 0, .5}, {0, 0, -1}, {0, 1});
  } else if (form == "cross") {
    addQuad(out, {-.5, 1, 0}, {.5, 1, 0}, kDown, {0, 1});
    addQuad(out, {0, 1, -.5}, {0, 1, .5}, kDown, {0, 1});
  } else if (form == "wall") {
    const auto top = [](double round) { return Vec3{0, 1, .5}.turned({0, 360 * round, 0}); };
    // Each side takes a sixteenth of the circle and of the picture, which thus wraps around once:
    // side 3 spans 67.5 to 90 degrees and u from 0.1875 to 0.25.
    for (double side = 0; side < kWallSides; ++side) {
      const Span u{side / kWallSides, (side + 1) / kWallSides};
      addQuad(out, top(u.from), top(u.to), kDown, u);
    }
  } else {
    fail(where, "a form is sprite, flat, cross or wall");
  }
  return out;
}

class Particle {
 public:
  // Births are spread over `over` frames, and the default life lets the last particle end in time.
  // With 60 frames, start 10, over 20 and 4 particles, they are born at 10, 15, 20 and 25 and live
  // for 30.
  Particle(const Toml& spray, int index, int count, int sceneFrames)
      : spray_(spray),
        index_(index),
        count_(count),
        form_(spray.textOr("form", "sprite")),
        birth_(number("start") + number("over") * index / count),
        life_(spray.numberOr("life", sceneFrames - number("start") - number("over"))) {
    if (life_ <= 0 || birth_ + life_ > sceneFrames) {
      fail(spray.where(), "the spray must begin and end within its effect's frames");
    }
  }

  ModelPart part() const {
    ModelPart made{.facesCamera = form_ == "sprite",
                   .surfaces = {surface()},
                   .keys = {},
                   .opacities = opacities()};
    for (int step = 0; step <= kSteps; ++step) made.keys.push_back(pose(1.0 * step / kSteps));
    // A late particle repeats its first pose at frame 0, where opacities() keeps it unseen until
    // birth. Birth 10 and life 40 give keys at 0, 10, 15 and so on to 50.
    if (birth_ > 0) {
      made.keys.insert(made.keys.begin(), pose(0));
      made.keys.front().frame = 0;
    }
    return made;
  }

 private:
  double number(std::string_view key) const { return spray_.numberOr(key, 0); }

  /// What is left of a measure after this particle's share of the spray's `vary`.
  double varied(Trait trait) const {
    return 1 - spray_.numberOr("vary", count_ > 1 ? 0.5 : 0) * scattered(index_, trait);
  }

  Rgba colour() const {
    if (!spray_.has("colour")) return {255, 255, 255, 255};
    const Toml given = spray_["colour"];
    const std::vector<Toml> all = given.isArray() ? given.items() : std::vector{given};
    if (all.empty()) fail(given.where(), "there is no colour in the list");
    return parseColour(all[index_ % all.size()].text(), given.where());
  }

  Surface surface() const {
    Surface made{spray_["picture"].text(), readBlend(spray_, "add"),
                 verticesOf(form_, spray_.where())};
    const Span angle = readSpan(spray_, "angle", {0, 0});
    // Here the two numbers are not birth and death but a range over which the particles are
    // scattered. The turn goes into the vertices and so stays for life; the keys add the spin.
    const Vec3 turn = turnBy(angle.at(scattered(index_, kAngle)));
    for (ModelVertex& vertex : made.vertices) {
      vertex.position = vertex.position.turned(turn);
      vertex.colour = colour();
    }
    return made;
  }

  Vec3 turnBy(double degrees) const {
    return form_ == "sprite" ? Vec3{0, 0, degrees} : Vec3{0, degrees, 0};
  }

  // Unless the spray is steady, half of the life covers about 0.82 of the way, which is 1 -
  // 0.5^2.5. `fall` grows with the square of the age instead, like a dropped weight, whatever the
  // easing.
  PartKey pose(double age) const {
    // Most things burst out and slow down.
    const double way = spray_.booleanOr("steady", false) ? age : 1 - std::pow(1 - age, 2.5);
    // Runs from -0.6 to 1, so a ball is cut off below. The root in `outward` keeps that direction
    // one unit long: at -0.6 its level part is 0.8.
    const double upward =
        spray_.booleanOr("ball", false) ? 1.6 * scattered(index_, kLatitude) - 0.6 : 0;
    const Vec3 outward = Vec3{0, upward, std::sqrt(1 - upward * upward)}.turned(
        {0, kGoldenAngle * index_ + number("swirl") * way, 0});
    const Vec3 at =
        readVec3Or(spray_, "at", {}) + readVec3Or(spray_, "drift", {}) * way +
        outward * (readSpan(spray_, "radius", {0, 0}).at(way) * varied(kReach)) +
        Vec3{0, number("rise") * way * varied(kLatitude) - number("fall") * age * age, 0};

    const Span size = readSpan(spray_, "size", {1, 1});
    const double width = size.at(way), height = readSpan(spray_, "height", size).at(way);
    return {birth_ + life_ * age, at, turnBy(number("spin") * way),
            Vec3{width, height, width} * varied(kSize)};
  }

  std::vector<OpacityKey> opacities() const {
    const double full = spray_.numberOr("opacity", 1);
    const Span bright = readSpan(spray_, "bright", {0.1, 0.45});
    if (bright.from == 0 && bright.to == 1 && birth_ == 0) return {{0, full}};
    // With birth 10, life 40 and the default `bright`, the particle is at full opacity from frame
    // 14 to 28 and gone at 50.
    return {{0, 0},
            {birth_, 0},
            {birth_ + life_ * bright.from, full},
            {birth_ + life_ * bright.to, full},
            {birth_ + life_, 0}};
  }

  // Held by reference, so the spray must outlive the particle. The order of these members matters:
  // the initialisers of birth_ and life_ read the ones declared before them.
  const Toml& spray_;
  int index_;
  int count_;
  std::string form_;
  double birth_;
  double life_;
};

}  // namespace

std::vector<ModelPart> readSpray(const Toml& source, int sceneFrames) {
  source.allowOnly({"picture", "colour", "blend", "form",   "count", "vary",   "at",     "size",
                    "height",  "angle",  "spin",  "radius", "ball",  "swirl",  "rise",   "fall",
                    "drift",   "steady", "start", "over",   "life",  "bright", "opacity"});
  const auto count =
      static_cast<int>(checkRange(source.integerOr("count", 1), 1, 64, source.where()));
  std::vector<ModelPart> parts;
  for (int i = 0; i < count; ++i) parts.push_back(Particle(source, i, count, sceneFrames).part());
  return parts;
}

}  // namespace datagen

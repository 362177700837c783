/*
 * Turns a layout into faces and paints each into its patch of a page. buildFaces must come first:
 * it makes tops and walls, assigns their patches and adds their shadows to the lighting.
 * paintFaces reads the lighting as it then stands, so lamps and shadows added later do not show.
 * For each face a LightGrid holds coarse light samples, and a CellPainter finds each texel's
 * colour from its world position, which lets patterns run on from one face to the next.
 */
#include "datagen/maps/terrain.h"

#include <algorithm>
#include <utility>

#include "datagen/core/image/atlas.h"
#include "datagen/maps/noise.h"
#include "datagen/models/shapes.h"

namespace datagen::mapping {
namespace {

constexpr double kRimFoot = -18;
// Texels along a cell. A large map gets fewer, to fit the game's map pool.
constexpr int kFineTexels = 85;
// A page of 512 holds 6 by 6 tops at 85 texels, but 8 by 8 at 64.
constexpr int kCoarseTexels = 64;
constexpr std::size_t kMostFineCells = 200;
/// Light changes slowly, so it is worked out only this often along a cell.
constexpr int kLightSteps = 16;

Vec3 directionOf(int side) {
  return {static_cast<double>(kNeighbours[side].x), 0, static_cast<double>(kNeighbours[side].z)};
}

void addWalls(std::vector<Face>& faces, const Layout& layout, Spot spot) {
  const Vec3 middle = layout.groundAt(spot);
  for (int side = 0; side < kCubeSideCount; ++side) {
    const Cell* const next = layout.at(spot + kNeighbours[side]);
    const double foot = next ? next->height : kRimFoot;
    // A wall belongs to the higher of two cells, so a step gets exactly one. Between heights 12
    // and 4 the upper cell adds a wall 8 high and the lower adds none; level cells add none
    // either.
    if (foot >= middle.y) continue;
    const Vec3 normal = directionOf(side);
    // Counts on kNeighbours going round in quarter turns, so that the next side points along this
    // wall.
    const Vec3 across = directionOf((side + 1) % kCubeSideCount) * kCellSize;
    faces.push_back({spot,
                     side,
                     middle + normal * (kCellSize / 2) - across * 0.5,
                     across,
                     {0, foot - middle.y, 0},
                     normal,
                     !next});
  }
}

/// Tops and walls keep to pages of their own, so that each gets a palette that suits it.
void assignPatches(std::vector<Face>& faces, int texelsPerCell) {
  ShelfPacker packer(kTerrainPageSize, kTerrainPageSize, 0);
  int page = 0;
  bool onTops = true;
  for (Face& face : faces) {
    const bool isTop = face.side == kPageTop;
    const int width = isTop ? texelsPerCell : texelsPerCell * 3 / 4;
    // The height follows the width, to keep texels equally dense both ways. At 85 texels a cell, a
    // wall is 63 wide, and one 18 units high gets 18 / 12 * 63, rounded up to 95.
    face.patch = {0, 0, width, static_cast<int>(std::ceil(face.down.length() / kCellSize * width))};
    // The exchange stands first so that it runs for each face. A change from tops to walls starts
    // a new page even if there is room. Pages only count upward, which keeps the faces in page
    // order.
    if (std::exchange(onTops, isTop) != isTop || !packer.place(face.patch)) {
      packer = ShelfPacker(kTerrainPageSize, kTerrainPageSize, 0);
      ++page;
      if (!packer.place(face.patch)) fail("a wall is too high");
    }
    face.page = page;
  }
}

/// The light on one face.
class LightGrid {
 public:
  LightGrid(const Face& face, const Lighting& lighting)
      : rows_(static_cast<int>(std::ceil(face.down.length() / kCellSize * kLightSteps))) {
    // Both ends are sampled, so there is one more row and column than steps. A wall 18 units high
    // has 24 steps down.
    for (int row = 0; row <= rows_; ++row) {
      for (int column = 0; column <= kLightSteps; ++column) {
        const Vec3 point = face.corner + face.across * (1.0 * column / kLightSteps) +
                           face.down * (1.0 * row / rows_);
        samples_.push_back(lighting.onGround(point, face.normal));
      }
    }
  }

  Vec3 at(double u, double v) const {
    // Patches are painted slightly past their edges, so u and v can leave 0 to 1. Stopping short
    // of 1 also keeps the sample after the last step inside the grid.
    const double x = std::clamp(u, 0.0, 0.9999) * kLightSteps,
                 y = std::clamp(v, 0.0, 0.9999) * rows_;
    const int column = static_cast<int>(x), row = static_cast<int>(y);
    const auto along = [&](int line) {
      const Vec3* const pair = &samples_[line * (kLightSteps + 1) + column];
      return pair[0] + (pair[1] - pair[0]) * (x - column);
    };
    return along(row) + (along(row + 1) - along(row)) * (y - row);
  }

 private:
  int rows_;
  std::vector<Vec3> samples_;
};

Rgba dimmed(Rgba colour, double by) { return lit(colour, {by, by, by}); }

/// Paints the faces of one cell.
class CellPainter {
 public:
  CellPainter(const Layout& layout, Spot spot, Materials& materials, Vec3 haze)
      : cell_(*layout.at(spot)),
        middle_(layout.groundAt(spot)),
        top_(materials[cell_.material]),
        wall_(materials[top_.side]),
        haze_(lit({255, 255, 255, 255}, haze)) {
    for (int side = 0; side < kCubeSideCount; ++side) {
      next_[side] = layout.at(spot + kNeighbours[side]);
      nextTop_[side] = next_[side] ? &materials[next_[side]->material] : nullptr;
    }
  }

  Rgba top(Vec3 point, Vec3 light) const {
    Rgba colour = top_.at(point.x, -point.z);
    // Higher ground is a little brighter, and broad blotches hide the pattern's repeats.
    double tone = 0.86 + 0.006 * std::min(cell_.height, 36.0) +
                  0.12 * smoothNoise(point.x / 17, point.z / 17);
    for (int side = 0; side < kCubeSideCount; ++side) {
      // Distance from this side in world units: 0 at the edge, 6 in the middle of the cell.
      const double toEdge = kCellSize / 2 - (point - middle_).dot(directionOf(side));
      if (cell_.liquid) {
        if (next_[side] && !next_[side]->liquid) colour = withShore(colour, point, toEdge);
      } else if (!next_[side] || next_[side]->height < cell_.height) {
        // An edge above a drop catches light. Beside level or higher ground, the other branch
        // draws a thin dark line instead.
        tone += 0.3 * (1 - eased(0.3, 0.9, toEdge));
      } else {
        if (next_[side]->height == cell_.height)
          colour = overgrown(colour, *nextTop_[side], point, toEdge);
        tone -= 0.13 * (1 - eased(0.05, 0.4, toEdge));
      }
    }
    return top_.shines ? colour : lit(colour, light * tone);
  }

  Rgba wall(const Face& face, Vec3 point, Vec3 light) const {
    const double along = point.x + point.z, below = cell_.height - point.y;
    // How far the top's material hangs down the wall: 1 to 2.7 units if it grows, nothing for
    // liquid. The wall is darkest right under this lip and recovers over the next 1.3 units.
    const double lip = top_.grows     ? 1.0 + 1.7 * smoothNoise(along / 1.3, cell_.height)
                       : cell_.liquid ? 0
                                      : 0.9;
    Rgba colour = dimmed(wall_.at(along, -point.y), 0.68 + 0.32 * eased(lip, lip + 1.3, below));
    colour = mix(dimmed(top_.at(along, below), 0.92), colour, eased(lip - 0.15, lip + 0.15, below));
    if (!wall_.shines) colour = lit(colour, light);
    if (!face.hangs) return colour;

    // Runs downward, from height 4 to the foot. At -7 it is halfway, which makes 0.45 of haze.
    colour = mix(colour, haze_, 0.9 * eased(4, kRimFoot, point.y));
    // Up to 11 units, so the rim is cut off somewhere between -18 and -7 and ends in a ragged
    // line.
    const double ragged = 8 * smoothNoise(along / 7, 3) + 3 * smoothNoise(along / 2, 9);
    if (point.y < kRimFoot + ragged) colour.a = 0;
    return colour;
  }

 private:
  static Rgba withShore(Rgba colour, Vec3 point, double toEdge) {
    const double foam = 0.4 + smoothNoise(point.x / 2, point.z / 2);
    return mix(colour, {255, 244, 230, 255}, 0.4 * (1 - eased(foam - 0.3, foam, toEdge)));
  }

  Rgba overgrown(Rgba colour, const Material& neighbour, Vec3 point, double toEdge) const {
    // Of two growing materials only the one with the higher base colour creeps over the other, so
    // they never both cross one edge. Equal materials leave the edge alone.
    if (!neighbour.grows || (top_.grows && neighbour.base.argb() <= top_.base.argb()))
      return colour;
    const double reach =
        0.2 + 1.5 * smoothNoise(point.x / 3, point.z / 3) + 0.7 * smoothNoise(point.x, point.z);
    // The ground just beyond the fringe is darkened, as if the growth cast a shadow on it.
    colour = dimmed(colour, 0.75 + 0.25 * eased(reach, reach + 0.7, toEdge));
    return mix(neighbour.at(point.x, -point.z), colour, eased(reach - 0.15, reach + 0.15, toEdge));
  }

  // Members are set in this order, and it matters: top_ needs cell_, and wall_ needs top_.
  const Cell& cell_;
  Vec3 middle_;
  const Material& top_;
  const Material& wall_;
  Rgba haze_;
  const Cell* next_[kCubeSideCount];
  const Material* nextTop_[kCubeSideCount];
};

}  // namespace

std::vector<Face> buildFaces(const Layout& layout, Lighting& lighting) {
  std::vector<Face> faces;
  for (const auto& [spot, cell] : layout.cells) {
    faces.push_back({spot,
                     kPageTop,
                     {spot.x * kCellSize, cell.height, spot.z * kCellSize},
                     {kCellSize, 0, 0},
                     {0, 0, kCellSize},
                     {0, 1, 0}});
  }
  for (const auto& [spot, cell] : layout.cells) addWalls(faces, layout, spot);
  // Sorts only the walls, as the tops take up the first places, one for each cell. `down` is
  // negative, so the highest walls come first and shelves fill with walls of like height. Equal
  // walls keep their order.
  std::stable_sort(faces.begin() + layout.cells.size(), faces.end(),
                   [](const Face& a, const Face& b) { return a.down.y < b.down.y; });
  assignPatches(faces, layout.cells.size() > kMostFineCells ? kCoarseTexels : kFineTexels);
  for (const Face& face : faces) {
    const auto [a, b, c, d] = face.corners();
    lighting.addShadowOf(a, b, c);
    lighting.addShadowOf(b, c, d);
  }
  return faces;
}

std::vector<Image> paintFaces(const std::vector<Face>& faces, const Layout& layout,
                              const Lighting& lighting) {
  // The last face has the highest page. There must be at least one face.
  std::vector<Image> pages(faces.back().page + 1, Image(kTerrainPageSize, kTerrainPageSize));
  Materials materials;
  const auto shown = [](int texel, int texels) {
    // Maps the visible part of a patch to 0 to 1. Of 85 texels, the first lies at -0.003 and the
    // last at 1.003, so the hidden border is painted with what lies just outside.
    return (texel + 0.5 - kPatchInset) / (texels - 2 * kPatchInset);
  };
  for (const Face& face : faces) {
    const CellPainter painter(layout, face.spot, materials, lighting.haze());
    const LightGrid light(face, lighting);
    for (int y = 0; y < face.patch.height; ++y) {
      for (int x = 0; x < face.patch.width; ++x) {
        const double u = shown(x, face.patch.width), v = shown(y, face.patch.height);
        const Vec3 point = face.corner + face.across * u + face.down * v;
        pages[face.page].at(face.patch.x + x, face.patch.y + y) =
            face.side == kPageTop ? painter.top(point, light.at(u, v))
                                  : painter.wall(face, point, light.at(u, v));
      }
    }
  }
  return pages;
}

}  // namespace datagen::mapping

/*
 * Paints the sheet of a unit or weapon and joins it to its sequences. Views, drawings, joints and
 * cells are parallel lists in the order of UnitCell, so a change to one must be made to all. Cells
 * are laid out before anything is painted, as the layout decides where each drawing goes. Persons
 * share the views and the default Build with makeSharedRig(), which is why their sheets fit its
 * cells.
 */
#include "datagen/units/sprites.h"

#include <cmath>

#include "datagen/animations/cell_sheet.h"
#include "records/ids/animations.h"

namespace datagen {
namespace {

constexpr Inking kSpriteInking{0.8, 0.5};
// Texels left empty on each side of a cell, so that neighbours on the sheet don't touch.
constexpr int kClearRing = 1;

/// What each cell of a person shows. Whatever is drawn outside is cut off.
constexpr View kHeadView{-22, -58, 42, 42};
constexpr View kBodyView{-14, -27, 28, 28};
constexpr View kBehindView{-20, -41, 42, 42};
// One for each cell before kWeaponCell. The last three are measured from the limb's own joint, the
// others from between the feet.
constexpr View kPersonViews[kWeaponCell] = {
    kHeadView,   kHeadView, kBodyView,        kBodyView,          kBehindView,
    kBehindView, kHeadView, {-7, -5, 14, 22}, {-12, -20, 28, 42}, {-7, -3, 12, 14}};
constexpr View kWeaponView{-21, -31, 42, 42};
// Room in which to measure a creature's parts. Whatever lies outside is lost.
constexpr View kCreatureView{-44, -80, 88, 108};

Rect areaOf(const View& view) {
  return {0, 0, static_cast<int>(view.width * kUnitDetail),
          static_cast<int>(view.height * kUnitDetail)};
}

// The cell's origin is its joint, counted from the corner with the ring included. For the head,
// with the neck at (0, -22), it is 22 * 3 + 1 = 67 across and 36 * 3 + 1 = 109 down, in a cell of
// 128 by 128. An empty view gives a cell without area, for which the rig makes no layer.
Cell cellOf(const View& view, Point joint) {
  if (view.width == 0) return {};
  const Rect inner = areaOf(view);
  return {{0, 0, inner.width + 2 * kClearRing, inner.height + 2 * kClearRing},
          static_cast<int>(std::lround((joint.x - view.x) * kUnitDetail)) + kClearRing,
          static_cast<int>(std::lround((joint.y - view.y) * kUnitDetail)) + kClearRing};
}

std::vector<Cell> unitCells(std::span<const View> views, const Build& build) {
  // Arms and leg are left at (0, 0), since they are drawn about their own joint.
  const Point joints[kWeaponCell] = {build.neck, build.neck, build.hip, build.hip,
                                     build.tail, build.tail, build.neck};
  std::vector<Cell> cells;
  for (int cell = 0; cell < kWeaponCell; ++cell) cells.push_back(cellOf(views[cell], joints[cell]));
  return cells;
}

// Arms and leg come from the front only, as the rig uses the same cells for both sides.
std::vector<Drawing> cellDrawings(const Look& look) {
  const auto& [front, back] = look.slots;
  return {look.head(kFront, "calm"),
          look.head(kBack, "calm"),
          front[kBody],
          back[kBody],
          front[kBehind],
          back[kBehind],
          look.head(kFront, "hurt"),
          front[kArm],
          look.offArm(kFront),
          front[kLeg]};
}

View visibleView(const Drawing& drawing, const Paints& paints) {
  if (drawing.empty()) return {};
  Canvas canvas(paints, kSpriteInking);
  // A trial picture at one pixel to the unit, so the visible pixels convert straight to units: a
  // left edge at pixel 10 is -44 + 10 = -34.
  const Rect area{0, 0, static_cast<int>(kCreatureView.width),
                  static_cast<int>(kCreatureView.height)};
  canvas.place(canvas.ink(drawing), kCreatureView, area);
  const Rect visible = canvas.render(area.width, area.height).visibleArea();
  return {kCreatureView.x + visible.x, kCreatureView.y + visible.y, 1.0 * visible.width,
          1.0 * visible.height};
}

/// Lays out the animation's cells and paints a view of a drawing into each.
void paintSheet(Animation& animation, std::span<const Drawing> drawings,
                std::span<const View> views, std::span<const Paints> palettes) {
  // Sets the position of each cell, which the loop below reads.
  const Rect size = layOutCells(animation.cells);
  std::vector<Image> colourings;
  for (const Paints& paints : palettes) {
    Canvas canvas(paints, kSpriteInking);
    for (std::size_t i = 0; i < drawings.size(); ++i) {
      if (drawings[i].empty()) continue;
      Rect inner = areaOf(views[i]);
      inner.x = animation.cells[i].area.x + kClearRing;
      inner.y = animation.cells[i].area.y + kClearRing;
      canvas.place(canvas.ink(drawings[i]), views[i], inner);
    }
    colourings.push_back(canvas.render(size.width, size.height));
  }
  // All colourings have the same layout, so one set of indices can serve every palette.
  animation.sheet = quantiseRepainted(colourings);
}

}  // namespace

Animation drawUnit(const Look& look, const Toml& actions) {
  const std::vector<Drawing> drawings = cellDrawings(look);
  std::vector<View> views(std::begin(kPersonViews), std::end(kPersonViews));
  if (!look.isPerson) {
    // Creatures vary in size, so each cell is fitted to its drawing. The first palette decides for
    // all of them.
    for (std::size_t i = 0; i < views.size(); ++i) {
      views[i] = visibleView(drawings[i], look.palettes.front());
    }
  }
  Animation animation{.id = look.id, .cells = unitCells(views, look.build)};
  paintSheet(animation, drawings, views, look.palettes);
  animation.sequences = rigSequences(actions, look.build, animation.cells, Dressing::kOwnArt);
  return animation;
}

Animation makeSharedRig(const Toml& actions) {
  Animation rig{.id = anm::kSharedHumanoid, .cells = unitCells(kPersonViews, Build{})};
  // Done before the weapon's cell is added: that one lies in the weapon's own texture, and
  // including it could shift the body's cells away from those of a person's sheet.
  layOutCells(rig.cells);
  // Lands at index kWeaponCell, right after the ten body cells.
  rig.cells.push_back(cellOf(kWeaponView, {}));
  rig.sequences = rigSequences(actions, Build{}, rig.cells, Dressing::kGroups);
  return rig;
}

Animation drawWeapon(const Drawing& drawing, std::span<const Paints> palettes) {
  // The same view as in makeSharedRig(), so the rig's weapon cell matches this texture. The grip
  // is at the origin of the drawing.
  Animation weapon{.cells = {cellOf(kWeaponView, {})}};
  paintSheet(weapon, std::span(&drawing, 1), std::span(&kWeaponView, 1), palettes);
  constexpr double kScale = 1.0 / kUnitDetail;
  // Shown without a rig, the weapon needs the scale of 1/3 that wholeFigure() gives to units.
  const Layer alone{.keys = {{.cell = 0, .scaleX = kScale, .scaleY = kScale}}};
  weapon.sequences = {{{0}, {{0, va1::kEnd}}, alone}};
  return weapon;
}

}  // namespace datagen

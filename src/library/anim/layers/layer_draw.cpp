// Walking a task's layers and turning their cells into sprite records, or into hit areas.
#include <algorithm>
#include <utility>

#include "engine/graphics/gl_state.h"
#include "library/anim/bank.h"
#include "library/anim/layers/arithmetic.h"
#include "library/anim/layers/quads.h"
#include "library/anim/texture_cache.h"
#include "library/anim/tree/pools.h"
#include "library/colour.h"
#include "library/draw/packet_builders.h"
#include "library/draw/sprites.h"
#include "records/ids/animations.h"

namespace Anm {
namespace {

// Tested before the sequence number, so a selection that names no sequence covers the whole file.
constexpr int kAnySequence = -1;

struct Selection {
  int firstFile;
  int lastFile;
  int sequence = kAnySequence;
};

/// On the screen these write depth whatever their object says.
constexpr Selection kAlwaysWriteDepth[] = {{9998, 9998, 2}, {9998, 9998, 4}};
/// In the world these never do.
constexpr Selection kNeverWriteDepth[] = {{anm::kUsurper, anm::kUsurper},
                                          {anm::kUsurperMask, anm::kUsurperMask},
                                          {2900, 2900},
                                          {2910, 2910},
                                          {9984, 9984, 1}};
/// In the world each layer of these lies a step nearer than the one before.
constexpr Selection kStackedLayers[] = {{370, 372}, {2230, 2232}};

bool isAmong(const clsPlayTask& task, std::span<const Selection> selections) {
  return std::ranges::any_of(selections, [&task](const Selection& selection) {
    const int id = task.format->fileId;
    return id >= selection.firstFile && id <= selection.lastFile &&
           (selection.sequence == kAnySequence || selection.sequence == task.sequence->number);
  });
}

/// The group's choice, else the task's, else the cell's.
int choosePalette(int ofGroup, int ofTask, int ofCell) {
  // A negative palette means no choice: -1, 3 and 5 give 3.
  return ofGroup >= 0 ? ofGroup : ofTask >= 0 ? ofTask : ofCell;
}

/// The cell's corners as seen from its pivot, then through the layer's matrix.
std::array<VEC2, kQuadCorners> cornersOf(const CELL_INFO& cell, const _ANM_DATA& placement,
                                         Space space, bool mirrorX, bool mirrorY,
                                         const Mtx33& matrix) {
  // In the world y is negated here and again in worldSprite, so only the matrix in between, and
  // the hit areas, see it reversed. A pivotY of 16 puts the top edge at 16 here, which an identity
  // matrix and worldSprite turn into origin.y - 16.
  const int ySign = space == Space::kWorld ? -1 : 1;
  Box<int> box{-placement.pivotX, -placement.pivotY * ySign, cell.width - placement.pivotX,
               (cell.height - placement.pivotY) * ySign};
  // Swapping two edges turns the image over within the same rectangle, because the texel corners
  // keep their order.
  if (mirrorX) std::swap(box.left, box.right);
  if (mirrorY) std::swap(box.top, box.bottom);

  std::array<VEC2, kQuadCorners> corners;
  for (int i = 0; i < kQuadCorners; ++i) {
    const auto [x, y] = box.corner(i);
    // The third coordinate of 1 lets the matrix's translation take effect.
    VEC3 point{static_cast<float>(x), static_cast<float>(y), 1};
    Matrix33Transform(&point, &matrix, &point);
    corners[i] = {point.x, point.y};
  }
  return corners;
}

/// A cell that is ready to become either kind of sprite record.
struct Quad {
  // The references lead into the animation file and the caller's clsInheritData, so a Quad must
  // not outlive the drawCell call that builds it.
  const CELL_INFO& cell;
  std::array<VEC2, kQuadCorners> corners;
  const VertexColours& colours;
  int palette2;
};

/// From the animation's scale, where 128 is full in every channel, to a record's.
std::uint32_t recordColour(va1::Colour colour) {
  // Alpha is doubled and capped here: 64 becomes 128, and 128 becomes 255 because 256 would not
  // fit a byte.
  return Conversion::rgbChange128to255(
      packColour(colour.red, colour.green, colour.blue, std::min(colour.alpha * 2, 255)));
}

Vel2d::clsSprite2dPoint4 screenSprite(const Quad& quad, const stcDrawInfo& drawInfo) {
  const CELL_INFO& cell = quad.cell;
  const int inset = drawInfo.texelInset ? 1 : 0;
  const Box<int> texels{cell.u + inset, cell.v + inset, cell.u + cell.width, cell.v + cell.height};

  Vel2d::clsSprite2dPoint4 sprite;
  // The sums wrap round, since a signed overflow would be undefined.
  sprite.depthKey = wrappingAdd(drawInfo.z, drawInfo.depthOffset);
  sprite.depthOffset = drawInfo.depthOffset;
  sprite.paletteIndex = quad.palette2;
  for (int i = 0; i < kQuadCorners; ++i) {
    auto& vertex = sprite.vertices[i];
    vertex.u = texels.corner(i).x;
    vertex.v = texels.corner(i).y;
    vertex.colour = recordColour(quad.colours[i]);
    // The corner is cut to a whole number before the position is added: 10.7 and -10.7 at x 100
    // give 110 and 90.
    vertex.x = wrappingAdd(truncateToInt(quad.corners[i].x), drawInfo.x);
    vertex.y = wrappingAdd(truncateToInt(quad.corners[i].y), drawInfo.y);
    vertex.z = drawInfo.z;
  }
  return sprite;
}

/// The quad is built in camera space, which is why it always faces the camera.
Vel2d::clsSprite3dPoint4 worldSprite(const Quad& quad, const stcDrawInfo& drawInfo,
                                     int groupDepth) {
  const CELL_INFO& cell = quad.cell;
  // One texel inside the cell on every side: a cell at u 32 that is 16 wide is sampled from 33 to
  // 47.
  const Box<int> texels{cell.u + 1, cell.v + 1, cell.u + cell.width - 1, cell.v + cell.height - 1};
  const VEC4& origin = *drawInfo.viewPos;

  Vel2d::clsSprite3dPoint4 sprite;
  // The group's depth goes into the sort key alone, while the draw's depthOffset is also stored in
  // the record. drawInfo.viewPos must be set for a world draw, as it is read above without a test.
  sprite.depthKey = wrappingAdd(wrappingAdd(drawInfo.z, groupDepth), drawInfo.depthOffset);
  sprite.depthOffset = drawInfo.depthOffset;
  sprite.paletteIndex = quad.palette2;
  sprite.matrix = cameraToWorld(drawInfo.camera);
  for (int i = 0; i < kQuadCorners; ++i) {
    auto& vertex = sprite.vertices[i];
    vertex.u = texels.corner(i).x;
    vertex.v = texels.corner(i).y;
    vertex.colour = recordColour(quad.colours[i]);
    vertex.x = origin.x + quad.corners[i].x;
    vertex.y = origin.y - quad.corners[i].y;
    vertex.z = origin.z;
  }
  return sprite;
}

void submit(Vel2d::SpriteStructBase& sprite, clsTxp* texture, const clsPlayTask& task, int blend,
            bool maskDepth) {
  const auto level = static_cast<std::int16_t>(task.drawLevel);
  // A negative level draws at once instead of queuing a packet. The blend type is then shared
  // state, so alpha blending is put back for whatever is drawn next. maskDepth has no effect on
  // this path.
  if (level < 0) {
    gSetPixelBlendingType(blend);
    gRenderSpriteImmediate(texture, &sprite);
    grBlend(GRA_BLEND_ALPHA);
    return;
  }
  Vel2d::DrawPacket* packet = gEntrySprite(texture, &sprite, level);
  if (blend > va1::kBlendAlpha) Vel2d::setBlend(packet, blend);
  if (maskDepth) maskDepthWrites(packet);
}

void drawChildAnimation(clsPlayTask& started, stcDrawInfo& drawInfo, const clsInheritData& own,
                        Space space) {
  // The layers drawn after this one read drawInfo.task, so it must name the outer task again when
  // the nested render is done.
  clsPlayTask* outer = drawInfo.task;
  if (space == Space::kScreen) {
    started.mRender2d(drawInfo, own);
  } else {
    started.mRender3d(drawInfo, own);
  }
  drawInfo.task = outer;
}

}  // namespace

// A layer that needs another file, or a group entry, and lacks it is left out together with all
// layers below it, both in drawing and in making hit areas.
bool clsPlayThread::lacksSource() const {
  return (layer->sourceFile() != 0 && !sourceFormat) || (layer->isGroup() && !group);
}

// Lets draw stop before it works out a placement. An empty cell is not enough to stop: the layer
// may still have children to draw or an event to play.
bool clsPlayThread::hasWork(const clsPlayTask& task, Space space) const {
  const clsPlayTask* started = space == Space::kScreen ? spawnedTask : task.child;
  return task.format->cells[currentKey->cell].hasArea() || started || child ||
         currentKey->event >= 0;
}

bool clsPlayThread::mRender2d(stcDrawInfo& drawInfo, const clsInheritData& inherit) {
  return draw(drawInfo, inherit, Space::kScreen, false);
}

bool clsPlayThread::mRender3d(stcDrawInfo& drawInfo, const clsInheritData& inherit) {
  return draw(drawInfo, inherit, Space::kWorld, false);
}

/// `refreshed`: an ancestor has already refreshed this subtree's textures in this draw.
bool clsPlayThread::draw(stcDrawInfo& drawInfo, const clsInheritData& inherit, Space space,
                         bool refreshed) {
  if (lacksSource()) return false;
  clsPlayTask& task = *drawInfo.task;
  if (currentKey) {
    if (!refreshed) RefreshGroupAnimeTexture(&task);
    // Set only by a layer that has a key. A layer without one passes the flag on as it came, so
    // while it is false each child refreshes for itself.
    refreshed = true;
    if (!hasWork(task, space)) return false;
  }
  clsInheritData own;
  // Fills own, which the children inherit and this layer's cell is drawn with, so it has to come
  // before both.
  const _ANM_DATA placement = place(task, space, inherit, own);

  const int depthStep = space == Space::kWorld && isAmong(task, kStackedLayers) ? 1 : 0;
  for (clsPlayThread* thread = child; thread; thread = thread->next) {
    // The offset lives in the shared drawInfo and is never taken back here, so steps add up
    // through the tree: starting from 0, three children without children of their own get 1, 2 and
    // 3.
    drawInfo.depthOffset += depthStep;
    thread->draw(drawInfo, own, space, refreshed);
  }

  // Children are drawn even while their parent has no key. The result speaks for this layer alone;
  // what the children drew is not counted.
  if (!currentKey) return false;
  // Played before childStartedBy is asked, so that an animation started by the event can be drawn
  // in this same call. A started animation takes the place of the layer's own cell.
  if (currentKey->frame == task.wholeFrame()) EventPlay(&task);
  if (clsPlayTask* started = task.childStartedBy(this)) {
    drawInfo.depthOffset += depthStep;
    drawChildAnimation(*started, drawInfo, own, space);
    return true;
  }
  return drawCell(drawInfo, own, placement, space);
}

bool clsPlayThread::drawCell(const stcDrawInfo& drawInfo, const clsInheritData& own,
                             const _ANM_DATA& placement, Space space) const {
  const clsPlayTask& task = *drawInfo.task;
  const CELL_INFO& cell = task.format->cells[currentKey->cell];
  const auto& textures = textureSet ? textureSet : task.textureSet;
  if (!cell.hasArea() || !textures) return false;

  // Without a group the default entry stands in: its palettes are -1, which leaves the choice to
  // the task and the cell, and it is not visible, so no group depth is added.
  const clsIdTable dress = group ? *group : clsIdTable{};
  clsTxp* texture =
      textures->getTexture(cell.texture, choosePalette(dress.palette, task.palette, cell.palette));
  if (!texture) return false;

  const Quad quad{cell, cornersOf(cell, placement, space, cell.mirrorX, cell.mirrorY, own.matrix),
                  own.vertexColours, choosePalette(dress.palette2, task.palette2, cell.palette2)};
  if (space == Space::kScreen) {
    auto sprite = screenSprite(quad, drawInfo);
    // A set depthWrite2d leads to masked depth writes, except for the listed sequences. In the
    // world a set depthWrite3d does the same, and there the list adds files that are masked in any
    // case.
    submit(sprite, texture, task, cell.blend,
           drawInfo.depthWrite2d && !isAmong(task, kAlwaysWriteDepth));
  } else {
    auto sprite = worldSprite(quad, drawInfo, dress.visible ? dress.depthOffset : 0);
    submit(sprite, texture, task, cell.blend,
           drawInfo.depthWrite3d || isAmong(task, kNeverWriteDepth));
  }
  return true;
}

// Goes down the tree as draw does, with world placement, but refreshes no textures and plays no
// events. Children add their areas before their parent.
void clsPlayThread::mCreateArea(stcDrawInfo& drawInfo, const clsInheritData& inherit) {
  if (lacksSource()) return;
  const clsVa1Format& format = *drawInfo.task->format;
  clsInheritData own;
  const _ANM_DATA placement = place(*drawInfo.task, Space::kWorld, inherit, own);
  for (clsPlayThread* thread = child; thread; thread = thread->next) {
    thread->mCreateArea(drawInfo, own);
  }

  // Circle keys have no record to go into.
  if (!currentKey || currentKey->kind != va1::kRectangleArea || currentKey->event < 0) return;
  const CELL_INFO& cell = format.cells[currentKey->cell];
  if (!cell.hasArea()) return;
  // Asked for only once the key and cell are known to give an area, so no blank one is left under
  // the parent. When none is given, this layer simply has no area.
  clsRectArea* area = gAnimePlayControl.NewHitAreaChild(drawInfo.hitAreaParent);
  if (!area) return;
  const auto corners =
      cornersOf(cell, placement, Space::kWorld, drawInfo.mirror, drawInfo.flipY, own.matrix);
  area->corner0 = corners[0];
  area->corner1 = corners[1];
  area->corner2 = corners[2];
  area->corner3 = corners[3];
  // The event index is 0 or more here, and the check made when the file was parsed has found its
  // kind id inside the bytes.
  area->kindId = format.areaKindOf(*currentKey);
}

}  // namespace Anm

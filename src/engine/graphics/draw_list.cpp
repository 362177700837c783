// Building the list; draw_list_output.cpp issues it.
#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "engine/graphics/device.h"
#include "engine/graphics/gl_state.h"
#include "engine/graphics/ortho_camera.h"
#include "platform/log.h"
#include "platform/memory/pages.h"
#include "platform/memory/program_heap.h"

CGraZObjMgr* g_pGraZObjMgr = nullptr;
bool CGraZObjMgr::s_enableDepthTest_ = true;

namespace {

using CGraZObj = CGraZObjMgr::CGraZObj;

constexpr unsigned kArenaUnit = 8;

// Works for any step above zero: 13 by 8 gives 20 / 8 * 8 = 16.
unsigned roundUp(unsigned value, unsigned step) { return (value + step - 1) / step * step; }

// Copies the palette offset, filter and wrap as they are now, so that later changes to the shared
// texture do not alter an object already in the list. bindTexture puts them back for the draw.
void attachTexture(CGraZObj& object, intrusive_ptr<CGraTex> texture, bool extra) {
  const CGraTexRes* resource = texture->resource.get();
  object.clutOfsOrColor = texture->clutOfs & 0xFFFF;
  object.texFilter = static_cast<std::uint8_t>(resource ? resource->filter : TEX_FILTER_NEAREST);
  object.texWrap = static_cast<std::uint8_t>(resource ? resource->wrap : TEX_WRAP_CLAMP);
  // Moved last, since the lines above still read through this pointer.
  object.texture = std::move(texture);
  object.extra = extra;
}

}  // namespace

CGraZObjMgr::CGraZObjMgr() {
  for (Arena& arena : arenas) {
    arena.memory =
        static_cast<std::uint8_t*>(GmemHeap_memalign(kVertexMemoryAlignment, kArenaBytes));
    if (arena.memory) releasePages(arena.memory, kArenaBytes);
  }
}

CGraZObjMgr::~CGraZObjMgr() {
  for (const Arena& arena : arenas) GmemHeap_free(arena.memory);
}

void CGraZObjMgr::create() { g_pGraZObjMgr = new CGraZObjMgr; }
// The global is already null while the destructor runs, and a second release deletes null, which
// does nothing.
void CGraZObjMgr::release() { delete std::exchange(g_pGraZObjMgr, nullptr); }

void CGraZObjMgr::swapBuffer() {
  // Flips between 0 and 1. The list just finished keeps its vertices and textures, and what gets
  // cleared is the one from two swaps ago.
  current = 1 - current;
  clearBuffer();
}

void CGraZObjMgr::clearBuffer() {
  // Objects are reset along with the arena because they point into it. Resetting them also drops
  // their texture references. Settings such as zOffset, projOverride and ignoreAdds carry over to
  // the next frame.
  buffers[current].clear();
  sortBuffers[current].clear();
  arenas[current].used = 0;
  modelOverride = nullptr;
}

void* CGraZObjMgr::alloc(unsigned bytes) {
  Arena& arena = arenas[current];
  // The sum is made in 64 bits so that a huge request cannot wrap and seem to fit. With 1048568
  // bytes used, 8 more fit exactly and 9 do not. Since the arena's size is a multiple of 8,
  // rounding up an accepted request cannot pass its end.
  if (std::uint64_t{arena.used} + bytes > kArenaBytes) {
    // The flag stays set after a swap, so the message is logged once and not every frame.
    if (!std::exchange(reportedFullArena, true)) {
      err_printf("CGraZObjMgr: out of vertex memory; objects are dropped.\n");
    }
    return nullptr;
  }
  // The exchange returns the old offset, where the new block starts. A request for 20 bytes moves
  // the offset on by 24.
  return arena.memory + std::exchange(arena.used, arena.used + roundUp(bytes, kArenaUnit));
}

void* CGraZObjMgr::allocAlign(unsigned alignment, unsigned bytes) {
  // Aligns the offset, not the address, so the alignment must divide that of the arena's start,
  // kVertexMemoryAlignment. The padding stays spent even if alloc then fails.
  arenas[current].used = roundUp(arenas[current].used, std::max(alignment, kArenaUnit));
  return alloc(bytes);
}

// Adds that are switched off are refused silently; a full list is logged. The main and the sorted
// list share one flag, so the first to fill up is the one reported.
bool CGraZObjMgr::acceptsAdd(int count, int capacity) {
  if (ignoreAdds || !isDrawAccepted()) return false;
  if (count < capacity) return true;
  if (!std::exchange(reportedFullList, true)) {
    err_printf("CGraZObjMgr: more than %d objects in a frame; the rest are dropped.\n", capacity);
  }
  return false;
}

CGraZObj CGraZObjMgr::makeObject(float z, int blend, const CMtx44* matrix, bool world,
                                 bool noDepthWrite, float depthOffset, EStencilUseType stencilUse,
                                 int stencilRef) const {
  // The camera is noted when the object is added, and must fit the single bit it has in modeBits.
  const int camera = g_pOrthoCameraMgr->currentIndex & 1;
  // For example stencil use 2, camera 1 and blend 3 pack to 2 + 8 + 48 = 0x3A. A blend of -1 is
  // stored as 0xF in the top four bits, and blendMode gets -1 back by a signed shift, so modes
  // must lie between -8 and 7.
  return {.z = z,
          .subKey = subKey,
          .stencilRef = static_cast<std::uint8_t>(stencilRef),
          .modeBits = static_cast<std::uint8_t>((stencilUse & 7) | camera << 3 | blend << 4),
          .modelMtx = modelOverride ? modelOverride : matrix,
          .projMtx = projOverride,
          .world = world,
          .depthTest = s_enableDepthTest_,
          .depthWrite = !noDepthWrite,
          .depthOffset = depthOffset};
}

bool CGraZObjMgr::attachVertices(CGraZObj& added, const void* vertices, int count, unsigned stride,
                                 int primitive) {
  // A count of zero must not get through, because vertexCount 0 marks a display list. The upper
  // limit keeps count * stride from overflowing below.
  if (!vertices || count <= 0 || static_cast<unsigned>(count) > kArenaBytes) return false;
  const auto arenaStart = reinterpret_cast<std::uintptr_t>(arenas[current].memory);
  // An address below the arena wraps to a huge number, so one comparison tests both ends. Vertices
  // in the other frame's arena count as outside and are copied, since that arena is reused sooner.
  if (reinterpret_cast<std::uintptr_t>(vertices) - arenaStart >= kArenaBytes) {
    void* copy = alloc(count * stride);
    if (!copy) return false;
    vertices = std::memcpy(copy, vertices, count * stride);
  }
  added.vertices = vertices;
  added.vertexCount = count;
  added.primitive = static_cast<std::uint16_t>(primitive);
  return true;
}

// Does not check for room; callers must have passed acceptsAdd first.
void CGraZObjMgr::append(CGraZObj&& added) {
  if (immediate) {
    added.draw();
    return;
  }
  auto& buffer = buffers[current];
  buffer.drawOrder[buffer.count++] = std::move(added);
}

void CGraZObjMgr::add_DL(float z, unsigned listName, unsigned color, const CMtx44* matrix,
                         bool world, bool noDepthWrite, float depthOffset,
                         EStencilUseType stencilUse, int stencilRef) {
  if (!acceptsAdd(objectCount(), kMaxObjects)) return;
  CGraZObj added = makeObject(z + zOffset, CGraDraw::ABM_ALPHA, matrix, world, noDepthWrite,
                              depthOffset, stencilUse, stencilRef);
  // vertexCount is left at 0, which is what makes this object a display list.
  added.listName = listName;
  added.clutOfsOrColor = color;
  append(std::move(added));
}

void CGraZObjMgr::add_VC(float z, const DRAW_ARRAY_VC32* vertices, int count,
                         CGraDraw::EPrimitiveType primitive, CGraDraw::EAlphaBlendMode blend,
                         const CMtx44* matrix, bool world, bool noDepthWrite, float depthOffset,
                         EStencilUseType stencilUse, int stencilRef) {
  if (!acceptsAdd(objectCount(), kMaxObjects)) return;
  CGraZObj added = makeObject(z + zOffset, blend, matrix, world, noDepthWrite, depthOffset,
                              stencilUse, stencilRef);
  if (attachVertices(added, vertices, count, sizeof(*vertices), primitive))
    append(std::move(added));
}

void CGraZObjMgr::add_VTC(float z, intrusive_ptr<CGraTex> texture, const DRAW_ARRAY_VTC32* vertices,
                          int count, CGraDraw::EPrimitiveType primitive,
                          CGraDraw::EAlphaBlendMode blend, const CMtx44* matrix, bool world,
                          bool noDepthWrite, float depthOffset, EStencilUseType stencilUse,
                          int stencilRef, bool extra) {
  // An object without a texture would later be read with the smaller layout of coloured vertices,
  // so it is refused here.
  if (!texture || !acceptsAdd(objectCount(), kMaxObjects)) return;
  CGraZObj added = makeObject(z + zOffset, blend, matrix, world, noDepthWrite, depthOffset,
                              stencilUse, stencilRef);
  attachTexture(added, std::move(texture), extra);
  if (attachVertices(added, vertices, count, sizeof(*vertices), primitive))
    append(std::move(added));
}

void CGraZObjMgr::add_VTC_sort(float z, intrusive_ptr<CGraTex> texture,
                               const DRAW_ARRAY_VTC32* vertices, int count,
                               CGraDraw::EPrimitiveType primitive, CGraDraw::EAlphaBlendMode blend,
                               const CMtx44* matrix, bool world, bool noDepthWrite,
                               float depthOffset, EStencilUseType stencilUse, int stencilRef,
                               bool extra) {
  auto& held = sortBuffers[current];
  if (!texture || !acceptsAdd(held.count, kMaxSortObjects)) return;
  // zOffset is left out because sortObj passes the object through add_VTC, which adds it. Adding
  // it here would count it twice.
  CGraZObj added =
      makeObject(z, blend, matrix, world, noDepthWrite, depthOffset, stencilUse, stencilRef);
  attachTexture(added, std::move(texture), extra);
  if (attachVertices(added, vertices, count, sizeof(*vertices), primitive)) {
    held.drawOrder[held.count++] = std::move(added);
  }
}

void CGraZObjMgr::sortObj() {
  if (!isDrawAccepted()) return;
  auto& held = sortBuffers[current];
  const std::span objects(held.drawOrder, held.count);
  // Objects equal in both z and subKey stay in the order in which they were added.
  std::ranges::stable_sort(objects, {}, [](const CGraZObj& o) { return std::pair(o.z, o.subKey); });
  for (const CGraZObj& o : objects) {
    // The vertices already lie in the current arena, so they are used in place. The camera,
    // subKey, projection and depth test are taken from the settings in force during this call.
    add_VTC(o.z, o.texture, static_cast<const DRAW_ARRAY_VTC32*>(o.vertices),
            static_cast<int>(o.vertexCount), static_cast<CGraDraw::EPrimitiveType>(o.primitive),
            o.blendMode(), o.modelMtx, o.world, !o.depthWrite, o.depthOffset, o.stencilUse(),
            o.stencilRef, o.extra);
  }
  held.clear();
}

bool CGraZObj::s_objSortFunc(const CGraZObj* a, const CGraZObj* b) {
  return a->z < b->z || (a->z == b->z && a->subKey <= b->subKey);
}

int CGraZObj::s_objQSortFunc(const void* a, const void* b) {
  const CGraZObj& first = **static_cast<const CGraZObj* const*>(a);
  const CGraZObj& second = **static_cast<const CGraZObj* const*>(b);
  if (first.z == second.z) return static_cast<int>(first.subKey) - static_cast<int>(second.subKey);
  return static_cast<int>(first.z) - static_cast<int>(second.z);
}

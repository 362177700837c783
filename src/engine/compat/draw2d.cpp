/*
 * Packs a quad into a heap copy, records one run of its draw callback into a display list and adds
 * that list to the frame. The other quad calls work out corners and end in glCreateFreeze_Draw2dZ,
 * which hands the copy to glCreateFreeze_DrawArray. That call submits the list for the first time;
 * glDrawFreeze_SendArray submits it again later without running the callback. Both need
 * g_pGraZObjMgr to exist.
 */
#include "engine/compat/draw2d.h"

#include <new>

#include "engine/compat/file_io.h"
#include "engine/graphics/display_list.h"
#include "engine/graphics/draw_list.h"

namespace {

// Keeps the upper four bits of each eight-bit channel, in the same order: 0x80FF4020 becomes
// 0x8F42.
std::uint16_t topNibbles(unsigned colour) {
  unsigned packed = 0;
  for (int channel = 0; channel < 4; ++channel) {
    packed |= (colour >> (channel * 8 + 4) & 0xF) << (channel * 4);
  }
  return static_cast<std::uint16_t>(packed);
}

// The copy is built in a glMalloc block, so an exhausted heap shows up as null, which callers must
// test.
template <typename T>
T* copyToHeap(const T& value) {
  void* const room = glMalloc(alignof(T), sizeof(T));
  return room ? new (room) T(value) : nullptr;
}

void send(const FrozenList& frozen, bool world) {
  g_pGraZObjMgr->add_DL(0.0f, frozen.listName, 0xFFFFFFFF, nullptr, world, false, 0.0f,
                        CGraZObjMgr::STENCIL_NONE, 0);
}

}  // namespace

void _Draw2dZ(int, int, int, int, int, unsigned, void*, const TexelBounds*) {}

void glFreeze_Draw2d(void* quad) {
  const auto& q = *static_cast<const FrozenQuad*>(quad);
  _Draw2dZ(q.x0, q.y0, q.x1, q.y1, q.z, q.colour, q.textureData, &q.texels);
}

// The callback receives a single pointer, so the arguments are bundled in one heap quad. Null
// texels become an all-zero rectangle; the texture data is kept by pointer.
FrozenList* glCreateFreeze_Draw2dZ(int x0, int y0, int x1, int y1, int z, unsigned colour,
                                   void* data, const TexelBounds* texels, int value) {
  FrozenQuad* const quad = copyToHeap(
      FrozenQuad{x0, y0, x1, y1, z, topNibbles(colour), data, texels ? *texels : TexelBounds{}});
  return quad ? glCreateFreeze_DrawArray(glFreeze_Draw2d, quad, value) : nullptr;
}

FrozenList* glCreateFreeze_Draw2d(int x0, int y0, int x1, int y1, unsigned colour, void* data,
                                  const TexelBounds* texels, int value) {
  return glCreateFreeze_Draw2dZ(x0, y0, x1, y1, FrozenQuad::kNoDepth, colour, data, texels, value);
}

FrozenList* glCreateFreeze_Draw2dDiff(int x, int y, int width, int height, unsigned colour,
                                      void* data, const TexelBounds* texels, int value) {
  return glCreateFreeze_Draw2d(x, y, x + width, y + height, colour, data, texels, value);
}

FrozenList* glCreateFreeze_Draw2dDiffZ(int x, int y, int width, int height, int z, unsigned colour,
                                       void* data, const TexelBounds* texels, int value) {
  return glCreateFreeze_Draw2dZ(x, y, x + width, y + height, z, colour, data, texels, value);
}

FrozenList* glCreateFreeze_Draw2dTexSize(int x, int y, unsigned colour, void* data,
                                         const TextureDescription* texture, int value) {
  return glCreateFreeze_Draw2dTexSizeZ(x, y, FrozenQuad::kNoDepth, colour, data, texture, value);
}

// Both `texture` and its `size` must be valid pointers. A 64 by 32 texture at (10, 20) gives the
// corners (10, 20) and (74, 52).
FrozenList* glCreateFreeze_Draw2dTexSizeZ(int x, int y, int z, unsigned colour, void* data,
                                          const TextureDescription* texture, int value) {
  const auto [width, height] = *texture->size;
  const TexelBounds whole{0, 0, width, height};
  return glCreateFreeze_Draw2dDiffZ(x, y, width, height, z, colour, data, &whole, value);
}

FrozenList* glCreateFreeze_DrawArray(void (*draw)(void*), void* data, int value) {
  FrozenList* const frozen = copyToHeap(FrozenList{draw, data, value});
  if (!frozen) return nullptr;
  frozen->list = new CDisplayList;
  // If recording cannot begin, the object is still returned, with listName 0 and nothing added to
  // the frame.
  if (!frozen->list->begin(false, 0)) return frozen;
  g_pGraZObjMgr->immediate = true;
  draw(data);
  g_pGraZObjMgr->immediate = false;
  frozen->list->end();
  // send() passes on this name and nothing else of the list, so it must be set first.
  frozen->listName = frozen->list->name();
  send(*frozen, true);
  return frozen;
}

void glDrawFreeze_SendArray(const FrozenList* frozen) { send(*frozen, false); }

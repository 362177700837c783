// The handheld's quad call, and frozen lists: drawing recorded once and sent again. On this
// platform the quad call draws nothing. Main thread only.
#pragma once

#include <cstdint>

class CDisplayList;

struct TexelBounds {
  std::uint16_t left, top, right, bottom;
};

struct TextureDescription {
  struct Size {
    std::uint16_t width, height;
  };
  const Size* size;
};

struct FrozenQuad {
  static constexpr int kNoDepth = 0xFFFF;

  std::int32_t x0, y0, x1, y1, z;
  std::uint16_t colour;  ///< Four bits a channel, alpha highest and red lowest.
  void* textureData;
  TexelBounds texels;
};

/// Lives, with its data and its list, until the program ends.
struct FrozenList {
  void (*draw)(void* data);
  void* data;
  int value;  ///< The caller's own.
  CDisplayList* list;
  unsigned listName;
};

extern "C" {

void _Draw2dZ(int x0, int y0, int x1, int y1, int z, unsigned colour, void* textureData,
              const TexelBounds* texels);

/// Draws a FrozenQuad.
void glFreeze_Draw2d(void* quad);

// Each freezes one quad, given by its corners, by its size (Diff) or by its texture's size. Colours
// are 0xAABBGGRR, and `texels` may be null. Null when the heap is exhausted.
FrozenList* glCreateFreeze_Draw2d(int x0, int y0, int x1, int y1, unsigned colour, void* data,
                                  const TexelBounds* texels, int value);
FrozenList* glCreateFreeze_Draw2dZ(int x0, int y0, int x1, int y1, int z, unsigned colour,
                                   void* data, const TexelBounds* texels, int value);
FrozenList* glCreateFreeze_Draw2dDiff(int x, int y, int width, int height, unsigned colour,
                                      void* data, const TexelBounds* texels, int value);
FrozenList* glCreateFreeze_Draw2dDiffZ(int x, int y, int width, int height, int z, unsigned colour,
                                       void* data, const TexelBounds* texels, int value);
FrozenList* glCreateFreeze_Draw2dTexSize(int x, int y, unsigned colour, void* data,
                                         const TextureDescription* texture, int value);
FrozenList* glCreateFreeze_Draw2dTexSizeZ(int x, int y, int z, unsigned colour, void* data,
                                          const TextureDescription* texture, int value);

/// Records what `draw(data)` draws, and adds it to this frame as a world object.
FrozenList* glCreateFreeze_DrawArray(void (*draw)(void*), void* data, int value);

/// Adds the recording to this frame as a screen object.
void glDrawFreeze_SendArray(const FrozenList* frozen);

inline void glUpdateFreeze_Array(FrozenList*) {}
inline void _glDestroyFreeze_DrawArray(FrozenList*) {}

}  // extern "C"

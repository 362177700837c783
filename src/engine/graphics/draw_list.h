// The list that everything drawn passes through. The game adds objects during its update, which
// touches no GL state; `draw` then issues them in the order added. The depth test decides what
// hides what (on the 2D cameras a larger vertex z is nearer); an object's own z key plays no part.
// Vertex memory and texture references last for this frame and the next. Main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/primitives.h"
#include "engine/graphics/textures/texture.h"
#include "engine/graphics/vertex.h"
#include "engine/math/matrix.h"

class CGraZObjMgr {
 public:
  static constexpr int kMaxObjects = 4096;
  static constexpr int kMaxSortObjects = 1024;
  static constexpr unsigned kArenaBytes = 1 << 20;

  /// A test passes where the stencil differs from the reference. Values 4-7 change no state.
  enum EStencilUseType : int { STENCIL_NONE, STENCIL_WRITE, STENCIL_TEST, STENCIL_TEST_WRITE };

  struct CGraZObj {
    /// Draws with the matrices, stencil and depth states in force.
    void draw() const;

    EStencilUseType stencilUse() const { return static_cast<EStencilUseType>(modeBits & 7); }
    int camera() const { return modeBits >> 3 & 1; }
    CGraDraw::EAlphaBlendMode blendMode() const {
      return static_cast<CGraDraw::EAlphaBlendMode>(static_cast<std::int8_t>(modeBits) >> 4);
    }
    bool isDisplayList() const { return vertexCount == 0; }

    static bool s_objSortFunc(const CGraZObj* a, const CGraZObj* b);

    /// For qsort over an array of pointers to objects.
    static int s_objQSortFunc(const void* a, const void* b);

    float z = 0;
    float subKey = 0;
    std::uint8_t stencilRef = 0;
    std::uint8_t modeBits = 0;  ///< Stencil use in bits 0-2, camera in 3, signed blend mode in 4-7.
    std::uint16_t primitive = 0;
    std::uint32_t vertexCount = 0;
    intrusive_ptr<CGraTex> texture;
    std::uint32_t clutOfsOrColor = 0;  ///< A texture's palette offset, or a list's 0xAABBGGRR.
    std::uint8_t texFilter = 0;
    std::uint8_t texWrap = 0;
    const void* vertices = nullptr;
    unsigned listName = 0;
    const CMtx44* modelMtx = nullptr;
    const CMtx44* projMtx = nullptr;
    bool world = false;
    bool extra = false;
    bool depthTest = false;
    bool depthWrite = false;
    float depthOffset = 0;
  };

  static void create();
  static void release();

  /// Starts a frame's list in the other buffer.
  void swapBuffer();
  void clearBuffer();

  /// Memory of this frame, 8-byte aligned; null when the arena is full.
  void* alloc(unsigned bytes);
  void* allocAlign(unsigned alignment, unsigned bytes);

  template <typename Vertex>
  Vertex* allocVertices(unsigned count) {
    return static_cast<Vertex*>(alloc(count * sizeof(Vertex)));
  }

  // Vertices from `alloc` are used in place, others are copied. The matrix (or null) is not copied:
  // it must last until `draw`. `noDepthWrite` keeps the object out of the depth buffer. An object
  // without room, vertices or (add_VTC) a texture is dropped.
  void add_DL(float z, unsigned listName, unsigned color, const CMtx44* matrix, bool world,
              bool noDepthWrite, float depthOffset, EStencilUseType stencilUse, int stencilRef);
  void add_VC(float z, const DRAW_ARRAY_VC32* vertices, int count,
              CGraDraw::EPrimitiveType primitive, CGraDraw::EAlphaBlendMode blend,
              const CMtx44* matrix = nullptr, bool world = false, bool noDepthWrite = false,
              float depthOffset = 0, EStencilUseType stencilUse = STENCIL_NONE, int stencilRef = 0);
  void add_VTC(float z, intrusive_ptr<CGraTex> texture, const DRAW_ARRAY_VTC32* vertices, int count,
               CGraDraw::EPrimitiveType primitive, CGraDraw::EAlphaBlendMode blend,
               const CMtx44* matrix = nullptr, bool world = false, bool noDepthWrite = false,
               float depthOffset = 0, EStencilUseType stencilUse = STENCIL_NONE, int stencilRef = 0,
               bool extra = false);

  /// Holds the object back until `sortObj`, which adds all such by ascending z.
  void add_VTC_sort(float z, intrusive_ptr<CGraTex> texture, const DRAW_ARRAY_VTC32* vertices,
                    int count, CGraDraw::EPrimitiveType primitive, CGraDraw::EAlphaBlendMode blend,
                    const CMtx44* matrix, bool world, bool noDepthWrite, float depthOffset,
                    EStencilUseType stencilUse, int stencilRef, bool extra);
  void sortObj();

  /// Issues this frame's objects to OpenGL. Each drawn view is left with palette offset 0.
  void draw();

  static void setAlphaBlendForDl(CGraDraw::EAlphaBlendMode mode);

  /// This frame's objects, in the order in which they are drawn.
  int objectCount() const { return buffers[current].count; }
  const CGraZObj& object(int index) const { return buffers[current].drawOrder[index]; }

  /// The depth test of every object added from now on.
  static bool s_enableDepthTest_;

  float zOffset = 0;
  float subKey = 0;
  bool immediate = false;                 ///< An add draws at once and keeps nothing.
  const CMtx44* modelOverride = nullptr;  ///< Replaces each new object's matrix, for this frame.
  const CMtx44* projOverride = nullptr;   ///< Becomes each new object's projection.
  bool ignoreAdds = false;
  const CMtx44* worldProj = nullptr;  ///< Until it is set, world objects use their 2D camera's.
  CMtx44 worldView = CMtx44::s_IndentityMtx;

 private:
  template <int Capacity>
  struct Buffer {
    void clear() {
      for (int i = 0; i < count; ++i) drawOrder[i] = {};
      count = 0;
    }

    CGraZObj drawOrder[Capacity];
    int count = 0;
  };

  struct Arena {
    std::uint8_t* memory = nullptr;
    unsigned used = 0;  ///< Bytes, a multiple of 8.
  };

  CGraZObjMgr();
  ~CGraZObjMgr();

  bool acceptsAdd(int count, int capacity);
  CGraZObj makeObject(float z, int blend, const CMtx44* matrix, bool world, bool noDepthWrite,
                      float depthOffset, EStencilUseType stencilUse, int stencilRef) const;
  bool attachVertices(CGraZObj& added, const void* vertices, int count, unsigned stride,
                      int primitive);
  void append(CGraZObj&& added);
  const CMtx44& projectionOf(const CGraZObj& drawn) const;
  void drawObjects() const;

  Buffer<kMaxObjects> buffers[2];
  Buffer<kMaxSortObjects> sortBuffers[2];
  Arena arenas[2];
  unsigned current = 0;
  bool reportedFullList = false;
  bool reportedFullArena = false;
};

extern CGraZObjMgr* g_pGraZObjMgr;

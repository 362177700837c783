// The thin layer between the engine's own state numbers and OpenGL. Main thread only; every call
// takes effect at once, or is recorded into the display list being built.
#pragma once

#include <cstdint>

class CDisplayList;
struct Mtx44;

enum _EGraState : int {
  GRA_ALPHA_TEST,
  GRA_DEPTH_TEST,
  GRA_SCISSOR_TEST,
  GRA_STENCIL_TEST,
  GRA_BLEND,
  GRA_CULL_FACE,
  GRA_DITHER,
  GRA_FOG,
  GRA_CLIP_PLANE,
  GRA_TEXTURE,  ///< Not a capability to OpenGL, so it changes nothing; see GRA_TEXTURE_2D.
  GRA_LIGHTING,
  GRA_LIGHT0,
  GRA_LIGHT1,
  GRA_LIGHT2,
  GRA_LIGHT3,
  GRA_LINE_SMOOTH,
  GRA_COLOR_LOGIC_OP = 18,
  GRA_ALWAYS_ON = 21,  ///< Enabling it is accepted, disabling it is unsupported.
  GRA_TEXTURE_2D,
};

enum _EGraBlend : int {
  GRA_BLEND_ALPHA,
  GRA_BLEND_ADD,
  GRA_BLEND_SUBTRACT,
  GRA_BLEND_MULTIPLY,
  GRA_BLEND_SCREEN,
  GRA_BLEND_INVERT,
  GRA_BLEND_EXCLUSION,
};

enum _EGraFunc : int {
  GRA_NEVER,
  GRA_ALWAYS,
  GRA_EQUAL,
  GRA_NOTEQUAL,
  GRA_LESS,
  GRA_LEQUAL,
  GRA_GREATER,
  GRA_GEQUAL,
};

enum _EGraOperation : int {
  GRA_KEEP,
  GRA_ZERO,
  GRA_REPLACE,
  GRA_INVERT,
  GRA_INCR,
  GRA_INCR_WRAP,
  GRA_DECR,
  GRA_DECR_WRAP,
};

enum _EGraPrimitive : int {
  GRA_POINTS,
  GRA_LINES,
  GRA_LINE_STRIP,
  GRA_LINE_LOOP,
  GRA_TRIANGLES,
  GRA_TRIANGLE_STRIP,
  GRA_TRIANGLE_FAN,
  GRA_QUADS,
  GRA_QUAD_STRIP,
  GRA_POLYGON,
};

enum _EGraMatrixMode : int { GRA_MATRIX_PROJECTION = 2, GRA_MATRIX_MODELVIEW, GRA_MATRIX_TEXTURE };

enum _EGraTexFilter : int {
  GRA_LINEAR,
  GRA_NEAREST,
  GRA_NEAREST_MIPMAP_NEAREST,
  GRA_LINEAR_MIPMAP_NEAREST,
  GRA_NEAREST_MIPMAP_LINEAR,
  GRA_LINEAR_MIPMAP_LINEAR,
};

enum _EGraTexWrap : int { GRA_REPEAT, GRA_CLAMP };

enum _EGraTexFunc : int {
  GRA_TEX_MODULATE,
  GRA_TEX_DECAL,
  GRA_TEX_BLEND,
  GRA_TEX_REPLACE,
  GRA_TEX_ADD,
};

enum _EGraTexComponent : int { GRA_TEX_RGB, GRA_TEX_RGBA };

enum _EGraBlendFunc : int { GRA_BLEND_FUNC_ADD };

enum _EGraBlendSelect : int {
  GRA_FACTOR_DST_COLOR,
  GRA_FACTOR_ONE_MINUS_DST_COLOR,
  GRA_FACTOR_SRC_ALPHA,
  GRA_FACTOR_ONE_MINUS_SRC_ALPHA,
  GRA_FACTOR_DST_ALPHA,
  GRA_FACTOR_ONE_MINUS_DST_ALPHA,
  GRA_FACTOR_CONSTANT_COLOR = 10,
  GRA_FACTOR_SRC_COLOR,
  GRA_FACTOR_ONE_MINUS_SRC_COLOR,
  GRA_FACTOR_ZERO,
  GRA_FACTOR_ONE,
};

// The fields of a vertex-format word. A vertex holds its texture coordinates, colour and position
// in that order, without gaps.
inline constexpr unsigned kVertexPosition = 0x0004;
inline constexpr unsigned kVertexTexCoord = 0x0040;
inline constexpr unsigned kVertexColor = 0x8000;
inline constexpr unsigned kVertexFormatVC = kVertexColor | kVertexPosition;
inline constexpr unsigned kVertexFormatVTC = kVertexTexCoord | kVertexFormatVC;

inline constexpr unsigned kVertexMemoryAlignment = 32;

void grEnable(_EGraState state);
void grDisable(_EGraState state);
void grBlend(_EGraBlend preset);
void grBlendFunc(_EGraBlendFunc, _EGraBlendSelect source, _EGraBlendSelect destination, int, int);

/// The low 32 bits are 0xAABBGGRR.
void grColor(std::uint64_t color);

void grAlphaFunc(_EGraFunc function, float reference);
void grStencilFunc(_EGraFunc function, int reference, int mask);
void grStencilOp(_EGraOperation fail, _EGraOperation depthFail, _EGraOperation pass);
void grDepthMask(bool write);

/// In units of sDepthOffsetRate.
void grDepthOffset(float offset);

void grMatrixMode(_EGraMatrixMode mode);
void grPushMatrix();
void grPopMatrix();
void grLoadIdentity();
void grLoadMatrix(const Mtx44* matrix);
void grMultMatrix(const Mtx44* matrix);

// These two set texture units 0 and 1, and leave unit 1 active.
void grTexFilter(_EGraTexFilter minification, _EGraTexFilter magnification);
void grTexWrap(_EGraTexWrap s, _EGraTexWrap t);

void grTexFunc(_EGraTexFunc function, _EGraTexComponent);
void grTexImage(int level, int width, int height, int, const void* pixels);

/// Draws interleaved vertices. An odd `data` is no address but a buffer name x 2 + 1.
void grDrawArray(_EGraPrimitive primitive, unsigned format, unsigned count, const void* data,
                 const void* = nullptr);

/// Draws `arrays` consecutive arrays of `count` vertices each.
void grDrawArrayN(_EGraPrimitive primitive, unsigned format, unsigned count, unsigned arrays,
                  const void* data, const void* = nullptr);

/// Draws separate triangles, three of the `count` indices each.
void grDrawTriangles(unsigned format, unsigned count, const void* data,
                     const std::uint32_t* indices);

/// Returns OpenGL's error flag, and clears it.
int grCallList(unsigned name);

void grListCreateStart(CDisplayList* list);
void grListCreateEnd(CDisplayList* list);

/// The list being recorded, or null.
CDisplayList* grGetCurrentDL();

/// 32-byte aligned memory of the list being recorded, else of this frame's draw list. Null when
/// there is no room.
void* grGetVertexMemory(int bytes);

/// A new buffer name: the recording list's own, else one from OpenGL.
unsigned grGenOneBuffer();

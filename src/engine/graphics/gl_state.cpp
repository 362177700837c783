/*
 * Carries out the engine's graphics calls in OpenGL. Enumeration values are used as positions in
 * constant tables, and a number beyond a table becomes a value that OpenGL refuses. Draw calls
 * turn a vertex format into client array pointers, then draw from memory or from a buffer object.
 * A small stack remembers the display lists being recorded, and while it is not empty, vertex
 * memory and buffer names come from the innermost list instead of the frame.
 */
#include "engine/graphics/gl_state.h"

#include <GL/glew.h>

#include <cstddef>
#include <iterator>

#include "engine/graphics/device.h"
#include "engine/graphics/display_list.h"
#include "engine/graphics/draw_list.h"
#include "engine/math/matrix.h"
#include "platform/log.h"

namespace {

/// OpenGL answers this with an error and changes nothing.
constexpr GLenum kRejected = 0x7FFFFFFF;
// Unlike kRejected, which switchState ignores silently, this one is logged.
constexpr GLenum kUnsupported = 0;

// The position is the _EGraState value, so entries without a counterpart must stay as fillers or
// those after them would shift.
constexpr GLenum kStates[] = {
    GL_ALPHA_TEST,     GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_BLEND,     GL_CULL_FACE,
    GL_DITHER,         GL_FOG,        GL_CLIP_PLANE0,  GL_TEXTURE,      GL_LIGHTING,  GL_LIGHT0,
    GL_LIGHT1,         GL_LIGHT2,     GL_LIGHT3,       GL_LINE_SMOOTH,  kUnsupported, kUnsupported,
    GL_COLOR_LOGIC_OP, kUnsupported,  kUnsupported,    kUnsupported,    GL_TEXTURE_2D};
constexpr GLenum kFunctions[] = {GL_NEVER, GL_ALWAYS, GL_EQUAL,   GL_NOTEQUAL,
                                 GL_LESS,  GL_LEQUAL, GL_GREATER, GL_GEQUAL};
constexpr GLenum kOperations[] = {GL_KEEP, GL_ZERO,      GL_REPLACE, GL_INVERT,
                                  GL_INCR, GL_INCR_WRAP, GL_DECR,    GL_DECR_WRAP};
constexpr GLenum kPrimitives[] = {GL_POINTS,     GL_LINES,          GL_LINE_STRIP,   GL_LINE_LOOP,
                                  GL_TRIANGLES,  GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS,
                                  GL_QUAD_STRIP, GL_POLYGON};
constexpr GLenum kMatrixModes[] = {kRejected, kRejected, GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE};
constexpr GLenum kFilters[] = {GL_LINEAR,
                               GL_NEAREST,
                               GL_NEAREST_MIPMAP_NEAREST,
                               GL_LINEAR_MIPMAP_NEAREST,
                               GL_NEAREST_MIPMAP_LINEAR,
                               GL_LINEAR_MIPMAP_LINEAR};
constexpr GLenum kWraps[] = {GL_REPEAT, GL_CLAMP};
constexpr GLenum kTexFunctions[] = {GL_MODULATE, GL_DECAL, GL_BLEND, GL_REPLACE, GL_ADD};
// Serves both source and destination factors. The rejected entries in the middle keep the later
// ones at their numbers.
constexpr GLenum kFactors[] = {GL_DST_COLOR,
                               GL_ONE_MINUS_DST_COLOR,
                               GL_SRC_ALPHA,
                               GL_ONE_MINUS_SRC_ALPHA,
                               GL_DST_ALPHA,
                               GL_ONE_MINUS_DST_ALPHA,
                               kRejected,
                               kRejected,
                               kRejected,
                               kRejected,
                               GL_CONSTANT_COLOR,
                               GL_SRC_COLOR,
                               GL_ONE_MINUS_SRC_COLOR,
                               GL_ZERO,
                               GL_ONE};

// Holds the equation for colour alone; grBlend has alpha added in each preset.
struct BlendPreset {
  GLenum colorEquation, source, destination;
};
// The third preset takes the source away from what is there: 200 at alpha 0.25 over 100 gives 100
// - 50 = 50. The second adds it instead and gives 150.
constexpr BlendPreset kBlendPresets[] = {
    {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE},
    {GL_FUNC_REVERSE_SUBTRACT, GL_SRC_ALPHA, GL_ONE},
    {GL_FUNC_ADD, GL_ZERO, GL_SRC_COLOR},
    {GL_FUNC_ADD, GL_ONE_MINUS_DST_COLOR, GL_ONE},
    {GL_FUNC_ADD, GL_ONE_MINUS_DST_COLOR, GL_ZERO},
    {GL_FUNC_ADD, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR},
};

constexpr unsigned kTexCoordField = 0x0070;
constexpr unsigned kShortTexCoord = 0x0020;
constexpr unsigned kColorField = 0xF000;
constexpr int kTexCoordBytes = 8;
constexpr int kColorBytes = 4;
constexpr int kPositionBytes = 12;

/// The lists being recorded. Slot 0 stays null.
CDisplayList* s_dlList[64] = {};
// Index of the innermost list being recorded; 0 means none.
int s_nowDlStack = 0;

// The number is unsigned, so a negative enumeration value becomes huge and is rejected as well.
template <std::size_t N>
GLenum lookUp(const GLenum (&table)[N], std::size_t number) {
  return number < N ? table[number] : kRejected;
}

void switchState(_EGraState state, void (*apply)(GLenum)) {
  const GLenum capability = lookUp(kStates, state);
  if (capability == kUnsupported) {
    err_printf("サポートされていない設定です。\n");
  } else if (capability != kRejected) {
    apply(capability);
  }
}

void setOnBothUnits(GLenum firstName, GLenum firstValue, GLenum secondName, GLenum secondValue) {
  for (const GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
    // The pointer is null where the driver has no multitexturing. Both passes then set the same
    // unit, with the same result.
    if (glActiveTexture) glActiveTexture(unit);
    glTexParameteri(GL_TEXTURE_2D, firstName, static_cast<GLint>(firstValue));
    glTexParameteri(GL_TEXTURE_2D, secondName, static_cast<GLint>(secondValue));
  }
}

// Zero bytes means that the format lacks this part. Its array is switched off so that a pointer
// left by an earlier draw is not read.
bool switchArray(GLenum array, int bytes) {
  (bytes ? glEnableClientState : glDisableClientState)(array);
  return bytes != 0;
}

/// `start` is an address, or an offset into the bound buffer object.
void pointAtVertices(unsigned format, std::uintptr_t start) {
  const int texCoord = (format & kTexCoordField) == kVertexTexCoord ? kTexCoordBytes : 0;
  const int color = (format & kColorField) == kVertexColor ? kColorBytes : 0;
  const int position = format & kVertexPosition ? kPositionBytes : 0;
  // The order in memory is texture coordinates, colour, position. With all three the stride is 8 +
  // 4 + 12 = 24, with colour at 8 and position at 12. Without texture coordinates it is 16, with
  // colour at 0 and position at 4.
  const int stride = texCoord + color + position;
  const auto at = [&](int offset) { return reinterpret_cast<const void*>(start + offset); };

  if (switchArray(GL_TEXTURE_COORD_ARRAY, texCoord)) glTexCoordPointer(2, GL_FLOAT, stride, at(0));
  if (switchArray(GL_COLOR_ARRAY, color)) glColorPointer(4, GL_UNSIGNED_BYTE, stride, at(texCoord));
  if (switchArray(GL_VERTEX_ARRAY, position)) {
    glVertexPointer(3, GL_FLOAT, stride, at(texCoord + color));
  }
}

}  // namespace

void grEnable(_EGraState state) {
  if (state != GRA_ALWAYS_ON) switchState(state, glEnable);
}

void grDisable(_EGraState state) { switchState(state, glDisable); }

void grBlend(_EGraBlend preset) {
  // The cast makes a negative preset large, so this one test covers both ends of the table.
  if (static_cast<std::size_t>(preset) >= std::size(kBlendPresets)) return;
  const BlendPreset& blend = kBlendPresets[preset];
  // Alpha keeps adding even when colour is subtracted. Without the extension the equation is left
  // alone and just the factors change.
  if (isSupportSubtractExt()) glBlendEquationSeparateEXT(blend.colorEquation, GL_FUNC_ADD);
  glBlendFunc(blend.source, blend.destination);
}

// Uses the two factors and ignores the other arguments, so the equation set by the last grBlend
// stays in force.
void grBlendFunc(_EGraBlendFunc, _EGraBlendSelect source, _EGraBlendSelect destination, int, int) {
  glBlendFunc(lookUp(kFactors, source), lookUp(kFactors, destination));
}

// OpenGL reads the four lowest bytes, which on a little-endian machine are red, green, blue,
// alpha: 0xFF0000FF is opaque red. The upper half of the value is ignored.
void grColor(std::uint64_t color) { glColor4ubv(reinterpret_cast<const GLubyte*>(&color)); }

void grAlphaFunc(_EGraFunc function, float reference) {
  glAlphaFunc(lookUp(kFunctions, function), reference);
}

void grStencilFunc(_EGraFunc function, int reference, int mask) {
  glStencilFunc(lookUp(kFunctions, function), reference, mask);
}

void grStencilOp(_EGraOperation fail, _EGraOperation depthFail, _EGraOperation pass) {
  glStencilOp(lookUp(kOperations, fail), lookUp(kOperations, depthFail), lookUp(kOperations, pass));
}

void grDepthMask(bool write) { glDepthMask(write); }
// The factor of 0 leaves the slope of a face out of account, so its whole surface moves by the
// same depth.
void grDepthOffset(float offset) { glPolygonOffset(0, sDepthOffsetRate * offset); }

void grMatrixMode(_EGraMatrixMode mode) { glMatrixMode(lookUp(kMatrixModes, mode)); }
void grPushMatrix() { glPushMatrix(); }
void grPopMatrix() { glPopMatrix(); }
void grLoadIdentity() { glLoadIdentity(); }
void grLoadMatrix(const Mtx44* matrix) { glLoadMatrixf(matrix->m); }
// OpenGL multiplies on the right, so this matrix acts on vertices before the one already loaded.
void grMultMatrix(const Mtx44* matrix) { glMultMatrixf(matrix->m); }

void grTexFilter(_EGraTexFilter minification, _EGraTexFilter magnification) {
  setOnBothUnits(GL_TEXTURE_MIN_FILTER, lookUp(kFilters, minification), GL_TEXTURE_MAG_FILTER,
                 lookUp(kFilters, magnification));
}

void grTexWrap(_EGraTexWrap s, _EGraTexWrap t) {
  setOnBothUnits(GL_TEXTURE_WRAP_S, lookUp(kWraps, s), GL_TEXTURE_WRAP_T, lookUp(kWraps, t));
}

void grTexFunc(_EGraTexFunc function, _EGraTexComponent) {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
            static_cast<GLint>(lookUp(kTexFunctions, function)));
}

void grTexImage(int level, int width, int height, int, const void* pixels) {
  // This pixel type puts red in the highest byte of a 32-bit word, so 0xFF000080 is red at half
  // alpha, the reverse of grColor's order. Null pixels reserve the storage without filling it.
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8,
               pixels);
}

void grDrawArray(_EGraPrimitive primitive, unsigned format, unsigned count, const void* data,
                 const void*) {
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  // An odd value is not an address but a buffer name times two plus one: 11 stands for buffer 5.
  // Vertices in memory must therefore start at an even address.
  const bool inBuffer = address & 1;
  if (inBuffer) glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(address >> 1));
  pointAtVertices(format, inBuffer ? 0 : address);
  glDrawArrays(lookUp(kPrimitives, primitive), 0, static_cast<GLsizei>(count));
  // With a buffer still bound, the next draw from memory would have its address taken as an offset
  // into that buffer.
  if (inBuffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void grDrawArrayN(_EGraPrimitive primitive, unsigned format, unsigned count, unsigned arrays,
                  const void* data, const void*) {
  std::size_t stride = 0;
  if (format & kVertexTexCoord) {
    stride = kTexCoordBytes;
  } else if (format & kShortTexCoord) {
    stride = kTexCoordBytes / 2;
  }
  if (format & kVertexPosition) stride += kPositionBytes;
  if (format & kVertexColor) stride += kColorBytes;
  for (unsigned i = 0; i < arrays; ++i) {
    // The arrays lie one behind another. With 4 vertices of 24 bytes, the second starts at byte
    // 96.
    grDrawArray(primitive, format, count, static_cast<const char*>(data) + stride * count * i);
  }
}

// Takes plain addresses for vertices and indices and does not decode buffer names, so no buffer
// may be bound when it is called.
void grDrawTriangles(unsigned format, unsigned count, const void* data,
                     const std::uint32_t* indices) {
  pointAtVertices(format, reinterpret_cast<std::uintptr_t>(data));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, indices);
}

int grCallList(unsigned name) {
  glCallList(name);
  // Reading the error also clears it, and it may stem from a call made before this one.
  return static_cast<int>(glGetError());
}

void grListCreateStart(CDisplayList* list) {
  // Slot 0 is skipped, which leaves room for 63 lists inside one another.
  if (s_nowDlStack + 1 < std::ssize(s_dlList)) s_dlList[++s_nowDlStack] = list;
  glNewList(list->name(), GL_COMPILE);
}

void grListCreateEnd(CDisplayList*) {
  // Empties the slot before stepping down, so the enclosing list becomes current again. The test
  // keeps an end without a start from going below slot 0.
  if (s_nowDlStack > 0) s_dlList[s_nowDlStack--] = nullptr;
  glEndList();
}

CDisplayList* grGetCurrentDL() { return s_dlList[s_nowDlStack]; }

// A list can be called long after this frame, so its vertices come from memory of its own.
// Otherwise they come from the frame's arena, which may be full and return null.
void* grGetVertexMemory(int bytes) {
  if (CDisplayList* list = grGetCurrentDL()) return list->takeVertexMemory(bytes);
  return g_pGraZObjMgr->allocAlign(kVertexMemoryAlignment, bytes);
}

// Outside a recording the caller receives the bare name and has to delete the buffer itself.
// grDrawArray expects the name doubled plus one.
unsigned grGenOneBuffer() {
  if (CDisplayList* list = grGetCurrentDL()) return list->genBuffer();
  GLuint name = 0;
  glGenBuffers(1, &name);
  return name;
}

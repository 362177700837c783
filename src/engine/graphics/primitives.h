// Rectangles, circles and textured quads for the draw list, and the render states of its blend
// modes. Colours are 0xAARRGGBB. Main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/textures/texture.h"
#include "engine/graphics/vertex.h"

class CDisplayList;

class CGraDraw {
 public:
  enum EAlphaBlendMode : int { ABM_DEFAULT = -1, ABM_ALPHA, ABM_ADD, ABM_SUBTRACT, ABM_MULTIPLY };

  enum EPrimitiveType : int {
    PRIM_LINES = 1,
    PRIM_LINE_STRIP,
    PRIM_TRIANGLES,
    PRIM_TRIANGLE_STRIP,
    PRIM_TRIANGLE_FAN,
    PRIM_QUADS,
  };

  static constexpr int kBlendModes = 4;
  static constexpr int kNoRenderState = -1;

  /// Records the render-state lists.
  static void init();

  // Apply the textured or the untextured state of a mode at once, unless it is in force.
  static void setRenderStateVtcDefault(EAlphaBlendMode mode);
  static void setRenderStateVcDefault(EAlphaBlendMode mode);

  /// Chooses what ABM_DEFAULT stands for.
  static void setAlphaBlendMode(EAlphaBlendMode mode) { s_abmDefault = mode; }

  static void drawBox(float x, float y, float z, float w, float h, unsigned color,
                      EAlphaBlendMode mode);
  static void drawBoxFill(float x, float y, float z, float w, float h, unsigned color,
                          EAlphaBlendMode mode);

  /// Four colours go top left, top right, bottom left, bottom right.
  static void drawBoxFill4c(float x, float y, float z, float w, float h, const unsigned colors[4],
                            EAlphaBlendMode mode);

  /// Concentric outlines, each 0.8 smaller, down to a radius of 1.
  static void drawCircle(float centreX, float centreY, float z, float radius, unsigned color,
                         int rings, EAlphaBlendMode mode);

  static void drawVC(DRAW_ARRAY_VC32* vertices, int count, EPrimitiveType primitive,
                     EAlphaBlendMode mode);
  static void drawVTC(intrusive_ptr<CGraTex> texture, DRAW_ARRAY_VTC32* vertices, int count,
                      EPrimitiveType primitive, EAlphaBlendMode mode, float depthOffset,
                      bool extra);

  static void drawTexToZObj(const intrusive_ptr<CGraTex>& texture, float x, float y, float z,
                            float w, float h, float ua, float va, float ub, float vb,
                            const unsigned* colors, EAlphaBlendMode mode);
  static void drawTexToZObj(const intrusive_ptr<CGraTex>& texture, float x, float y, float z,
                            float w, float h, float ua, float va, float ub, float vb,
                            unsigned color, EAlphaBlendMode mode);

  static void drawTex4c(const intrusive_ptr<CGraTex>& texture, float x, float y, float z, float w,
                        float h, const unsigned* colors, EAlphaBlendMode mode);
  static void drawTex4c(const intrusive_ptr<CGraTex>& texture, float x, float y, float z, float w,
                        float h, float ua, float va, float ub, float vb, const unsigned* colors,
                        EAlphaBlendMode mode);

  /// The whole texture; a `w` or `h` of 0 stands for the image's own.
  static void drawTex(const intrusive_ptr<CGraTex>& texture, float x, float y, float z, float w,
                      float h, unsigned color, EAlphaBlendMode mode);
  static void drawTex(const intrusive_ptr<CGraTex>& texture, float x, float y, float z, float w,
                      float h, float ua, float va, float ub, float vb, unsigned color,
                      EAlphaBlendMode mode);

  /// The state in force: a textured mode, kBlendModes + an untextured mode, or kNoRenderState.
  static std::int32_t s_lastRenderState;
  static EAlphaBlendMode s_abmDefault;

 private:
  static void applyRenderState(const CDisplayList* lists, int firstState, EAlphaBlendMode mode);

  static CDisplayList s_renderStateVtcDl_[kBlendModes];
  static CDisplayList s_renderStateVcDl_[kBlendModes];
};

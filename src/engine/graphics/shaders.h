// The GLSL programs, addressed by a vertex and a fragment program number. A pair without a program
// selects the fixed-function pipeline. Main thread only.
#pragma once

struct CMtx44;

class CGraOpenGLShader {
 public:
  enum EVpCg : int { VP_TEXTURED, VP_COLOR, VP_FIXED, VP_NONE, VP_COUNT };

  enum EFpCg : int {
    FP_TEXTURED,
    FP_BICUBIC,
    FP_COLOR,
    FP_TEXTURED_DOUBLED = 4,
    FP_COLOR_DOUBLED,
    FP_FIXED,
    FP_NONE,
    FP_INDEXED,          ///< One-byte indices looked up in a palette texture on unit 1, nearest.
    FP_INDEXED_LINEAR,   ///< The same, filtered between texels after the lookup.
    FP_INDEXED_BICUBIC,  ///< The same through the bicubic filter.
    FP_COUNT,
  };

  /// Where an indexed program finds its palette, and the size of the image it filters.
  struct PaletteLookup {
    float offset;  ///< Added to every index.
    float count;   ///< Entries from here on are transparent black.
    float rows;    ///< Of the palette texture, 256 entries a row.
    float width;
    float height;
  };

  /// Compiles every shader and links the programs that every screen draws with; the others are
  /// linked when first selected. Errors are logged and leave `failed` set.
  void init();
  void term();

  void setShader(EVpCg vertex, EFpCg fragment);

  /// Gives the texture's size to a program that is already selected.
  void setShaderBicubicUniform(EVpCg vertex, EFpCg fragment, float width, float height) const;

  /// Gives the palette's place to an indexed program that is already selected.
  void setPaletteUniforms(const PaletteLookup& lookup);

  /// True when the indexed programs can draw, so that indices can stay one byte a texel.
  bool drawsIndices() const { return !failed && !noGlsl && fragmentShaders_[FP_INDEXED]; }

  /// Sets the matrix that the current program applies between model-view and projection.
  void setParamLastViewMatrix(const CMtx44& matrix) const;

  bool failed = false;  ///< Shaders are unusable, and selecting one does nothing.
  bool noGlsl = false;  ///< The driver has no shading language.

 private:
  static constexpr int kSlotsPerFragment = 16;
  static int slotOf(EVpCg vertex, EFpCg fragment) { return fragment * kSlotsPerFragment + vertex; }

  unsigned compile(unsigned kind, const char* source);
  void link(EVpCg vertex, EFpCg fragment);

  unsigned vertexShaders_[VP_COUNT] = {};
  unsigned fragmentShaders_[FP_COUNT] = {};
  unsigned programs_[FP_COUNT * kSlotsPerFragment] = {};
  int currentSlot_ = 0;
  /// Of each indexed program: the uniforms' locations, and the values last given.
  struct PaletteUniforms {
    int offset = -1, count = -1, rows = -1, width = -1, height = -1;
    PaletteLookup given{-1, -1, -1, -1, -1};
  };
  PaletteUniforms paletteUniforms_[3];
};

extern CGraOpenGLShader g_graOpenGlShader;

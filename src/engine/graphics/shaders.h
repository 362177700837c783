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
    FP_COUNT,
  };

  /// Builds every program. Errors are logged and leave `failed` set.
  void init();
  void term();

  void setShader(EVpCg vertex, EFpCg fragment);

  /// Gives the texture's size to a program that is already selected.
  void setShaderBicubicUniform(EVpCg vertex, EFpCg fragment, float width, float height) const;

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
};

extern CGraOpenGLShader g_graOpenGlShader;

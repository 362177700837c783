/*
 * Builds the GLSL programs from source strings and tracks which one is in use. init() compiles the
 * shaders and links a few pairs; setShader() links another pair when it is first chosen and makes
 * it current. The uniform setters write into the program in use, so they follow a setShader()
 * call. A slot number made from the vertex and fragment numbers finds each program, and a slot
 * holding 0 means the fixed-function pipeline. Once a compile or link fails, failed stays set
 * until the next init().
 */
#include "engine/graphics/shaders.h"

#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/math/matrix.h"
#include "platform/log.h"

CGraOpenGLShader g_graOpenGlShader;

namespace {

using Shader = CGraOpenGLShader;

// The texture coordinate goes through without the texture matrix, so a matrix set there has no
// effect under this program. lastview acts on eye coordinates, after the model-view matrix and
// before the projection.
constexpr char s_vctVpCg[] = R"(#version 110
uniform mat4 lastview;
void main() {
  gl_Position = gl_ProjectionMatrix * (lastview * (gl_ModelViewMatrix * gl_Vertex));
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
})";

constexpr char s_vcVpCg[] = R"(#version 110
uniform mat4 lastview;
void main() {
  gl_Position = gl_ProjectionMatrix * (lastview * (gl_ModelViewMatrix * gl_Vertex));
  gl_FrontColor = gl_Color;
  gl_BackColor = gl_Color;
})";

constexpr char s_vctFpCg[] = R"(#version 110
uniform sampler2D tex0;
void main() {
  gl_FragColor = texture2D(tex0, gl_TexCoord[0].st) * gl_Color;
})";

// The programs that sample through sampleAt() begin with one of these.
constexpr char s_directSampleCg[] = R"(#version 110
uniform sampler2D tex0;

vec4 sampleAt(vec2 st) { return texture2D(tex0, st); }
)";

// Cubic convolution over the 4 by 4 texels around the sample. Halfway between two texels the taps
// lie at distances 1.5, 0.5, 0.5 and 1.5, with weights -0.09375, 0.59375, 0.59375 and -0.09375,
// which add up to 1. Sums with an alpha below 0.04, about 10 of 255, are cleared. sampleAt() comes
// from the text put in front, so this one serves direct and indexed textures alike.
constexpr char s_vctFpCgBicubic[] = R"(
uniform float img_Width;
uniform float img_Height;
const float a = -0.75;

float kernel(float offset) {
  float d = abs(offset);
  if (d < 1.0) return 1.0 - (a + 3.0) * d * d + (a + 2.0) * d * d * d;
  if (d < 2.0) return -4.0 * a + 8.0 * a * d - 5.0 * a * d * d + a * d * d * d;
  return 0.0;
}

void main() {
  vec2 size = vec2(img_Width, img_Height);
  vec2 texel = gl_TexCoord[0].st * size - 0.5;
  vec2 between = fract(texel);
  vec2 centre = floor(texel) + 0.5;
  vec4 sum = vec4(0.0);
  for (int y = -1; y <= 2; ++y) {
    for (int x = -1; x <= 2; ++x) {
      vec2 tap = vec2(float(x), float(y));
      float weight = kernel(between.x - tap.x) * kernel(between.y - tap.y);
      sum += weight * sampleAt((centre + tap) / size);
    }
  }
  if (sum.a < 0.04) sum = vec4(0.0);
  gl_FragColor = sum * gl_Color;
})";

constexpr char s_vcFpCg[] = R"(#version 110
void main() {
  gl_FragColor = gl_Color;
})";

// Treats a colour of 0.5 as neutral: below it the texel is darkened, above it light is added. With
// 0.25 a texel of 0.4 becomes 0.4 * 0.5 = 0.2; with 0.75 it becomes 0.4 * 1 + 0.5 = 0.9. Alpha is
// simply multiplied.
constexpr char s_vctFpDblCg[] = R"(#version 110
uniform sampler2D tex0;
void main() {
  vec4 texel = texture2D(tex0, gl_TexCoord[0].st);
  vec3 scale = min(gl_Color.rgb, 0.5) * 2.0;
  vec3 lift = max(gl_Color.rgb - 0.5, 0.0) * 2.0;
  gl_FragColor = vec4(texel.rgb * scale + lift, texel.a * gl_Color.a);
})";

constexpr char s_vcFpDblCg[] = R"(#version 110
void main() {
  vec3 doubled = min(gl_Color.rgb, 0.5) * 2.0 + max(gl_Color.rgb - 0.5, 0.0) * 2.0;
  gl_FragColor = vec4(doubled, gl_Color.a);
})";

// The indexed programs begin with this. A palette texture holds 256 entries a row.
constexpr char s_paletteLookupCg[] = R"(#version 110
uniform sampler2D tex0;
uniform sampler2D palette;
uniform float paletteOffset;
uniform float paletteCount;
uniform float paletteRows;

float indexAt(vec2 st) { return floor(texture2D(tex0, st).r * 255.0 + 0.5); }

/// An entry past the palette's end is transparent black.
vec4 entryColour(float index) {
  float entry = index + paletteOffset;
  float row = floor(entry / 256.0);
  vec4 colour =
      texture2D(palette, vec2((entry - row * 256.0 + 0.5) / 256.0, (row + 0.5) / paletteRows));
  return entry < paletteCount ? colour : vec4(0.0);
}

vec4 colourAt(vec2 st) { return entryColour(indexAt(st)); }

vec4 sampleAt(vec2 st) { return colourAt(st); }
)";

constexpr char s_indexedFpCg[] = R"(
void main() {
  gl_FragColor = colourAt(gl_TexCoord[0].st) * gl_Color;
})";

// Filters as the driver filters four-byte texels: it places the sample in 256ths of a texel,
// rounded to even, and blends whole bytes, rounded, first across and then down.
constexpr char s_indexedLinearFpCg[] = R"(
uniform float img_Width;
uniform float img_Height;

vec4 bytesOf(float index) { return floor(entryColour(index) * 255.0 + 0.5); }

vec4 blend(vec4 from, vec4 to, float weight) {
  return from + floor(((to - from) * weight + 128.0) / 256.0);
}

vec2 roundedToEven(vec2 value) {
  vec2 rounded = floor(value + 0.5);
  vec2 tie = vec2(equal(rounded - value, vec2(0.5)));
  return rounded - tie * mod(rounded, 2.0);
}

void main() {
  vec2 size = vec2(img_Width, img_Height);
  vec2 place = roundedToEven(gl_TexCoord[0].st * (size * 256.0)) - 128.0;
  vec2 corner = floor(place / 256.0);
  vec2 weight = place - corner * 256.0;
  vec2 near = (corner + 0.5) / size;
  vec2 far = (corner + 1.5) / size;
  float topLeft = indexAt(near);
  float topRight = indexAt(vec2(far.x, near.y));
  float bottomLeft = indexAt(vec2(near.x, far.y));
  float bottomRight = indexAt(far);
  // Blending a colour with itself gives it back to the byte, so where the four texels share an
  // index, as they do inside the one-coloured areas of a magnified image, one lookup gives what
  // four would.
  vec4 bytes;
  if (topLeft == topRight && topLeft == bottomLeft && topLeft == bottomRight) {
    bytes = bytesOf(topLeft);
  } else {
    vec4 top = blend(bytesOf(topLeft), bytesOf(topRight), weight.x);
    vec4 bottom = blend(bytesOf(bottomLeft), bytesOf(bottomRight), weight.x);
    bytes = blend(top, bottom, weight.y);
  }
  gl_FragColor = bytes / 255.0 * gl_Color;
})";

// Indexed by the enum values, so the order must match. Null fragment entries stand for 3, which no
// enumerator uses, and for FP_FIXED and FP_NONE; the vertex entries left out are null as well.
constexpr const char* s_vpSrc[Shader::VP_COUNT] = {s_vctVpCg, s_vcVpCg};
constexpr const char* s_fpSrc[Shader::FP_COUNT] = {
    s_vctFpCg,     s_vctFpCgBicubic,    s_vcFpCg,        nullptr,
    s_vctFpDblCg,  s_vcFpDblCg,         nullptr,         nullptr,
    s_indexedFpCg, s_indexedLinearFpCg, s_vctFpCgBicubic};

bool isIndexed(Shader::EFpCg fragment) { return fragment >= Shader::FP_INDEXED; }

/// What a fragment program's text begins with, when its own text does not say the version.
const char* preambleOf(Shader::EFpCg fragment) {
  if (isIndexed(fragment)) return s_paletteLookupCg;
  return fragment == Shader::FP_BICUBIC ? s_directSampleCg : "";
}

// The pairs that setShader() may link. VP_FIXED and FP_FIXED have no shader, so their programs
// hold one stage only and the fixed function does the other.
constexpr std::pair<Shader::EVpCg, Shader::EFpCg> kPrograms[] = {
    {Shader::VP_TEXTURED, Shader::FP_TEXTURED},
    {Shader::VP_TEXTURED, Shader::FP_BICUBIC},
    {Shader::VP_TEXTURED, Shader::FP_TEXTURED_DOUBLED},
    {Shader::VP_TEXTURED, Shader::FP_FIXED},
    {Shader::VP_COLOR, Shader::FP_COLOR},
    {Shader::VP_COLOR, Shader::FP_COLOR_DOUBLED},
    {Shader::VP_FIXED, Shader::FP_TEXTURED},
    {Shader::VP_FIXED, Shader::FP_TEXTURED_DOUBLED},
    {Shader::VP_TEXTURED, Shader::FP_INDEXED},
    {Shader::VP_TEXTURED, Shader::FP_INDEXED_LINEAR},
    {Shader::VP_TEXTURED, Shader::FP_INDEXED_BICUBIC},
};

constexpr std::pair<Shader::EVpCg, Shader::EFpCg> kDrawnEverywhere[] = {
    {Shader::VP_COLOR, Shader::FP_COLOR},
    {Shader::VP_TEXTURED, Shader::FP_TEXTURED},
    {Shader::VP_TEXTURED, Shader::FP_INDEXED},
    {Shader::VP_TEXTURED, Shader::FP_INDEXED_LINEAR},
};

bool hasEntryPoints() {
  return glShaderSource && glCreateShader && glCompileShader && glGetShaderiv &&
         glGetShaderInfoLog && glCreateProgram && glAttachShader && glDetachShader &&
         glLinkProgram && glUseProgram && glGetProgramiv && glGetProgramInfoLog && glDeleteShader &&
         glDeleteProgram && glValidateProgram && glIsProgram && glGetUniformLocation &&
         glUniform1i && glUniformMatrix4fv;
}

/// Reads the outcome of a compile or link, and logs the driver's words when it failed.
bool succeeded(GLuint object, GLenum status, PFNGLGETSHADERIVPROC query,
               PFNGLGETSHADERINFOLOGPROC readLog) {
  GLint value = GL_FALSE;
  query(object, status, &value);
  if (value) return true;
  query(object, GL_INFO_LOG_LENGTH, &value);
  std::string log(value + 1, '\0');
  readLog(object, value, nullptr, log.data());
  err_printf(status == GL_COMPILE_STATUS ? "Compile Error\n%s\n" : "Link Error\n%s\n", log.c_str());
  return false;
}

void setLastView(GLuint program, const CMtx44& matrix) {
  // glUniformMatrix4fv writes to the program in use, so the caller must have made this one
  // current. The location is -1 for a program without lastview, such as one with the fixed vertex
  // stage.
  const GLint location = glGetUniformLocation(program, "lastview");
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, matrix.m);
}

}  // namespace

// Needs a current context with GLEW set up. The reset forgets the old object names without
// deleting them, so term() has to come before a second init().
void CGraOpenGLShader::init() {
  *this = {};
  failed = !hasEntryPoints();
  if (failed) return;
  noGlsl = !glGetString(GL_SHADING_LANGUAGE_VERSION);
  if (noGlsl) return;

  for (int i = 0; i < VP_COUNT; ++i) vertexShaders_[i] = compile(GL_VERTEX_SHADER, s_vpSrc[i]);
  for (int i = 0; i < FP_COUNT; ++i) {
    if (!s_fpSrc[i]) continue;
    const std::string source = preambleOf(static_cast<EFpCg>(i)) + std::string(s_fpSrc[i]);
    fragmentShaders_[i] = compile(GL_FRAGMENT_SHADER, source.c_str());
  }
  // Those that every screen draws with; the others are linked when first chosen, since each
  // takes the driver a megabyte, and several are never drawn with.
  for (const auto& [vertex, fragment] : kDrawnEverywhere) link(vertex, fragment);
  // Linking leaves the last linked program in use while currentSlot_ is still 0. This selection
  // brings the two into step.
  setShader(VP_COLOR, FP_COLOR);
}

unsigned CGraOpenGLShader::compile(unsigned kind, const char* source) {
  if (!source) return 0;
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  // A failure is noted but init() goes on, so one run logs the errors of all shaders. The handle
  // is returned even then, so that term() can delete it.
  failed |= !succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
  return shader;
}

void CGraOpenGLShader::link(EVpCg vertex, EFpCg fragment) {
  const GLuint program = glCreateProgram();
  // Stored before linking, so that term() also deletes a program that failed.
  programs_[slotOf(vertex, fragment)] = program;
  if (vertexShaders_[vertex]) glAttachShader(program, vertexShaders_[vertex]);
  if (fragmentShaders_[fragment]) glAttachShader(program, fragmentShaders_[fragment]);
  glLinkProgram(program);
  if (!succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog)) {
    failed = true;
    return;
  }
  // The glUniform calls below act on the program in use. Uniforms start at zero after a link, and
  // a zero lastview would collapse every vertex into one point, hence the identity.
  glUseProgram(program);
  setLastView(program, CMtx44::s_IndentityMtx);
  const GLint sampler = glGetUniformLocation(program, "tex0");
  if (sampler >= 0) glUniform1i(sampler, 0);
  if (!isIndexed(fragment)) return;
  const GLint palette = glGetUniformLocation(program, "palette");
  // Unit 1 is where CGraClutRes::bindTexture() puts the palette; the image stays on unit 0.
  if (palette >= 0) glUniform1i(palette, 1);
  // A uniform that the program lacks gets -1, as the image size does in FP_INDEXED, and is skipped
  // later. The assignment also sets the remembered values back to -1, since a new program has been
  // given nothing yet.
  paletteUniforms_[fragment - FP_INDEXED] = {
      .offset = glGetUniformLocation(program, "paletteOffset"),
      .count = glGetUniformLocation(program, "paletteCount"),
      .rows = glGetUniformLocation(program, "paletteRows"),
      .width = glGetUniformLocation(program, "img_Width"),
      .height = glGetUniformLocation(program, "img_Height"),
  };
}

void CGraOpenGLShader::term() {
  for (unsigned& program : programs_) {
    if (program) glDeleteProgram(std::exchange(program, 0));
  }
  for (unsigned& shader : vertexShaders_) {
    if (shader) glDeleteShader(std::exchange(shader, 0));
  }
  for (unsigned& shader : fragmentShaders_) {
    if (shader) glDeleteShader(std::exchange(shader, 0));
  }
}

void CGraOpenGLShader::setShader(EVpCg vertex, EFpCg fragment) {
  // VP_COLOR with FP_COLOR is slot 2 * 16 + 1 = 33; dividing a slot by 16 gives the fragment
  // number back, which setPaletteUniforms() relies on.
  const int slot = slotOf(vertex, fragment);
  if (failed || slot == currentSlot_) return;
  // A pair outside kPrograms keeps the name 0, and glUseProgram(0) turns to the fixed function.
  // When a link fails, currentSlot_ is left as it was and later selections return early.
  if (!programs_[slot] && std::ranges::count(kPrograms, std::pair(vertex, fragment))) {
    link(vertex, fragment);
    if (failed) return;
  }
  currentSlot_ = slot;
  glUseProgram(programs_[slot]);
}

void CGraOpenGLShader::setShaderBicubicUniform(EVpCg vertex, EFpCg fragment, float width,
                                               float height) const {
  const GLuint program = programs_[slotOf(vertex, fragment)];
  if (failed || !program) return;
  // The locations come from the given pair but glUniform1f writes to the program in use, so the
  // pair must be the selected one.
  glUniform1f(glGetUniformLocation(program, "img_Width"), width);
  glUniform1f(glGetUniformLocation(program, "img_Height"), height);
}

void CGraOpenGLShader::setPaletteUniforms(const PaletteLookup& lookup) {
  const auto fragment = static_cast<EFpCg>(currentSlot_ / kSlotsPerFragment);
  if (failed || !isIndexed(fragment) || !programs_[currentSlot_]) return;
  // GL keeps uniform values per program across switches, so each indexed program has its own
  // record of what it was last given, and equal values are not sent again.
  PaletteUniforms& uniforms = paletteUniforms_[fragment - FP_INDEXED];
  const auto set = [](int location, float value, float& given) {
    if (location < 0 || value == given) return;
    glUniform1f(location, value);
    given = value;
  };
  set(uniforms.offset, lookup.offset, uniforms.given.offset);
  set(uniforms.count, lookup.count, uniforms.given.count);
  set(uniforms.rows, lookup.rows, uniforms.given.rows);
  set(uniforms.width, lookup.width, uniforms.given.width);
  set(uniforms.height, lookup.height, uniforms.given.height);
}

// Reaches the current program alone. After a switch, the other program still has the matrix last
// set in it, at first the identity from link().
void CGraOpenGLShader::setParamLastViewMatrix(const CMtx44& matrix) const {
  if (!failed && programs_[currentSlot_]) setLastView(programs_[currentSlot_], matrix);
}

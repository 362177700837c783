// The yardstick for start-up: the least that any game does before its first frame. It opens a
// window and the audio device, and draws one textured quad through a GLSL program, so that the
// driver builds a pipeline as it does for any game's first picture.
#include <AL/alut.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdint>
#include <vector>

namespace {

constexpr char kVertexSource[] = R"(#version 110
void main() {
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_FrontColor = gl_Color;
})";

constexpr char kFragmentSource[] = R"(#version 110
uniform sampler2D picture;
void main() {
  gl_FragColor = texture2D(picture, gl_TexCoord[0].st) * gl_Color;
})";

GLuint compiled(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

bool drawQuad() {
  if (glewInit() != GLEW_OK || !glCreateProgram) return false;
  const GLuint program = glCreateProgram();
  glAttachShader(program, compiled(GL_VERTEX_SHADER, kVertexSource));
  glAttachShader(program, compiled(GL_FRAGMENT_SHADER, kFragmentSource));
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) return false;
  glUseProgram(program);

  const std::vector<std::uint32_t> texels(64 * 64, 0xC0808080);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBegin(GL_QUADS);
  for (const auto& [u, v] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}}) {
    glTexCoord2f(u, v);
    glVertex2f(u - 0.5f, v - 0.5f);
  }
  glEnd();
  return true;
}

}  // namespace

int main() {
  if (!glfwInit()) return 1;
  GLFWwindow* window = glfwCreateWindow(960, 544, "quad window", nullptr, nullptr);
  if (!window) return 1;
  glfwMakeContextCurrent(window);
  alutInit(nullptr, nullptr);
  const bool drawn = drawQuad();
  glfwSwapBuffers(window);
  glFinish();
  alutExit();
  glfwTerminate();
  return drawn ? 0 : 1;
}
